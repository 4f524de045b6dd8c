/*
 * Checks UTF-8 one sequence at a time and replaces malformed stretches. RepairedUtf8 steps by the
 * length Utf8SequenceLength returns or, when that is 0, by `invalidLength`; the one used is at
 * least 1, so the loop always advances.
 */
#include "platform/storage/Utf8.h"

namespace engine {

// `at` must be inside the text. `invalidLength` is set only when the result is 0.
size_t Utf8SequenceLength(std::string_view text, size_t at, size_t& invalidLength) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // bounds for the second byte; later ones are always 80..BF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        invalidLength = 1;
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const bool inRange = at + i < text.size() && byte(at + i) >= (i == 1 ? low : 0x80) &&
                             byte(at + i) <= (i == 1 ? high : 0xBF);
        if (!inRange) {
            // Only the bytes that fitted are skipped: in E2 82 41 the third byte fails, so E2 82
            // gets one replacement and 41 is read afresh as "A".
            invalidLength = i;
            return 0;
        }
    }
    return length;
}

std::optional<std::string> RepairedUtf8(std::string_view text, size_t* replaced) {
    std::optional<std::string> repaired;
    size_t count = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t invalidLength = 0;
        const size_t length = Utf8SequenceLength(text, at, invalidLength);
        if (length > 0) {
            if (repaired) repaired->append(text.substr(at, length));
            at += length;
            continue;
        }
        // The copy starts at the first fault, so valid text costs no allocation and returns none.
        if (!repaired) repaired.emplace(text.substr(0, at));
        repaired->append(kUtf8ReplacementCharacter);
        ++count;
        at += invalidLength;
    }
    if (replaced != nullptr) *replaced = count;
    return repaired;
}

}  // namespace engine
