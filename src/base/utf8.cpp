/*
 * Converts between UTF-8 and code points: decode_utf8 reads one sequence and advances the caller's
 * index, append_utf8 writes one, and the three wrappers run these over whole strings.
 */
#include "base/utf8.h"

namespace namer {

char32_t decode_utf8(std::string_view utf8, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(utf8[i++]);
    if (lead < 0x80)
        return lead;
    // The count of continuation bytes follows from the lead byte: 0xC0-0xDF takes one, 0xE0-0xEF
    // two, 0xF0 and above three; 0x80-0xBF is a stray continuation byte and gets -1.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead > 0xF4)
        return replacement_character;
    // The mask keeps the payload bits of the lead: 0x1F for one extra byte, 0x0F for two, 0x07 for
    // three. For C3 A9 the code starts as 0x03, then 0x03 << 6 | 0x29 = 0xE9.
    char32_t code = lead & (0x3F >> extra);
    for (int taken = 0; taken < extra; ++taken) {
        // A missing or non-continuation byte ends the sequence without consuming that byte, so the
        // next decode starts on it.
        if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80)
            return replacement_character;
        code = code << 6 | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
    }
    return code;
}

void append_utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Code points of 0x10000 and above take four bytes, with the lead byte carrying the top
        // three bits.
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::u32string code_points(std::string_view utf8) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count bounds the length of the result.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        out += decode_utf8(utf8, i);
    return out;
}

std::string utf8_from_code_point(char32_t code) {
    std::string out;
    append_utf8(out, code);
    return out;
}

std::string utf8_from_code_points(std::u32string_view codes) {
    std::string out;
    for (char32_t code : codes)
        append_utf8(out, code);
    return out;
}

} // namespace namer
