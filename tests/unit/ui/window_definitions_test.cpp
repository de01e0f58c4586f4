/*
 * Checks the window table from window_definitions() and window_definition() against the layout
 * rules the UI toolkits need, and against fixed expected values. The rule test walks each window's
 * controls in declaration order. It keeps the names seen so far, so a container listed after its
 * contents fails. It then walks the bindings and checks each source and event against the kind of
 * control. The other tests fix the captions, outer sizes, control counts and exact binding set of
 * the three windows, page lookup through page_owner, and the target of the credit link.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "ui/control_names.h"
#include "ui/handler_names.h"
#include "ui/maker_addresses.h"
#include "ui/window_definition.h"

namespace namer {
namespace {

// Every handler name a binding may use. The rule test fails on any binding whose handler is
// missing here, so a new handler has to be added to this set as well.
const std::set<std::string> known_handlers = {
    handler_names::skin_main_window,   handler_names::end_on_main_close,   handler_names::open_promotion_pages,
    handler_names::back_from_results,  handler_names::back_from_meaning,   handler_names::fill_result_list,
    handler_names::fill_meaning_text,  handler_names::row_meaning_lookup,  handler_names::query_free_naming,
    handler_names::query_reduplicated, handler_names::query_five_elements, handler_names::query_nickname,
    handler_names::query_novel_names,  handler_names::query_meaning,       handler_names::copy_selected_name,
};

// A binding with an empty source belongs to the window itself and must use one of these three
// events.
bool is_window_event(WindowEvent e) {
    return e == WindowEvent::Created || e == WindowEvent::CanBeClosed || e == WindowEvent::WillBeDestroyed;
}

// What the toolkits rely on in every definition: unique names, containers before their contents, option buttons
// in group boxes with exactly one checked, controls inside their container, bindings to existing sources.
TEST(WindowDefinitions, KeepTheRulesTheToolkitsRelyOn) {
    for (const WindowDefinition& w : window_definitions()) {
        // Failures are prefixed with the caption, so the window at fault can be told apart while
        // the loop runs over all of them.
        SCOPED_TRACE(w.settings.caption);
        // Holds only the controls already visited, so the container lookup further down fails when
        // a container is declared after something it holds.
        std::set<ControlName> seen;
        // Gets an entry only for group boxes that hold at least one option button, so a group box
        // with no option buttons is not checked for a selection.
        std::map<ControlName, int> checked_in_group;
        for (const ControlDefinition& c : w.controls) {
            SCOPED_TRACE(c.name);
            // insert reports false in .second when the name is already in the set.
            EXPECT_TRUE(seen.insert(c.name).second) << "name used twice";
            EXPECT_GT(c.rect.width, 0);
            EXPECT_GT(c.rect.height, 0);
            if (c.container.empty()) {
                EXPECT_EQ(c.page, -1);
            } else {
                // ASSERT leaves the whole test body here, so the dereference of w.find on the next
                // line is never reached with an undefined container.
                ASSERT_TRUE(seen.count(c.container)) << "container not defined before";
                const ControlDefinition& box = *w.find(c.container);
                ASSERT_TRUE(box.kind == ControlKind::GroupBox || box.kind == ControlKind::TabControl);
                if (box.kind == ControlKind::TabControl) {
                    EXPECT_GE(c.page, 0);
                    EXPECT_LT(c.page, static_cast<int>(box.pages.size()));
                } else {
                    EXPECT_EQ(c.page, -1);
                }
                // Child coordinates are relative to the container. For example, in a box 200 wide,
                // a child at left 150 may be at most 50 wide.
                EXPECT_GE(c.rect.left, 0);
                EXPECT_GE(c.rect.top, 0);
                EXPECT_LE(c.rect.left + c.rect.width, box.rect.width);
                EXPECT_LE(c.rect.top + c.rect.height, box.rect.height);
            }
            if (c.kind == ControlKind::OptionButton) {
                ASSERT_FALSE(c.container.empty());
                EXPECT_EQ(w.find(c.container)->kind, ControlKind::GroupBox);
                // Counts checked buttons per group; a group with none or with two checked fails
                // the check after the loop.
                checked_in_group[c.container] += c.checked ? 1 : 0;
            } else {
                // Only option buttons may be checked.
                EXPECT_FALSE(c.checked);
            }
            if (c.kind == ControlKind::TabControl) {
                EXPECT_GE(c.selected_page, 0);
                EXPECT_LT(c.selected_page, static_cast<int>(c.pages.size()));
            }
        }
        for (const auto& [group, checked] : checked_in_group)
            EXPECT_EQ(checked, 1) << group;

        std::set<std::pair<ControlName, WindowEvent>> bound;
        for (const EventBinding& b : w.bindings) {
            SCOPED_TRACE(b.source + " " + b.handler);
            // Each event of a source, including the window itself as the empty source, may have
            // only one handler.
            EXPECT_TRUE(bound.insert({b.source, b.event}).second) << "event bound twice";
            EXPECT_TRUE(known_handlers.count(b.handler));
            if (b.source.empty()) {
                EXPECT_TRUE(is_window_event(b.event));
                continue;
            }
            const ControlDefinition* c = w.find(b.source);
            ASSERT_NE(c, nullptr);
            // Comparing the two booleans makes this hold both ways: push buttons bind only
            // Clicked, and Clicked binds only to push buttons.
            EXPECT_EQ(b.event == WindowEvent::Clicked, c->kind == ControlKind::PushButton);
            // In the same way, list views bind exactly DoubleClicked or CopyAsked, and those two
            // events bind only to list views.
            EXPECT_EQ(b.event == WindowEvent::DoubleClicked || b.event == WindowEvent::CopyAsked,
                      c->kind == ControlKind::ListView);
        }
    }
}

TEST(WindowDefinitions, WindowsHaveTheirCaptionsAndOuterSizes) {
    const struct {
        WindowId id;
        const char* caption;
        int width, height;
        std::size_t controls;
    } cases[] = {
        {WindowId::MainWindow, "免费起名软件", 326, 309, 68},
        {WindowId::ResultWindow, "起名结果", 326, 275, 2},
        {WindowId::MeaningWindow, "名字释义", 325, 274, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const WindowDefinition& w = window_definition(c.id);
        EXPECT_EQ(w.id, c.id);
        EXPECT_EQ(w.settings.caption, c.caption);
        EXPECT_EQ(w.settings.outer_width, c.width);
        EXPECT_EQ(w.settings.outer_height, c.height);
        EXPECT_EQ(w.controls.size(), c.controls);
        // Every window is centred and closes on Escape; none can be minimized, maximized, resized
        // or kept on top.
        EXPECT_TRUE(w.settings.centred && w.settings.escape_closes);
        EXPECT_FALSE(w.settings.minimize_box || w.settings.maximize_box || w.settings.resizable ||
                     w.settings.always_on_top);
    }
    // The page indexes used in FindThePageAControlLiesOn follow this order; for example, 单选框_土
    // lies on index 2, the third entry.
    const ControlDefinition* tab = window_definition(WindowId::MainWindow).find(control_names::main_tab);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->pages,
              (std::vector<std::string>{"免费起名", "叠字起名", "五行起名", "小名起名", "小说姓名", "名字释义"}));
    EXPECT_EQ(tab->selected_page, 0);
    const ControlDefinition* box = window_definition(WindowId::MeaningWindow).find(control_names::meaning_box);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->multi_line);
}

// Compares the set of bindings across all windows as a whole, so an extra binding fails just as a
// missing one does. The handler literals must equal the values in handler_names.
TEST(WindowDefinitions, BindExactlyTheHandlersOfEachWindow) {
    using Binding = std::tuple<WindowId, ControlName, WindowEvent, std::string>;
    const std::set<Binding> expected = {
        {WindowId::MainWindow, "", WindowEvent::Created, "skin_main_window"},
        {WindowId::MainWindow, "", WindowEvent::CanBeClosed, "end_on_main_close"},
        {WindowId::MainWindow, "", WindowEvent::WillBeDestroyed, "open_promotion_pages"},
        {WindowId::MainWindow, "按钮_免费起名", WindowEvent::Clicked, "query_free_naming"},
        {WindowId::MainWindow, "按钮_叠字起名", WindowEvent::Clicked, "query_reduplicated"},
        {WindowId::MainWindow, "按钮_五行起名", WindowEvent::Clicked, "query_five_elements"},
        {WindowId::MainWindow, "按钮_小名起名", WindowEvent::Clicked, "query_nickname"},
        {WindowId::MainWindow, "按钮_小说姓名", WindowEvent::Clicked, "query_novel_names"},
        {WindowId::MainWindow, "按钮_查看解释", WindowEvent::Clicked, "query_meaning"},
        {WindowId::ResultWindow, "", WindowEvent::Created, "fill_result_list"},
        {WindowId::ResultWindow, "", WindowEvent::CanBeClosed, "back_from_results"},
        {WindowId::ResultWindow, "超级列表框1", WindowEvent::DoubleClicked, "row_meaning_lookup"},
        {WindowId::ResultWindow, "超级列表框1", WindowEvent::CopyAsked, "copy_selected_name"},
        {WindowId::MeaningWindow, "", WindowEvent::Created, "fill_meaning_text"},
        {WindowId::MeaningWindow, "", WindowEvent::CanBeClosed, "back_from_meaning"},
    };
    std::set<Binding> actual;
    for (const WindowDefinition& w : window_definitions())
        for (const EventBinding& b : w.bindings)
            actual.insert({w.id, b.source, b.event, b.handler});
    EXPECT_EQ(actual, expected);
}

// page_owner returns the tab control whose page holds the control and writes that index through
// the pointer. It gives nullptr for the tab itself and for controls outside any tab, such as
// BYTamsel inside 分组框2.
TEST(WindowDefinitions, FindThePageAControlLiesOn) {
    const WindowDefinition& w = window_definition(WindowId::MainWindow);
    const struct {
        ControlName name;
        int page; // -1: not on a page
    } cases[] = {
        {"编辑框_姓氏1", 0}, {"单选框_土", 2}, {"单选框_100条2", 4}, {"按钮_查看解释", 5},
        {"分组框2", -1},     {"标签2", -1},    {"BYTamsel", -1},     {control_names::main_tab, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The page value is compared only when an owner is returned, so its starting value matters
        // only for reading the test.
        int page = -1;
        // Each case name must exist, since the result of find is dereferenced without a check.
        const ControlDefinition* tab = w.page_owner(*w.find(c.name), &page);
        EXPECT_EQ(tab != nullptr, c.page >= 0);
        if (tab) {
            EXPECT_EQ(page, c.page);
        }
    }
    // An unknown name gives nullptr, and an event with no binding gives an empty handler name.
    EXPECT_EQ(w.find("不存在"), nullptr);
    EXPECT_EQ(w.handler_for("按钮_免费起名", WindowEvent::DoubleClicked), "");
}

// The credit link follows the maker's page (an empty address opens nothing) rather than an empty e-mail address.
TEST(WindowDefinitions, CreditLinkShowsAndOpensTheMakersPage) {
    const ControlDefinition* link = window_definition(WindowId::MainWindow).find("BYTamsel");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->kind, ControlKind::Hyperlink);
    EXPECT_EQ(link->container, "分组框2");
    EXPECT_EQ(link->link.kind, LinkKind::Web);
    // The caption shows the same address that the link opens.
    EXPECT_EQ(link->link.web_address, credit_web_address());
    EXPECT_EQ(link->caption, credit_web_address());
}

} // namespace
} // namespace namer
