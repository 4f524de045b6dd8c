/*
 * Breaks text greedily: each stretch between line breaks is filled word by word, and a new line
 * begins when the next word would measure too wide.
 */
#include "platform/ui/TextWrap.h"

namespace engine {
namespace {

void WrapParagraph(const Font& font, std::string_view paragraph, float size, float width, std::string& out) {
    std::string line;
    size_t start = 0;
    // The bound includes the end, so a trailing space yields one last empty word and is kept,
    // while a leading space is dropped.
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(start, end - start);
        std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
        if (!line.empty() && font.Measure(candidate, size).x > width) {
            out += line;
            out += '\n';
            line = word;
        } else {
            line = std::move(candidate);
        }
        start = end + 1;
    }
    out += line;
}

}  // namespace

void WrapText(const Font& font, std::string_view text, float size, float width, std::string& out) {
    out.clear();
    // `out` is already cleared here, so `text` must not view into it.
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        WrapParagraph(font, text.substr(start, end - start), size, width, out);
        if (end < text.size()) out += '\n';
        start = end + 1;
    }
}

}  // namespace engine
