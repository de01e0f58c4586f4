#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/gb2312.h"
#include "base/utf8.h"
#include "service/pinyin_syllable.h"
#include "service_test_support.h"

namespace namer::service {
namespace {

using testing::embedded_data;

TEST(EmbeddedData, PoolCarriesWhatTheServiceWrites) {
    const NameData& data = embedded_data();
    EXPECT_GE(data.pool().size(), 1500u);
    std::size_t formal[3] = {};
    for (const PoolCharacter& entry : data.pool()) {
        SCOPED_TRACE(entry.hanzi->text);
        EXPECT_GT(entry.hanzi->strokes, 0);
        EXPECT_FALSE(entry.meaning.empty());
        EXPECT_FALSE(entry.wish.empty());
        EXPECT_NE(entry.sound.plain, "");
        EXPECT_EQ(entry.hanzi->gbk.size(), 2u); // every pool character can be sent to the client
        if (entry.formal)
            ++formal[static_cast<int>(entry.lean)];
        if (data.is_blocked(entry.hanzi->code)) {
            EXPECT_FALSE(entry.formal || entry.single || entry.doubled_formal || entry.prefix);
        }
    }
    for (std::size_t count : formal) {
        EXPECT_GE(count, 150u);
    }
}

TEST(EmbeddedData, SurnamesReadAsSurnames) {
    const std::pair<const char*, const char*> cases[] = {
        {u8"曾", u8"zēng"},      {u8"单", u8"shàn"},        {u8"朴", u8"piáo"},      {u8"仇", u8"qiú"},
        {u8"查", u8"zhā"},       {u8"翟", u8"zhái"},        {u8"解", u8"xiè"},       {u8"区", u8"ōu"},
        {u8"盖", u8"gě"},        {u8"乐", u8"yuè"},         {u8"万俟", u8"mò qí"},   {u8"尉迟", u8"yù chí"},
        {u8"单于", u8"chán yú"}, {u8"长孙", u8"zhǎng sūn"}, {u8"令狐", u8"líng hú"}, {u8"澹台", u8"tán tái"},
    };
    for (const auto& [name, reading] : cases) {
        SCOPED_TRACE(name);
        const SurnameEntry* entry = embedded_data().surname(code_points(name));
        ASSERT_NE(entry, nullptr);
        std::string joined;
        for (const Syllable& syllable : entry->sounds)
            joined += (joined.empty() ? "" : " ") + syllable.marked;
        EXPECT_EQ(joined, reading);
    }
}

TEST(EmbeddedData, SurnameKinds) {
    std::size_t common = 0;
    std::size_t rare_compound = 0;
    for (const SurnameEntry& entry : embedded_data().surnames()) {
        common += entry.kind == SurnameKind::common;
        rare_compound += entry.kind == SurnameKind::rare && entry.chars.size() == 2;
    }
    EXPECT_EQ(common, 100u);
    EXPECT_GE(rare_compound, 40u);
    EXPECT_EQ(embedded_data().surname(code_points(u8"王"))->kind, SurnameKind::common);
    EXPECT_EQ(embedded_data().surname(code_points(u8"慕容"))->kind, SurnameKind::rare);
    // Rare means rare today: none of the three hundred largest surnames counts as rare.
    for (const SurnameEntry& entry : embedded_data().surnames()) {
        if (entry.kind == SurnameKind::rare) {
            EXPECT_TRUE(entry.rank == 0 || entry.rank > 300) << entry.text;
        }
    }
}

TEST(EmbeddedData, ElementsFollowMeaningThenTraditionalRadical) {
    struct Case {
        const char* text;
        Element element;
        ElementBasis basis;
    };
    const Case cases[] = {
        {u8"秋", Element::metal, ElementBasis::meaning}, // autumn is metal, although 禾 would say wood
        {u8"云", Element::water, ElementBasis::meaning},
        {u8"涛", Element::water, ElementBasis::radical}, // 氵
        {u8"锋", Element::metal, ElementBasis::radical}, // 钅
        {u8"桐", Element::wood, ElementBasis::radical},
        {u8"炜", Element::fire, ElementBasis::radical},
        {u8"培", Element::earth, ElementBasis::radical},
        {u8"陈", Element::earth, ElementBasis::radical}, // 陳, radical 阜
        {u8"婷", Element::fire, ElementBasis::sound},    // 女 settles nothing: the initial t is only shown
        {u8"凯", Element::wood, ElementBasis::sound},    // 凱, radical 几
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Hanzi* hanzi = embedded_data().hanzi(code_points(c.text).front());
        ASSERT_NE(hanzi, nullptr);
        EXPECT_EQ(hanzi->element, c.element);
        EXPECT_EQ(hanzi->basis, c.basis);
    }
}

TEST(EmbeddedData, LexiconIsBroadAndSound) {
    const NameData& data = embedded_data();
    for (Lean gender : {Lean::male, Lean::female}) {
        const GivenChoices& choices = data.choices(gender, nullptr);
        // Ten lists of 200 for one surname stay varied.
        std::size_t words = 0;
        std::size_t singles = 0;
        for (std::size_t rank = 0; rank < name_rank_count; ++rank) {
            words += choices.words[rank].size();
            singles += choices.singles[rank].size();
        }
        EXPECT_GE(words, 2000u);
        EXPECT_GE(singles, 100u);
    }
    for (const GivenWord& word : data.given_words()) {
        SCOPED_TRACE(word.text);
        EXPECT_FALSE(word.meaning.empty());
        EXPECT_NE(word.sounds[0].key, word.sounds[1].key);
        for (std::size_t i = 0; i < 2; ++i) {
            const auto& readings = word.chars[i]->hanzi->readings;
            EXPECT_NE(std::find(readings.begin(), readings.end(), word.sounds[i].marked), readings.end());
            EXPECT_TRUE(is_gb2312_text(std::string(word.chars[i]->gbk, 2)));
        }
        if (word.verse) {
            EXPECT_NE(word.verse->text.find(word.text), std::string::npos) << "the verse holds the name";
        }
    }
}

TEST(EmbeddedData, PoetryIndexFindsAndCitesLines) {
    const PoetryIndex& poetry = embedded_data().poetry();
    std::set<std::string> collections;
    for (const Poem& poem : poetry.poems())
        collections.insert(poem.collection);
    EXPECT_EQ(collections, (std::set<std::string>{u8"诗经", u8"楚辞", u8"唐诗", u8"宋词"}));

    const auto lines = poetry.lines_with_all(U"淑女", 3);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(poetry.citation(lines.front()), u8"《诗经·周南·关雎》：窈窕淑女，君子好逑。");
    for (std::size_t line : lines) {
        EXPECT_NE(poetry.lines()[line].text.find(u8"淑女"), std::string::npos);
    }

    const auto tang = poetry.lines_with_all(U"穷目层", 1);
    ASSERT_EQ(tang.size(), 1u);
    EXPECT_EQ(poetry.citation(tang.front()), u8"唐·王之涣《登鹳雀楼》：欲穷千里目，更上一层楼。");
    EXPECT_TRUE(poetry.lines_with_all(U"\u4E02", 5).empty());
}

TEST(PinyinSyllable, ToneAndPlainForm) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {u8"míng", 2, "ming"}, {u8"zhāng", 1, "zhang"}, {u8"lǜ", 4, "lv"},
        {u8"nǚ", 3, "nv"},     {u8"zi", 5, "zi"},       {u8"lü", 5, "lv"},
    };
    for (const auto& [syllable, tone, plain] : cases) {
        SCOPED_TRACE(syllable);
        EXPECT_EQ(syllable_tone(syllable), tone);
        EXPECT_EQ(plain_syllable(syllable), plain);
    }
}

} // namespace
} // namespace namer::service
