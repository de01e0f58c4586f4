#include <gtest/gtest.h>

#include "service/list_page.h"
#include "service_test_support.h"

namespace namer::service {
namespace {

using testing::gbk;

ProposedName name_of(std::string gbk_bytes) {
    return ProposedName{std::move(gbk_bytes), 0, Gender::male};
}

// The items of a page in order: short Chinese names are written in one pass, a name with characters HTML must
// escape or a long one in another; a page mixing them, or of either kind alone, says the same.
TEST(ListPage, EveryItemLinksTheNameAndShowsItEscaped) {
    const struct {
        std::string gbk;
        std::string item;
    } cases[] = {
        {gbk(u8"张思远"), "<li><a href=\"/showMeaning.php?name=%D5%C5%CB%BC%D4%B6\" target=\"_blank\">" +
                              gbk(u8"张思远") + "</a></li>\n"},
        {gbk(u8"欧阳明轩"), "<li><a href=\"/showMeaning.php?name=%C5%B7%D1%F4%C3%F7%D0%F9\" target=\"_blank\">" +
                                gbk(u8"欧阳明轩") + "</a></li>\n"},
        {"a&b<c>\"'", "<li><a href=\"/showMeaning.php?name=%61%26%62%3C%63%3E%22%27\" target=\"_blank\">"
                      "a&amp;b&lt;c&gt;&quot;&#39;</a></li>\n"},
        {gbk(u8"爱新觉罗玄烨永远"),
         "<li><a href=\"/showMeaning.php?name=%B0%AE%D0%C2%BE%F5%C2%DE%D0%FE%EC%C7%D3%C0%D4%B6\" target=\"_blank\">" +
             gbk(u8"爱新觉罗玄烨永远") + "</a></li>\n"},
    };
    std::string all_items;
    ListPage all{"t", "q", {}, {}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const std::string page = render_list_page(ListPage{"t", "q", {}, {name_of(c.gbk), name_of(c.gbk)}});
        EXPECT_NE(page.find("<ul>\n" + c.item + c.item + "</ul>\n"), std::string::npos) << page;
        all.names.push_back(name_of(c.gbk));
        all_items += c.item;
    }
    EXPECT_NE(render_list_page(all).find("<ul>\n" + all_items + "</ul>\n"), std::string::npos);
    // The short names alone, written in one pass.
    const ListPage short_names{"t", "q", {}, {all.names[0], all.names[1]}};
    EXPECT_NE(render_list_page(short_names).find("<ul>\n" + cases[0].item + cases[1].item + "</ul>\n"),
              std::string::npos);
}

} // namespace
} // namespace namer::service
