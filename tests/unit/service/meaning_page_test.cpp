#include <gtest/gtest.h>

#include <set>

#include "base/gbk.h"
#include "base/utf8.h"
#include "service/five_grids.h"
#include "service/meaning_page.h"
#include "service_test_support.h"

namespace namer::service {
namespace {

using testing::client_paragraphs;
using testing::embedded_data;
using testing::utf8;

// The page's paragraphs as the client reads them, back in UTF-8 and without the "<" of the closing tag.
std::vector<std::string> paragraphs_of(const char* name) {
    std::vector<std::string> out;
    for (const std::string& paragraph : client_paragraphs(render_meaning_page(embedded_data(), code_points(name)))) {
        const std::string text = utf8(paragraph);
        out.push_back(text.substr(0, text.size() - 1));
    }
    return out;
}

// The whole page as one text, the paragraphs one after another.
std::string page_text(const char* name) {
    std::string all;
    for (const std::string& paragraph : paragraphs_of(name))
        all += paragraph + "\n";
    return all;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SplitName, TellsSurnameFromGivenName) {
    struct Case {
        const char* name;
        NameParts::Kind kind;
        const char* surname;
        const char* given;
    };
    const Case cases[] = {
        {u8"张子涵", NameParts::Kind::listed_surname, u8"张", u8"子涵"},
        {u8"欧阳明轩", NameParts::Kind::listed_surname, u8"欧阳", u8"明轩"},
        {u8"爱新觉罗玄烨", NameParts::Kind::listed_surname, u8"爱新觉罗", u8"玄烨"},
        {u8"叶赫那拉明珠", NameParts::Kind::listed_surname, u8"叶赫那拉", u8"明珠"},
        {u8"曾明", NameParts::Kind::listed_surname, u8"曾", u8"明"},
        {u8"朵朵", NameParts::Kind::pet_name, "", u8"朵朵"},
        {u8"乐乐", NameParts::Kind::pet_name, "", u8"乐乐"}, // 乐 is a surname, but a doubled pair is a pet name
        {u8"小满", NameParts::Kind::pet_name, "", u8"小满"},
        {u8"阿福", NameParts::Kind::pet_name, "", u8"阿福"},
        {u8"子涵", NameParts::Kind::given_only, "", u8"子涵"},
        {u8"朝晖", NameParts::Kind::given_only, "", u8"朝晖"},       // 朝 is a rare surname: read as a name
        {u8"重阳", NameParts::Kind::listed_surname, u8"重", u8"阳"}, // not a given name of the lexicon: 重 chóng
        {u8"郦哲", NameParts::Kind::listed_surname, u8"郦", u8"哲"},
        {u8"涵", NameParts::Kind::given_only, "", u8"涵"},
        {u8"欧阳", NameParts::Kind::surname_only, u8"欧阳", ""},
        {u8"丂子涵", NameParts::Kind::unlisted_surname, u8"丂", u8"子涵"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NameParts parts = split_name(embedded_data(), code_points(c.name));
        EXPECT_EQ(parts.kind, c.kind);
        EXPECT_EQ(utf8_from_code_points(parts.surname), c.surname);
        EXPECT_EQ(utf8_from_code_points(parts.given), c.given);
    }
    EXPECT_NE(split_name(embedded_data(), U"朝晖").also_surname, nullptr);
    EXPECT_TRUE(contains(page_text(u8"朝晖"), u8"这里按名字解释"));
}

TEST(MeaningPage, EveryParagraphEndsWithALineBreakAndHoldsNoOtherTag) {
    for (const char* name : {u8"张子涵", u8"欧阳明轩", u8"朵朵", u8"小满", u8"丂", u8"范统", u8"死", u8"司马相如",
                             u8"爱新觉罗玄烨", u8"朝晖", u8"欧阳"}) {
        SCOPED_TRACE(name);
        const std::string page = render_meaning_page(embedded_data(), code_points(name));
        const auto paragraphs = client_paragraphs(page);
        ASSERT_GE(paragraphs.size(), 6u);
        for (const std::string& paragraph : paragraphs) {
            // The client turns "<br />" into a line break and the last "<" into its separator line, which must
            // start a line of its own.
            EXPECT_EQ(paragraph.substr(paragraph.size() >= 7 ? paragraph.size() - 7 : 0), "<br /><") << utf8(paragraph);
            std::string rest = paragraph;
            for (std::size_t at; (at = rest.find("<br />")) != std::string::npos;)
                rest.erase(at, 6);
            EXPECT_EQ(rest.find('<'), rest.size() - 1) << utf8(paragraph);
            EXPECT_EQ(utf8_from_gbk(gbk_from_utf8(utf8(paragraph))), utf8(paragraph));
        }
    }
}

TEST(MeaningPage, GivesPinyinReadingsStrokesElementsAndMeanings) {
    const std::string page = page_text(u8"曾明月");
    EXPECT_TRUE(contains(page, u8"拼音：zēng míng yuè"));
    EXPECT_TRUE(contains(page, u8"姓氏：曾（常见姓，见于《百家姓》）"));
    EXPECT_TRUE(contains(page, u8"笔画：曾 12 + 明 8 + 月 4，共 24 画"));
    EXPECT_TRUE(contains(page, u8"作姓时读 zēng"));
    EXPECT_TRUE(contains(page, u8"明 míng　8 画（康熙笔画 8）　五行属火"));
    EXPECT_TRUE(contains(page, u8"字义：明亮"));
}

TEST(MeaningPage, SurnamesHaveTheirOwnFacts) {
    // None of these stands in the Hundred Family Surnames; the page must not say it does.
    for (const char* surname :
         {u8"朴", u8"区", u8"黑", u8"秘", u8"员", u8"种", u8"召", u8"冼", u8"繁", u8"句", u8"折",
          u8"蕃", u8"眭", u8"祭", u8"过", u8"郇", u8"重", u8"朝", u8"参", u8"行", u8"谌", u8"藏"}) {
        SCOPED_TRACE(surname);
        const SurnameEntry* entry = embedded_data().surname(code_points(surname));
        ASSERT_NE(entry, nullptr);
        const std::string page = page_text((std::string(surname) + u8"明哲").c_str());
        EXPECT_EQ(contains(page, u8"，见于《百家姓》"), entry->hundred_families);
    }
    struct Case {
        const char* name;
        const char* pinyin;
        const char* element; // of the surname, by its surname reading where sound decides
    };
    const Case cases[] = {
        {u8"单明哲", u8"shàn míng zhé", u8"单 shàn（繁体單）"},
        {u8"区明哲", u8"ōu míng zhé", u8"五行属土"},
        {u8"覃明哲", u8"qín míng zhé", u8"五行属金"},
        {u8"郇明哲", u8"huán míng zhé", u8"五行属"},
        {u8"尉迟明", u8"yù chí míng", u8"五行属"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto paragraphs = paragraphs_of(c.name);
        EXPECT_TRUE(contains(paragraphs[0], std::string(u8"拼音：") + c.pinyin));
        EXPECT_TRUE(contains(paragraphs[2], c.element)) << paragraphs[2];
        // A surname character is explained as a surname, not with the sense it has in given names.
        EXPECT_FALSE(contains(paragraphs[2], u8"字义："));
    }
    EXPECT_FALSE(contains(page_text(u8"李明"), u8"作姓时读")); // 李 has one reading
    EXPECT_TRUE(contains(page_text(u8"乐明哲"), u8"也有人家读 lè"));
    // A surname keeps its own traditional form: 范 is not 範, and the grids count 范 with 11 strokes.
    const std::string fan = page_text(u8"范明哲");
    EXPECT_TRUE(contains(fan, u8"范 fàn　8 画（康熙笔画 11）"));
    EXPECT_TRUE(contains(fan, u8"康熙笔画：范 11、"));
    EXPECT_FALSE(contains(fan, u8"範"));
}

TEST(MeaningPage, SaysWhatIsKnownOfAnUnknownName) {
    const auto unknown = paragraphs_of(u8"丂");
    EXPECT_TRUE(contains(unknown[0], u8"拼音：?"));
    EXPECT_TRUE(contains(unknown[1], u8"本服务未收录这个字的读音和字义"));
    EXPECT_TRUE(contains(page_text(u8"丂"), u8"无法给出寓意"));
    EXPECT_TRUE(contains(page_text(u8"李死"), u8"含义不吉"));
    EXPECT_TRUE(contains(page_text(u8"王玥"), u8"不在 GB2312 字符集中"));
    EXPECT_TRUE(contains(page_text(u8"朵朵"), u8"小名"));
}

TEST(MeaningPage, SoundNotesWarnWhereTheRulesWouldRefuse) {
    struct Case {
        const char* name;
        const char* note;
    };
    const Case cases[] = {
        {u8"范统", u8"「饭桶」"},
        {u8"张清风", u8"声调相同"},
        {u8"李可以", u8"连着三个上声"},
        {u8"李莉", u8"「李」「莉」音节相同"},
        {u8"张伟", u8"重名最多"},
        {u8"周瑜涵", u8"前两个字是「周瑜」"},
        {u8"范统", u8"「范统」读来像「饭桶」"},
        {u8"诸葛亮", u8"「诸葛亮」同名"},
        {u8"张子涵", u8"声调有起伏"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(contains(paragraphs_of(c.name).back(), c.note)) << paragraphs_of(c.name).back();
    }
    EXPECT_FALSE(contains(paragraphs_of(u8"李莉").back(), u8"读来顺口"));
    // 好好好: 好 is read as the surname, and the given name repeats it; the note comes once.
    const std::string sound = paragraphs_of(u8"好好好").back();
    const std::string note = u8"名字重复了姓氏的「好」字";
    EXPECT_EQ(sound.find(note), sound.rfind(note));
}

TEST(MeaningPage, SourcesPutTheNamesOwnVerseFirstAndNeverAGrimLine) {
    const NameData& data = embedded_data();
    int with_verse = 0;
    for (const GivenWord& word : data.given_words()) {
        SCOPED_TRACE(word.text);
        const std::vector<Verse> sources = name_sources(data, code_points(word.text));
        EXPECT_LE(sources.size(), 3u);
        if (word.verse) {
            ASSERT_FALSE(sources.empty());
            EXPECT_EQ(sources.front().text, word.verse->text);
            ++with_verse;
        }
        for (const Verse& verse : sources) {
            const std::string line = cite(verse);
            EXPECT_TRUE(contains(line, u8"。") || contains(line, u8"！") || contains(line, u8"？")) << line;
            for (char32_t code : code_points(verse.text))
                EXPECT_FALSE(data.is_blocked(code)) << line;
            for (const char* grim : {u8"死", u8"泪", u8"愁", u8"恨", u8"葬"})
                EXPECT_FALSE(contains(verse.text + verse.title, grim)) << line;
        }
    }
    EXPECT_GT(with_verse, 100);
    // A one-character name is explained by its meaning: no line that merely holds the character (李白 once got the
    // poem of the dead deer).
    EXPECT_TRUE(name_sources(data, U"白").empty());
    EXPECT_TRUE(contains(page_text(u8"李白"), u8"单字名取字义"));
    // A typed name of two characters gets only lines where the two stand together, one a poem, and the page says
    // that their sense may not be the name's.
    std::set<std::string> poems;
    for (const Verse& verse : name_sources(data, U"可惜")) {
        EXPECT_TRUE(contains(verse.text, u8"可惜")) << cite(verse);
        EXPECT_TRUE(poems.insert(verse.author + verse.title).second) << cite(verse);
    }
    EXPECT_TRUE(contains(page_text(u8"李可惜"), u8"字义未必与名字相同"));
    EXPECT_EQ(cite(Verse{u8"唐诗", u8"唐", u8"王维", u8"山居秋暝", u8"明月松间照，清泉石上流"}),
              u8"唐·王维《山居秋暝》：明月松间照，清泉石上流。");
    EXPECT_EQ(cite(Verse{u8"诗经", u8"先秦", "", u8"周南·关雎", u8"窈窕淑女，君子好逑。"}),
              u8"《诗经·周南·关雎》：窈窕淑女，君子好逑。");
    EXPECT_TRUE(contains(page_text(u8"王翠霓"), u8"没有找到「翠」「霓」连用的句子"));
}

TEST(FiveGrids, KangxiStrokesOfTheTraditionalForms) {
    const std::pair<const char*, int> cases[] = {
        {u8"张", 11}, {u8"刘", 15}, {u8"陈", 16}, {u8"郑", 19}, {u8"王", 4},  {u8"琳", 13}, {u8"涵", 12},
        {u8"芳", 10}, {u8"怡", 9},  {u8"李", 7},  {u8"一", 1},  {u8"四", 4},  {u8"五", 5},  {u8"九", 9},
        {u8"十", 10}, {u8"朋", 8},  {u8"胡", 11}, {u8"远", 17}, {u8"礼", 18}, {u8"孙", 10},
    };
    for (const auto& [text, strokes] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(embedded_data().hanzi(code_points(text).front())->kangxi_strokes, strokes);
    }
}

TEST(FiveGrids, WorkedExamples) {
    struct Case {
        const char* name;
        std::vector<int> surname;
        std::vector<int> given;
        FiveGrids grids;
    };
    const Case cases[] = {
        {u8"李白", {7}, {5}, {8, 12, 6, 2, 12}},
        {u8"张子涵", {11}, {3, 12}, {12, 14, 15, 13, 26}},
        {u8"诸葛亮", {16, 15}, {9}, {31, 24, 10, 17, 40}},
        {u8"欧阳修", {15, 17}, {10}, {32, 27, 11, 16, 42}},
        {u8"司马相如", {5, 10}, {9, 6}, {15, 19, 15, 11, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FiveGrids grids = five_grids(c.surname, c.given);
        EXPECT_EQ(grids.heaven, c.grids.heaven);
        EXPECT_EQ(grids.person, c.grids.person);
        EXPECT_EQ(grids.earth, c.grids.earth);
        EXPECT_EQ(grids.outer, c.grids.outer);
        EXPECT_EQ(grids.total, c.grids.total);
    }
    EXPECT_EQ(grid_element(12), Element::wood);
    EXPECT_EQ(grid_element(30), Element::water);
    EXPECT_EQ(grid_reading_number(82), 2);
    EXPECT_EQ(grid_reading_number(81), 81);
    const std::string page = page_text(u8"张子涵");
    EXPECT_TRUE(contains(page, u8"天格 12（木）　人格 14（火）　地格 15（土）　外格 13（火）　总格 26（土）"));
    EXPECT_TRUE(contains(page, u8"不宜当作取名的依据"));
    EXPECT_TRUE(contains(page_text(u8"朵朵"), u8"这是小名，没有姓氏，不计算五格"));
    EXPECT_TRUE(contains(page_text(u8"子涵"), u8"没有识别出姓氏，不计算五格"));
    EXPECT_TRUE(contains(page_text(u8"爱新觉罗玄烨"), u8"多字的姓氏不计算五格"));
}

TEST(MeaningPage, EscapesTheNameInTheTitle) {
    // Only Chinese characters reach the page, but the title goes through the escaper all the same.
    const std::string page = render_meaning_page(embedded_data(), code_points(u8"张三"));
    EXPECT_NE(page.find(gbk_from_utf8(u8"<title>张三 - 名字释义</title>")), std::string::npos);
}

} // namespace
} // namespace namer::service
