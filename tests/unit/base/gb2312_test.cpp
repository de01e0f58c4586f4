/*
 * Checks the GB2312 hanzi-area test on single codes and on whole texts, at the corners of the area
 * and just past each edge of lead and trail bytes. A text counts only when it is non-empty and
 * made entirely of complete two-byte codes in the area.
 */
#include <gtest/gtest.h>

#include "base/gb2312.h"
#include "base/gbk.h"

using namespace namer;

TEST(Gb2312, TheHanziAreaAndItsEdges) {
    struct Case {
        unsigned char lead, trail;
        bool inside;
    } cases[] = {
        {0xB0, 0xA1, true},  {0xF7, 0xFE, true},  {0xD7, 0xFA, true}, // a code of the area without a character
        {0xAF, 0xFE, false}, {0xF8, 0xA1, false}, {0xB0, 0xA0, false}, {0xB0, 0xFF, false}, {0xB0, 0x40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int{c.lead} << " " << int{c.trail});
        EXPECT_EQ(is_gb2312_hanzi_code(c.lead, c.trail), c.inside);
        // The two-byte text form must agree with the byte-pair form for every case.
        EXPECT_EQ(is_gb2312_hanzi(Text{static_cast<char>(c.lead), static_cast<char>(c.trail)}), c.inside);
    }
}

TEST(Gb2312, TextIsInTheAreaOnlyWhenEveryCharacterIs) {
    struct Case {
        const char* what;
        Text gbk;
        bool inside;
    } cases[] = {
        {"a name", gbk_from_utf8("张子涵"), true},
        {"empty", "", false},
        {"a character beyond GB2312", gbk_from_utf8("张珺"), false},
        {"ASCII", gbk_from_utf8("张a"), false},
        {"a lead byte alone at the end", gbk_from_utf8("张") + "\xB0", false},
        {"full-width letter", "\xA3\xC1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(is_gb2312_text(c.gbk), c.inside);
    }
}
