/*
 * Converts between UTF-8 bytes and code points. utf8_decode() does the checking, and utf8_length()
 * and utf8_characters() both build on it, so they agree on how malformed input is split.
 */
#include "engine/core/Utf8.hpp"

namespace tt {

namespace {
constexpr char32_t replacement = 0xFFFD;

// Length of the sequence a lead byte starts, or 0 for a byte that cannot lead one.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}
}  // namespace

std::u32string utf8_decode(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequence_length(lead);
        // A sequence cut off by the end of the text is consumed one byte at a time: E2 82 alone
        // yields two replacements.
        if (length == 0 || i + length > text.size()) {
            out.push_back(replacement);
            ++i;
            continue;
        }
        // The mask strips the length marker, leaving 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
        char32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
        bool valid = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits: D0 9B gives 0x10, then 0x41B.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(replacement);
            // Steps one byte, not the whole length, so the byte that broke the sequence is read
            // afresh: C3 41 yields U+FFFD and "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

std::string utf8_encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::size_t utf8_length(std::string_view text) {
    // Counts code points, not bytes: "ЛУ" takes four bytes and gives 2.
    return utf8_decode(text).size();
}

std::vector<std::string> utf8_characters(std::string_view text) {
    std::vector<std::string> out;
    for (char32_t cp : utf8_decode(text)) {
        // A malformed byte comes back as the three bytes EF BF BD, so joining the pieces need not
        // restore the input.
        out.push_back(utf8_encode(cp));
    }
    return out;
}

}  // namespace tt
