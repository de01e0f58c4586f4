#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace namer {

// Writes "%" and the two upper-case hexadecimal digits of `byte` at `at`; returns the position after them.
inline char* write_percent_escape(char* at, unsigned char byte) {
    static constexpr char hex_digits[] = "0123456789ABCDEF";
    at[0] = '%';
    at[1] = hex_digits[byte >> 4];
    at[2] = hex_digits[byte & 0x0F];
    return at + 3;
}

// Appends "%XX" for one byte.
inline void append_percent_escape(std::string& out, unsigned char byte) {
    char escape[3];
    out.append(escape, write_percent_escape(escape, byte));
}

// Appends every byte as "%XX", the form the client sends names in.
void append_percent_encoded(std::string& out, std::string_view bytes);

// The bytes of a percent-encoded text: "%XX" (either case) is the byte XX, "+" a space, every other byte itself
// (so a name sent as raw GBK bytes comes through unchanged). Empty when an escape is malformed ("%4", "%G1").
std::optional<std::string> percent_decode(std::string_view text);

} // namespace namer
