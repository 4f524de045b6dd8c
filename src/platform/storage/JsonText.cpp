/*
 * Scans raw JSON text once, without recursion, so that ParseJson can refuse a document nested too
 * deeply before the parser builds anything from it.
 */
#include "platform/storage/JsonText.h"

namespace engine {

std::optional<size_t> FindExcessNesting(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            if (c == '\\') {
                ++at;  // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" returns 2, the offset of the third bracket.
            if (++depth > limit) return at;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace engine
