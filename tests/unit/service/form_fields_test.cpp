/*
 * Checks FormFields::parse on URL-encoded form bodies. Names and values are percent-decoded, and
 * the first of a repeated name wins. A bare name or an empty value gives an empty string, and an
 * absent name gives nullopt. A malformed escape anywhere refuses the whole body.
 */
#include <gtest/gtest.h>

#include "service/form_fields.h"

namespace namer::service {
namespace {

TEST(FormFields, ReadsFieldsInOrderFirstOneWins) {
    const auto form = FormFields::parse("xing=%D5%C5&gender=male&&num=&gender=female&flag");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->value("xing"), std::string("\xD5\xC5"));
    EXPECT_EQ(form->value("gender"), std::string("male"));
    EXPECT_EQ(form->value("num"), std::string());
    EXPECT_EQ(form->value("flag"), std::string());
    EXPECT_EQ(form->value("limit"), std::nullopt);
}

TEST(FormFields, RefusesMalformedEscapeInNameOrValue) {
    EXPECT_FALSE(FormFields::parse("xing=%ZZ"));
    EXPECT_FALSE(FormFields::parse("x%2=1"));
    // An empty body is accepted as a form with no fields.
    EXPECT_TRUE(FormFields::parse(""));
}

TEST(FormFields, KeepsAnEncodedSeparatorInsideTheValue) {
    // The client encodes a surname typed as a&b=c as "%61%26%62%3D%63": one field, not two.
    const auto form = FormFields::parse("xing=%61%26%62%3D%63&gender=male");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->value("xing"), std::string("a&b=c"));
    // No field "b" exists, because %26 and %3D are decoded only after the body has been split into
    // fields.
    EXPECT_EQ(form->value("b"), std::nullopt);
}

} // namespace
} // namespace namer::service
