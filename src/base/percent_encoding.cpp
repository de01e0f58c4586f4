/*
 * Percent-encodes bytes by appending one escape per byte, and decodes percent-encoded text back
 * into bytes. hex_digit turns one escape digit into its value.
 */
#include "base/percent_encoding.h"

namespace namer {
namespace {

// Gives the value 0-15 of a hexadecimal digit in either case, or -1 for any other byte, which
// percent_decode treats as a malformed escape.
int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

void append_percent_encoded(std::string& out, std::string_view bytes) {
    for (char c : bytes)
        append_percent_escape(out, static_cast<unsigned char>(c));
}

std::optional<std::string> percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Each digit is read only when it lies inside the text, so "%4" at the end gives low =
            // -1 and the whole decode fails instead of reading past the end; "%2b" gives 2 * 16 +
            // 11 = 43.
            const int high = i + 1 < text.size() ? hex_digit(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? hex_digit(text[i + 2]) : -1;
            if (high < 0 || low < 0)
                return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own increment then moves past the second one.
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace namer
