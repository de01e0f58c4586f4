#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace namer {

// What a malformed UTF-8 sequence decodes to.
constexpr char32_t replacement_character = 0xFFFD;

// The code point of the UTF-8 sequence that starts at `i`; advances `i` past it. A malformed sequence gives
// replacement_character and is left after its lead byte and the continuation bytes it did have.
char32_t decode_utf8(std::string_view utf8, std::size_t& i);

// Appends the UTF-8 bytes of a code point.
void append_utf8(std::string& out, char32_t code);

// The code points of a UTF-8 string, a malformed sequence as replacement_character.
std::u32string code_points(std::string_view utf8);

std::string utf8_from_code_point(char32_t code);
std::string utf8_from_code_points(std::u32string_view codes);

} // namespace namer
