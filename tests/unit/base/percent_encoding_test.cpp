/*
 * Percent encoding writes each byte as % and two upper-case hex digits, appending to what the
 * string already holds. Decoding reverses it and also accepts lower-case digits, + as a space and
 * raw bytes, but gives nullopt for a cut or non-hex escape.
 */
#include <gtest/gtest.h>

#include "base/percent_encoding.h"

using namespace namer;

TEST(PercentEncoding, EveryByteAsPercentAndTwoUpperCaseDigits) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"Li", "%4C%69"},
        {"\xD5\xC5", "%D5%C5"}, // 张
        {std::string("\0\x0A\xFF", 3), "%00%0A%FF"},
        {"a&b=c+", "%61%26%62%3D%63%2B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        // Starting from "x" shows that the encoder appends rather than replaces.
        std::string out = "x";
        append_percent_encoded(out, c.in);
        EXPECT_EQ(out, "x" + c.out);
        // Every byte is escaped, so decoding the output gives back the input, zero bytes included.
        EXPECT_EQ(percent_decode(c.out), c.in);
    }
}

TEST(PercentDecode, DecodesEscapesPlusAndRawBytes) {
    struct Case {
        std::string input;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"", std::string()},
        {"%D5%C5", std::string("\xD5\xC5")},      // 张 as the client's percent_encode sends it
        {"%d5%c5", std::string("\xD5\xC5")},      // lower-case hex digits
        {"\xD5\xC5\xC8\xFD", "\xD5\xC5\xC8\xFD"}, // 张三 as raw bytes from a row lookup
        {"a+b", std::string("a b")},
        {"%2B%26%3D", std::string("+&=")},
        {"%00x", std::string("\0x", 2)},
        {"%", std::nullopt},
        {"%4", std::nullopt},
        {"abc%G1", std::nullopt},
        {"%%41", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(percent_decode(c.input), c.expected);
    }
}
