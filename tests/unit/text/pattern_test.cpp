/*
 * Tests the pattern routines: compile_pattern, search_all and group_text. They cover the
 * left-to-right search without overlap, where each group lies, the empty text returned for groups
 * that cannot be taken, a failed compile that keeps the previous expression, the step past an
 * empty match, a search that ends at an engine limit, and the protocol's paragraph expression. The
 * table-driven tests label each case with SCOPED_TRACE, so a failure names the case it came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gbk.h"
#include "protocol/naming_protocol.h"
#include "text/pattern.h"

using namespace namer;

namespace {

// The texts of one group of every match of `expression` in `text`.
std::vector<Text> group_texts(const Text& expression, const Text& text, int group = 1) {
    Pattern pattern;
    // EXPECT rather than ASSERT: a broken expression is reported, and the search that follows then
    // finds nothing.
    EXPECT_TRUE(compile_pattern(pattern, expression));
    std::vector<Text> texts;
    for (const Match& match : search_all(pattern, text))
        texts.push_back(group_text(match, text, group));
    return texts;
}

using Texts = std::vector<Text>;

} // namespace

TEST(Pattern, SearchesLeftToRightWithoutOverlap) {
    // In GBK this character is two bytes, so "\[(..)\]" takes it whole as two one-byte characters.
    const Text zhang = gbk_from_utf8("张");
    struct Case {
        const char* what;
        Text expression, text;
        Texts expected;
    } cases[] = {
        {"each search starts after the previous match", "(aa)", "aaaaa", {"aa", "aa"}},
        {"lazy group up to the nearest end", "<(.*?)>", "<a><b>", {"a", "b"}},
        {"dot matches line feed, carriage return, form feed", "<(.*?)>", "<a\nb\r\fc>", {"a\nb\r\fc"}},
        {"case-sensitive", "(abc)", "ABC abc", {"abc"}},
        {"every byte is one character", "\\[(..)\\]", "[" + zhang + "][ab][c]", {zhang, "ab"}},
        {"high bytes match literally", "x(.)x", "x\xFFx", {"\xFF"}},
        {"Perl escapes", R"(\x22(\d+)\x22)", R"("12" "x" "3")", {"12", "3"}},
        {"nothing found", "(z)", "abc", {}},
        {"empty text", "(.*)", "", {}},
    };
    // Every case runs even after a failure, and the trace labels each failure with its case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(group_texts(c.expression, c.text), c.expected);
    }
}

TEST(Pattern, RecordsEveryGroupWithPositionsInTheSearchedText) {
    Pattern pattern;
    ASSERT_TRUE(compile_pattern(pattern, "(a)(x)?(b)"));
    const Text text = "--ab--axb";
    const MatchList matches = search_all(pattern, text);
    ASSERT_EQ(matches.size(), 2u);
    // Four spans: the whole match plus the three groups. The first match is "ab" at 2, and the
    // optional group 2 took no part in it.
    ASSERT_EQ(matches[0].size(), 4u);
    const GroupSpan& whole = matches[0][0];
    EXPECT_EQ(whole.start, 2);
    EXPECT_EQ(whole.length, 2);
    EXPECT_TRUE(whole.matched);
    EXPECT_FALSE(matches[0][2].matched);
    // A group that did not take part gives empty text.
    EXPECT_EQ(group_text(matches[0], text, 2), "");
    EXPECT_EQ(group_text(matches[0], text, 3), "b");
    EXPECT_EQ(matches[1][0].start, 6);
    EXPECT_EQ(group_text(matches[1], text, 0), "axb");
    EXPECT_EQ(group_text(matches[1], text, 2), "x");
}

TEST(Pattern, GroupTextIsEmptyForGroupsItCannotTake) {
    Pattern pattern;
    ASSERT_TRUE(compile_pattern(pattern, "<()(.+)>"));
    const Text text = "<abc>";
    const MatchList matches = search_all(pattern, text);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(group_text(matches[0], text, 1), "") << "a group of length 0";
    EXPECT_EQ(group_text(matches[0], text, 3), "") << "beyond the groups";
    EXPECT_EQ(group_text(matches[0], text, -1), "");
    // The spans point past the end of the two-byte text "<a", so the group text is empty.
    EXPECT_EQ(group_text(matches[0], "<a", 2), "") << "a text shorter than the one searched";
    EXPECT_EQ(group_text(matches[0], text, 2), "abc");
}

TEST(Pattern, FailedCompileKeepsThePreviousExpression) {
    Pattern pattern;
    // With no earlier expression, the failed compile leaves the pattern without one.
    EXPECT_FALSE(compile_pattern(pattern, "a(b"));
    EXPECT_FALSE(pattern.has_expression());
    EXPECT_TRUE(search_all(pattern, "ab").empty()) << "a pattern without expression finds nothing";

    ASSERT_TRUE(compile_pattern(pattern, "b"));
    // After each failed compile "b" is still in use, which finds both b's in "abcb".
    for (const char* broken : {"a(b", "[z", "*", "(?<", "\\"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(compile_pattern(pattern, broken));
        EXPECT_EQ(search_all(pattern, "abcb").size(), 2u);
    }
    EXPECT_TRUE(compile_pattern(pattern, "c"));
    EXPECT_EQ(search_all(pattern, "abcb").size(), 1u);
}

TEST(Pattern, EmptyMatchIsListedOnceAndTheSearchMovesOn) {
    Pattern pattern;
    // Trace on "axxbab": at 0 the next byte is "a", not "b", so there is no match; at 1 "xx" is
    // followed by "b", giving (1,2); the search resumes at 3 with an empty match before "b",
    // giving (3,0); it steps to 4, where "a" follows; at 5 it finds (5,0).
    ASSERT_TRUE(compile_pattern(pattern, "x*(?=b)"));
    const Text text = "axxbab";
    const MatchList matches = search_all(pattern, text);
    std::vector<std::pair<int, int>> spans;
    for (const Match& match : matches)
        spans.emplace_back(match[0].start, match[0].length);
    EXPECT_EQ(spans, (std::vector<std::pair<int, int>>{{1, 2}, {3, 0}, {5, 0}}));
}

// When the engine gives up inside a search, the matches found before it stay and nothing escapes; a later match
// that the engine would have reached without its limits is not listed.
TEST(Pattern, EngineLimitEndsTheSearchWithTheMatchesFoundBefore) {
    // The first "xy" is found before the run of 3000 x's. At each start in that run, the z that
    // ends it forces the engine through every split, until a limit stops the search, so the final
    // "xy" is never reached.
    struct Case {
        const char* what;
        Text expression, text;
        Texts expected;
    } cases[] = {
        {"step limit: every start in a run of x tries every split of it",
         "x*x*x*y",
         "xy" + Text(3000, 'x') + "z xy",
         {"xy"}},
        {"backtracking memory: one saved state per repetition", "(a|b)*c", "ac" + Text(1 << 20, 'a') + "c", {"ac"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Group 0 is the whole match.
        EXPECT_EQ(group_texts(c.expression, c.text, 0), c.expected);
    }
}

// The paragraph expression exactly as the explanation window uses it.
TEST(Pattern, ParagraphExpressionTakesTwoByteIdsOnly) {
    // The cases show which pages the paragraph expression accepts: an id of exactly two bytes
    // between double quotes, so one GBK character also fits, with nothing else inside a lowercase
    // <p> tag. Group 1 keeps the "<" in front of "/p>" when there is one.
    const Text zhang = gbk_from_utf8("张");
    struct Case {
        const char* what;
        Text page;
        Texts expected;
    } cases[] = {
        {"two-byte id", R"(<p id="m1">a</p>)", {"a<"}},
        {"one Chinese character as id", "<p id=\"" + zhang + "\">a</p>", {"a<"}},
        {"one-byte id", R"(<p id="m">a</p>)", {}},
        {"three-byte id", R"(<p id="m12">a</p>)", {}},
        {"further attribute", R"(<p id="m1" class="c">a</p>)", {}},
        {"space before >", R"(<p id="m1" >a</p>)", {}},
        {"capital P", R"(<P id="m1">a</p>)", {}},
        {"single quotes", R"(<p id='m1'>a</p>)", {}},
        {"closed by /p> without <", R"(<p id="m1">a/p>)", {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(group_texts(protocol::paragraph_expression, c.page), c.expected);
    }
}
