#include <gtest/gtest.h>

#include "base/utf8.h"
#include "service/name_rules.h"

namespace namer::service {
namespace {

// A few characters, enough to show each rule.
const DataTables fixture_tables = {
    u8"范\tfàn\t8\t范\t15\t木\t部\n统\ttǒng\t9\t统\t12\t木\t部\n明\tmíng\t8\t明\t8\t火\t部\n"
    u8"清\tqīng\t11\t清\t12\t水\t部\n"
    u8"风\tfēng\t4\t风\t9\t-\t-\n张\tzhāng\t7\t张\t11\t-\t-\n欧\tōu\t8\t欧\t15\t-\t-\n阳\tyáng\t6\t阳\t17\t火\t义\n"
    u8"死\tsǐ\t6\t死\t6\t-\t-\n彰\tzhāng\t14\t彰\t14\t-\t-\n李\tlǐ\t7\t李\t7\t木\t部\n可\tkě\t5\t可\t5\t-\t-\n"
    u8"以\tyǐ\t4\t以\t5\t-\t-\n亮\tliàng\t9\t亮\t9\t火\t义\n诸\tzhū\t10\t诸\t16\t-\t-\n葛\tgě\t12\t葛\t15\t木\t部\n",
    u8"统\ttǒng\tm\tf\t统领\t统筹全局\n明\tmíng\tn\tfs\t光明\t前程光明\n清\tqīng\tn\tf\t清澈\t清雅高洁\n"
    u8"风\tfēng\tn\tf\t风采\t风度翩翩\n死\tsǐ\tn\t-\t死亡\t-\n彰\tzhāng\tm\tfs\t彰显\t德行昭彰\n"
    u8"可\tkě\tn\tf\t可以\t可爱\n以\tyǐ\tn\tf\t用\t-\n亮\tliàng\tm\tfs\t明亮\t光明磊落\n阳\tyáng\tm\tfs\t太阳\t阳光\n",
    u8"范\tfàn\tc\t30\ty\t-\t-\t范\t9\n张\tzhāng\tc\t3\ty\t-\t-\t张\t9\n明\tmíng\tr\t0\ty\t-\t-\t明\t9\n"
    u8"欧阳\tōu yáng\tr\t0\ty\t-\t-\t欧阳\t9 9\n李\tlǐ\tc\t2\ty\t-\t-\t李\t9\n"
    u8"诸葛\tzhū gě\tr\t0\ty\t-\t-\t诸葛\t9 9\n",
    u8"@\t诗经\t周南·关雎\t\n明月清风。\n",
    u8"# a comment\n死 病\n",
    u8"fan tong\t饭桶\t骂人\nyang ming\t测试用\t尴尬\n",
    u8"1\t唐诗\t唐\t王维\t山居秋暝\t明月松间照，清泉石上流。\n",
    u8"明清\tmíng qīng\tn\tA\t1\t光明清澈\n清风\tqīng fēng\tn\tB\t-\t清风徐来\n可以\tkě yǐ\tn\tB\t-\t只为试规则\n",
    u8"朵朵\tduǒ duǒ\tf\t花朵一般可爱\ty\n",
    u8"诸葛亮\t小说戏曲人物\n",
};

class NameRules : public ::testing::Test {
protected:
    NameRules() : data(fixture_tables) {}

    Surname surname(const char* text) const { return surname_from_entry(*data.surname(code_points(text))); }

    // A given name of pool characters, each read as in names.
    GivenChars given(const char* text) const {
        GivenChars chars;
        for (char32_t code : code_points(text)) {
            const PoolCharacter* entry = data.pool_character(code);
            chars.codes[chars.size] = code;
            chars.sounds[chars.size] = &entry->sound;
            ++chars.size;
        }
        return chars;
    }

