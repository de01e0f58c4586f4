/*
 * Checks the protocol values shared by the client and the service: the ids of a meaning page's
 * paragraphs, the expression the client uses to find those paragraphs, and the path of the meaning
 * request.
 */
#include <gtest/gtest.h>

#include "protocol/naming_protocol.h"
#include "text/pattern.h"

using namespace namer;

TEST(NamingProtocol, EveryCharacterOfTheLongestNameHasAnIdTheClientReads) {
    Pattern paragraphs;
    ASSERT_TRUE(compile_pattern(paragraphs, protocol::paragraph_expression));
    // Each id from 1 up to the longest name must pass is_paragraph_id and be found exactly once by
    // the compiled expression. Group 1 runs through the "<" of the closing tag.
    for (int number = 1; number <= protocol::max_meaning_name_length; ++number) {
        const std::string id = protocol::character_paragraph_id(number);
        SCOPED_TRACE(id);
        EXPECT_TRUE(protocol::is_paragraph_id(id));
        const Text page = "<p id=\"" + id + "\">text<br /></p>\n";
        const MatchList found = search_all(paragraphs, page);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(group_text(found[0], page, 1), "text<br /><");
    }
}

TEST(NamingProtocol, TheClientSkipsParagraphsWhoseIdHasAnotherWidth) {
    Pattern paragraphs;
    ASSERT_TRUE(compile_pattern(paragraphs, protocol::paragraph_expression));
    // Ids of another width, and the empty id, must be refused both by the check and by the
    // expression, so the client never reads those paragraphs.
    for (const char* id : {"z", "z10", ""}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(protocol::is_paragraph_id(id));
        EXPECT_TRUE(search_all(paragraphs, "<p id=\"" + std::string(id) + "\">text</p>").empty());
    }
}

TEST(NamingProtocol, TheMeaningRequestCarriesTheNameInItsQuery) {
    EXPECT_EQ(protocol::meaning_target("%D5%C5"), "/showMeaning.php?name=%D5%C5");
    EXPECT_EQ(protocol::meaning_target(""), "/showMeaning.php?name=");
}
