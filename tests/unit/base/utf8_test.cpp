/*
 * Checks UTF-8 decoding, which turns each malformed sequence into replacement_character, and
 * encoding at each sequence length. decode_utf8 reads one code point at an index and moves the
 * index past exactly the bytes it used.
 */
#include <gtest/gtest.h>

#include "base/utf8.h"

using namespace namer;

TEST(Utf8, DecodesWellFormedAndReplacesMalformedSequences) {
    constexpr char32_t bad = replacement_character;
    // A cut sequence consumes its lead and its continuation bytes as one replacement, and the
    // ASCII byte that ends it is decoded on its own. A 0xF5 lead cannot start a sequence, so it
    // and the continuation byte after it each become a replacement.
    struct Case {
        const char* what;
        std::string utf8;
        std::u32string codes;
    } cases[] = {
        {"empty", "", U""},
        {"one to four bytes", u8"a·张😀", U"a·张😀"},
        {"continuation byte alone", "\x80x", {bad, U'x'}},
        {"cut sequence, then ASCII", "\xE4\xB8x", {bad, U'x'}},
        {"cut sequence at the end", "a\xE4\xB8", {U'a', bad}},
        {"lead byte beyond U+10FFFF", "\xF5\x80", {bad, bad}},
        {"byte 0xFF", "\xFF", {bad}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(code_points(c.utf8), c.codes);
    }
}

TEST(Utf8, EncodesEveryLengthAndRoundTrips) {
    // The pairs 0x7F/0x80, 0x7FF/0x800 and 0xFFFF/0x10000 sit on either side of each change in
    // encoded length.
    struct Case {
        char32_t code;
        std::string utf8;
    } cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x5F20, "\xE5\xBC\xA0"}, // 张
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(utf8_from_code_point(c.code), c.utf8);
        EXPECT_EQ(code_points(c.utf8), std::u32string(1, c.code));
    }
    EXPECT_EQ(utf8_from_code_points(code_points(u8"欧阳明轩 😀")), u8"欧阳明轩 😀");
}

TEST(Utf8, DecodeAdvancesPastTheSequenceItRead) {
    const std::string text = "\xE5\xBC\xA0\xE4\xB8x";
    std::size_t i = 0;
    EXPECT_EQ(decode_utf8(text, i), U'张');
    EXPECT_EQ(i, 3u);
    EXPECT_EQ(decode_utf8(text, i), replacement_character);
    EXPECT_EQ(i, 5u); // the lead and the one continuation byte, not the "x" that ended the sequence
    EXPECT_EQ(decode_utf8(text, i), U'x');
}