    NameData data;
};

TEST_F(NameRules, FindsAnUnfortunateSoundAnywhereInTheName) {
    const Homophone* found = unfortunate_sound(data, name_sound(surname(u8"范"), given(u8"统")));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->heard_as, u8"饭桶");
    EXPECT_EQ(found->kind, u8"骂人");
    // The second and third syllables of 欧阳明 make "yang ming".
    EXPECT_NE(unfortunate_sound(data, name_sound(surname(u8"欧阳"), given(u8"明"))), nullptr);
    EXPECT_EQ(unfortunate_sound(data, name_sound(surname(u8"张"), given(u8"统"))), nullptr);
    EXPECT_EQ(unfortunate_sound(data, name_sound(surname(u8"范"), given(u8"明"))), nullptr);
}

TEST_F(NameRules, TonesThatReadFlatOrTwistTheTongue) {
    EXPECT_TRUE(tones_all_same(name_sound(surname(u8"张"), given(u8"清风"))));
    EXPECT_FALSE(tones_all_same(name_sound(surname(u8"张"), given(u8"明风"))));
    EXPECT_FALSE(tones_all_same(name_sound(Surname{}, given(u8"清风")))); // two syllables
    // A surname without a known reading leaves the tones unknown.
    const Surname unknown{u8"\u4E02", U"\u4E02", "\x81\x40", {}, nullptr};
    EXPECT_FALSE(tones_all_same(name_sound(unknown, given(u8"清风"))));

    EXPECT_TRUE(three_third_tones(name_sound(surname(u8"李"), given(u8"可以"))));
    EXPECT_FALSE(three_third_tones(name_sound(surname(u8"李"), given(u8"可"))));
    EXPECT_FALSE(three_third_tones(name_sound(surname(u8"李"), given(u8"明清"))));
}

TEST_F(NameRules, TheSurnameSyllableDoesNotStartTheGivenName) {
    EXPECT_TRUE(repeats_surname_syllable(surname(u8"张"), given(u8"彰")));    // zhāng zhāng
    EXPECT_TRUE(repeats_surname_syllable(surname(u8"欧阳"), given(u8"阳")));  // ōu yáng yáng
    EXPECT_FALSE(repeats_surname_syllable(surname(u8"张"), given(u8"明彰"))); // only the first counts
    EXPECT_FALSE(repeats_surname_syllable(Surname{}, given(u8"彰")));
}

TEST_F(NameRules, AcceptableNameAppliesEveryRule) {
    struct Case {
        const char* surname;
        const char* given;
        bool acceptable;
    };
    const Case cases[] = {
        {u8"张", u8"明", true},      // a one-character given name
        {u8"张", u8"明清", true},    // a two-character given name
        {u8"诸葛", u8"明", true},    // a compound surname
        {u8"范", u8"统", false},     // sounds like 饭桶
        {u8"张", u8"清风", false},   // three level tones
        {u8"李", u8"可以", false},   // three third tones
        {u8"张", u8"死", false},     // blocked character
        {u8"明", u8"明清", false},   // repeats the surname character
        {u8"张", u8"彰", false},     // repeats the surname syllable
        {u8"诸葛", u8"亮", false},   // a famous person
        {u8"诸葛", u8"亮明", false}, // opens with a famous person's name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.surname) + c.given);
        EXPECT_EQ(acceptable_name(data, surname(c.surname), given(c.given)), c.acceptable);
    }
    // Without a surname only the given name's own rules apply.
    EXPECT_TRUE(acceptable_name(data, Surname{}, given(u8"清风")));
}

TEST_F(NameRules, LexiconEntriesCarryTheirReadingVerseAndRank) {
    const GivenWord* word = data.given_word(U"明清");
    ASSERT_NE(word, nullptr);
    EXPECT_NE(word->rank, NameRank::plain);
    ASSERT_NE(word->verse, nullptr);
    EXPECT_EQ(word->verse->author, u8"王维");
    EXPECT_EQ(word->verse->text, u8"明月松间照，清泉石上流。");
    EXPECT_EQ(data.given_word(U"清风")->verse, nullptr);
    EXPECT_EQ(data.given_word(U"风清"), nullptr);
    EXPECT_NE(data.famous_person(U"诸葛亮"), nullptr);
    EXPECT_EQ(*data.famous_person(U"诸葛亮"), u8"小说戏曲人物");
    EXPECT_EQ(data.famous_person(U"诸葛明"), nullptr);
}

TEST(NameDataTables, RefuseMalformedLines) {
    struct Case {
        const char* what;
        DataTables tables;
    };
    const char* hanzi = u8"明\tmíng\t8\t明\t8\t火\t部\n清\tqīng\t11\t清\t12\t水\t部\n";
    const char* pool = u8"明\tmíng\tn\tf\t光明\t前程光明\n清\tqīng\tn\tf\t清澈\t清雅高洁\n";
    const Case cases[] = {
        {"hanzi line with four fields", {u8"明\tmíng\t8\t火\n"}},
        {"hanzi with an unknown element", {u8"明\tmíng\t8\t8\t光\t部\n"}},
        {"hanzi with an unknown basis", {u8"明\tmíng\t8\t明\t8\t火\t音\n"}},
        {"hanzi with no strokes", {u8"明\tmíng\t0\t明\t8\t火\t部\n"}},
        {"hanzi twice", {u8"明\tmíng\t8\t明\t8\t火\t部\n明\tmíng\t8\t明\t8\t火\t部\n"}},
        {"pool character missing from hanzi", {"", u8"明\tmíng\tn\tf\t光明\t前程光明\n"}},
        {"pool line with a bad lean", {hanzi, u8"明\tmíng\tx\tf\t光明\t前程光明\n"}},
        {"surname with too few readings", {"", "", u8"欧阳\tōu\tr\t0\ty\t-\t-\t欧阳\t9 9\n"}},
        {"surname of an unknown kind", {"", "", u8"张\tzhāng\tq\t3\ty\t-\t-\t张\t9\n"}},
        {"poetry line before a poem", {"", "", "", u8"明月清风。\n"}},
        {"homophone of one syllable", {"", "", "", "", "", u8"fan\t饭\t骂人\n"}},
        {"verses out of order", {"", "", "", "", "", "", u8"2\t唐诗\t唐\t王维\t题\t句。\n"}},
        {"given name of one syllable", {hanzi, pool, "", "", "", "", "", u8"明清\tmíng\tn\tA\t-\t光明\n"}},
        {"given name outside the pool", {hanzi, pool, "", "", "", "", "", u8"明月\tmíng yuè\tn\tA\t-\t光明\n"}},
        {"given name citing a missing verse", {hanzi, pool, "", "", "", "", "", u8"明清\tmíng qīng\tn\tA\t3\t光\n"}},
        {"given name of an unknown rank", {hanzi, pool, "", "", "", "", "", u8"明清\tmíng qīng\tn\tC\t-\t光\n"}},
        {"pet name of three characters", {"", "", "", "", "", "", "", "", u8"小明月\txiǎo míng\tn\t光\tn\n"}},
        {"pet name with no shortlist mark", {hanzi, "", "", "", "", "", "", "", u8"明明\tmíng míng\tn\t光明\n"}},
        {"famous name of one character", {"", "", "", "", "", "", "", "", "", u8"亮\t人物\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(NameData data(c.tables), std::runtime_error);
    }
    EXPECT_NO_THROW(NameData data(fixture_tables));
}

} // namespace
} // namespace namer::service
