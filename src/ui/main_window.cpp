/*
 * Builds the definition of the program's main window: its caption, outer size, a six-page tab
 * control, the controls of each page, and the bindings from its events to handler names. Each
 * control is placed with a builder. on_window places the tab control and the outer frame, in_group
 * places controls inside a group box, and on_page(tab, n) places the controls of page n. Option
 * buttons take the name of their group box instead. The order of the tab control's page list fixes
 * what each n means. The returned value is plain data, and nothing here creates a window.
 */
#include "ui/control_builders.h"
#include "ui/control_names.h"
#include "ui/handler_names.h"
#include "ui/maker_addresses.h"

namespace namer {

using namespace build;

namespace {

// One constant names the tab control and is passed to every on_page call below, so the control and
// its pages stay tied even if control_names changes the text.
const ControlName tab = control_names::main_tab;

// The tab control sits directly on the window at {20, 29, 275, 205}. The order of pages is the
// numbering that on_page(tab, n) uses: 免费起名 is page 0 and 名字释义 is page 5. Adding or reordering
// entries shifts which controls belong to which caption.
ControlDefinition tab_control() {
    ControlDefinition c = control(ControlKind::TabControl, tab, on_window(), {20, 29, 275, 205});
    c.pages = {"免费起名", "叠字起名", "五行起名", "小名起名", "小说姓名", "名字释义"};
    // Index 0 is the first entry of pages, 免费起名.
    c.selected_page = 0;
    return c;
}

// The credit link opens the maker's page; with no address built in it opens nothing.
ControlDefinition credit_link() {
    // credit_web_address() is read twice: once as the builder's last argument and once, below, as
    // the link's target. Both uses stay in step only because they call the same function.
    ControlDefinition c =
        control(ControlKind::Hyperlink, "BYTamsel", in_group("分组框2"), {196, 245, 112, 24}, credit_web_address());
    // The kind says web_address is the target, as opposed to another kind of link.
    c.link.kind = LinkKind::Web;
    c.link.web_address = credit_web_address();
    return c;
}

} // namespace

// Returns a fresh WindowDefinition by value; each call rebuilds every control and binding from
// scratch.
WindowDefinition main_window_definition() {
    WindowDefinition w;
    w.id = WindowId::MainWindow;
    // The caption and the control texts are UTF-8 literals, in the same form control_names uses
    // for the names.
    w.settings.caption = "免费起名软件";
    // These are outer dimensions, frame included, so the client area is narrower than 326. For
    // example, 分组框2 starts at x 7 with width 321, which puts its right edge at 328, beyond even
    // the outer width. That is why its right side is cut off. Pages 1 to 3 show their result
    // counts (10条, 20条) as fixed labels rather than option groups.
    w.settings.outer_width = 326;
    w.settings.outer_height = 309;

    // 分组框2 reaches past the right edge of the client area; the window cuts its right side off. The tab control
    // lies inside its frame without being its child.
    w.controls = {
        tab_control(),
        group_box("分组框2", on_window(), {7, 9, 321, 271}),
        label("标签2", in_group("分组框2"), {234, 228, 87, 24}, "BY：Tamsel"),
        credit_link(),

        // Page 0, 免费起名.
        label("标签1", on_page(tab, 0), {47, 36, 30, 20}, "姓氏："),
        edit_box(control_names::free_surname, on_page(tab, 0), {85, 36, 130, 20}),
        label("标签9", on_page(tab, 0), {47, 65, 30, 20}, "性别："),
        group_box("分组框1", on_page(tab, 0), {85, 59, 130, 32}),
        option_button(control_names::free_male, "分组框1", {6, 10, 56, 20}, "男", true),
        option_button("单选框_女1", "分组框1", {68, 10, 56, 20}, "女"),
        label("标签10", on_page(tab, 0), {47, 98, 30, 20}, "字数："),
        group_box("分组框3", on_page(tab, 0), {85, 92, 130, 32}),
        option_button(control_names::free_two_characters, "分组框3", {6, 10, 56, 20}, "二字名", true),
        option_button("单选框_三字名1", "分组框3", {68, 10, 56, 20}, "三字名"),
        label("标签11", on_page(tab, 0), {47, 131, 30, 20}, "结果："),
        group_box("分组框4", on_page(tab, 0), {85, 125, 130, 32}),
        option_button(control_names::free_hundred, "分组框4", {6, 10, 56, 20}, "100条", true),
        option_button("单选框_200条1", "分组框4", {68, 10, 56, 20}, "200条"),
        push_button(control_names::free_button, on_page(tab, 0), {145, 167, 70, 24}, "免费起名"),

        // Page 1, 叠字起名.
        label("标签15", on_page(tab, 1), {49, 71, 30, 20}, "姓氏："),
        edit_box(control_names::reduplicated_surname, on_page(tab, 1), {87, 71, 130, 20}),
        label("标签12", on_page(tab, 1), {49, 105, 30, 20}, "结果："),
        label("标签13", on_page(tab, 1), {87, 105, 30, 20}, "10条"),
        push_button(control_names::reduplicated_button, on_page(tab, 1), {147, 103, 70, 24}, "叠字起名"),

        // Page 2, 五行起名.
        label("标签18", on_page(tab, 2), {18, 39, 30, 20}, "姓氏："),
        edit_box(control_names::elements_surname, on_page(tab, 2), {56, 39, 195, 20}),
        label("标签17", on_page(tab, 2), {18, 68, 30, 20}, "性别："),
        group_box("分组框6", on_page(tab, 2), {56, 62, 195, 32}),
        option_button(control_names::elements_male, "分组框6", {6, 10, 56, 20}, "男", true),
        option_button("单选框_女2", "分组框6", {68, 10, 56, 20}, "女"),
        label("标签16", on_page(tab, 2), {18, 101, 30, 20}, "字数："),
        group_box("分组框7", on_page(tab, 2), {56, 95, 195, 32}),
        option_button(control_names::elements_two_characters, "分组框7", {6, 10, 56, 20}, "二字名", true),
        option_button("单选框_三字名2", "分组框7", {68, 10, 56, 20}, "三字名"),
        label("标签14", on_page(tab, 2), {18, 134, 30, 20}, "五行："),
        group_box("分组框5", on_page(tab, 2), {56, 128, 195, 32}),
        option_button(control_names::element_metal, "分组框5", {8, 12, 30, 15}, "金", true),
        option_button(control_names::element_wood, "分组框5", {44, 12, 30, 15}, "木"),
        option_button(control_names::element_water, "分组框5", {80, 12, 30, 15}, "水"),
        option_button(control_names::element_fire, "分组框5", {116, 12, 30, 15}, "火"),
        option_button(control_names::element_earth, "分组框5", {154, 12, 30, 15}, "土"),
        push_button(control_names::elements_button, on_page(tab, 2), {181, 165, 70, 24}, "五行起名"),
        label("标签20", on_page(tab, 2), {18, 167, 30, 20}, "结果："),
        label("标签19", on_page(tab, 2), {56, 167, 30, 20}, "20条"),

        // Page 3, 小名起名: the query takes no choice.
        label("标签22", on_page(tab, 3), {104, 75, 30, 20}, "结果："),
        label("标签21", on_page(tab, 3), {142, 75, 30, 20}, "20条"),
        push_button(control_names::nickname_button, on_page(tab, 3), {100, 102, 70, 24}, "小名起名"),

        // Page 4, 小说姓名. 单选框_常见性 is named with 性 while its caption reads 常见姓.
        label("标签26", on_page(tab, 4), {20, 33, 30, 20}, "内容："),
        group_box("分组框11", on_page(tab, 4), {58, 27, 195, 32}),
        option_button(control_names::novel_two_characters, "分组框11", {6, 10, 56, 20}, "二字名", true),
        option_button(control_names::novel_three_characters, "分组框11", {71, 10, 56, 20}, "三字名"),
        option_button(control_names::novel_mixed_lengths, "分组框11", {137, 10, 51, 20}, "混合"),
        label("标签25", on_page(tab, 4), {20, 65, 30, 20}, "性别："),
        group_box("分组框9", on_page(tab, 4), {58, 59, 195, 32}),
        option_button(control_names::novel_genders_mixed, "分组框9", {6, 10, 70, 20}, "男女混合", true),
        option_button("单选框_男女分开", "分组框9", {85, 10, 70, 20}, "男女分开"),
        label("标签24", on_page(tab, 4), {20, 98, 30, 20}, "姓氏："),
        group_box("分组框10", on_page(tab, 4), {58, 92, 195, 32}),
        option_button(control_names::novel_common_surnames, "分组框10", {6, 10, 56, 20}, "常见姓", true),
        option_button("单选框_生僻姓", "分组框10", {85, 10, 56, 20}, "生僻姓"),
        label("标签23", on_page(tab, 4), {20, 131, 30, 20}, "结果："),
        group_box("分组框8", on_page(tab, 4), {58, 125, 195, 32}),
        option_button(control_names::novel_hundred, "分组框8", {6, 10, 56, 20}, "100条", true),
        option_button("单选框_200条2", "分组框8", {85, 10, 56, 20}, "200条"),
        push_button(control_names::novel_button, on_page(tab, 4), {183, 167, 70, 24}, "小说姓名"),

        // Page 5, 名字释义.
        label("标签28", on_page(tab, 5), {42, 82, 75, 20}, "请输入姓名："),
        edit_box(control_names::meaning_name, on_page(tab, 5), {118, 82, 100, 20}),
        push_button(control_names::meaning_button, on_page(tab, 5), {148, 108, 70, 24}, "查看解释"),
    };

    // Changing the page, typing and checking option buttons run no program code; a press on the frame
    // 分组框2 is bound to an empty handler, so nothing is bound for it.
    w.bindings = {
        {"", WindowEvent::Created, handler_names::skin_main_window},
        {"", WindowEvent::CanBeClosed, handler_names::end_on_main_close},
        {"", WindowEvent::WillBeDestroyed, handler_names::open_promotion_pages},
        {control_names::free_button, WindowEvent::Clicked, handler_names::query_free_naming},
        {control_names::reduplicated_button, WindowEvent::Clicked, handler_names::query_reduplicated},
        {control_names::elements_button, WindowEvent::Clicked, handler_names::query_five_elements},
        {control_names::nickname_button, WindowEvent::Clicked, handler_names::query_nickname},
        {control_names::novel_button, WindowEvent::Clicked, handler_names::query_novel_names},
        {control_names::meaning_button, WindowEvent::Clicked, handler_names::query_meaning},
    };
    // An empty control name marks an event of the window itself. Control events name their button
    // through the same control_names constant used when the button was built, so the two cannot
    // drift apart. Only the six page buttons and three window events are bound.
    return w;
}

} // namespace namer
