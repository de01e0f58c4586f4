/*
 * Runs the whole program on the fake toolkit with the real handler table: start_program sets up
 * the main window and returns -1 at once, and each test then types, clicks and closes windows as a
 * user would. serve resets the RecordingInternet and sets the reply body, so net then holds only
 * the request made by the next action, and requested tells whether any call was made. The tests
 * check the request sent, the windows open after pending events, the main window's tab page and
 * what the program state keeps or empties.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "base/gbk.h"
#include "fake_platform.h"
#include "state/program_state.h"

using namespace namer;

namespace {

using W = WindowId;
const ControlName tabs = "选择夹1";
const ControlName list = "超级列表框1";

// The list page holds two list items, each a link whose text is a GBK name. The meaning page is
// one paragraph with id m1 that holds a name, a line break and its pinyin.
const Text list_page = "<ul><li><a href=\"x\" target=\"_blank\">" + gbk_from_utf8("张三") +
                       "</a></li><li><a href=\"y\" target=\"_blank\">" + gbk_from_utf8("李四") + "</a></li></ul>";
const Text meaning_page = "<p id=\"m1\">" + gbk_from_utf8("张三") + "<br />zhang san</p>";

// The whole program on the fake toolkit: the real handlers, bound by name through the window definitions.
struct ProgramTest : ::testing::Test, FakePlatform {
    ProgramTest() {
        windows.handlers = program_handlers();
        release_program_state();
        EXPECT_EQ(start_program(), -1); // the loop returns at once: the test plays the user
    }
    ~ProgramTest() override { release_program_state(); }

    // What the service answers to the next request.
    void serve(const Bytes& body) {
        net = RecordingInternet();
        net.body_chunks = {body};
    }
    // Whether a request went out since the last serve().
    bool requested() const { return !net.calls.empty(); }
    std::vector<W> open_windows() {
        windows.process_pending_events();
        std::vector<W> open;
        for (W id : {W::MainWindow, W::ResultWindow, W::MeaningWindow})
            if (windows.is_open(id))
                open.push_back(id);
        return open;
    }
    int main_page() { return windows.window(W::MainWindow).pages[tabs]; }
    std::vector<std::vector<Text>> rows() { return windows.window(W::ResultWindow).lists[list].rows; }
};

} // namespace

TEST_F(ProgramTest, StartsOnPageZeroOfARestyledMainWindowWithoutPromotion) {
    EXPECT_EQ(open_windows(), std::vector<W>{W::MainWindow});
    EXPECT_EQ(main_page(), 0);
    EXPECT_EQ(windows.skin_style, 3);
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_NE(program_state().item_pattern, nullptr);
    EXPECT_NE(program_state().paragraph_matches, nullptr);
}

TEST_F(ProgramTest, QueryFromPageTwoThenBackGivesAFreshMainWindowOnThatPage) {
    windows.choose_page(W::MainWindow, tabs, 2);
    windows.type(W::MainWindow, "编辑框_姓氏3", gbk_from_utf8("张"));
    windows.click(W::MainWindow, "单选框_土");
    serve(list_page);
    windows.click(W::MainWindow, "按钮_五行起名");
    // The body percent-encodes the typed surname byte by byte (张 gives %D5%C5) and carries the
    // checked radio button as wuxing=5.
    EXPECT_EQ(net.body, "xing=%D5%C5&gender=male&num=1&wuxing=5");
    EXPECT_EQ(open_windows(), std::vector<W>{W::ResultWindow});
    ASSERT_EQ(rows().size(), 2u);
    // Each row holds its number counted from 1, the name, and the name's pinyin with a trailing
    // space.
    EXPECT_EQ(rows()[1], (std::vector<Text>{"2", gbk_from_utf8("李四"), "li si "}));

    windows.close(W::ResultWindow);
    EXPECT_EQ(open_windows(), std::vector<W>{W::MainWindow});
    EXPECT_EQ(main_page(), 2);
    // The surname edit is empty and 单选框_金 is checked in place of 单选框_土, so the main window was
    // created anew on the remembered page.
    EXPECT_EQ(windows.edit_text(W::MainWindow, "编辑框_姓氏3"), "");
    EXPECT_TRUE(windows.is_checked(W::MainWindow, "单选框_金"));
    EXPECT_FALSE(windows.is_checked(W::MainWindow, "单选框_土"));
}

TEST_F(ProgramTest, RowLookupAndBackRebuildsTheListWithoutARequest) {
    serve(list_page);
    windows.click(W::MainWindow, "按钮_免费起名");
    open_windows();
    serve(meaning_page);
    windows.double_click(W::ResultWindow, list, 0);
    // A row lookup puts the name's GBK bytes into the path unencoded. The page-5 query in the next
    // test percent-encodes them.
    EXPECT_EQ(net.path, "/showMeaning.php?name=\xD5\xC5\xC8\xFD"); // 张三, raw
    EXPECT_EQ(open_windows(), std::vector<W>{W::MeaningWindow});
    // The paragraph's <br /> becomes CRLF, and the shown text ends with a dashed separator line
    // and another CRLF.
    EXPECT_EQ(windows.edit_text(W::MeaningWindow, "编辑框_显示"),
              gbk_from_utf8("张三") + "\r\nzhang san---------------------------------------------\r\n");

    serve("");
    windows.close(W::MeaningWindow);
    // Going back from a row lookup rebuilds the list from the stored result page, so no request
    // goes out and no row is selected.
    EXPECT_FALSE(requested());
    EXPECT_EQ(open_windows(), std::vector<W>{W::ResultWindow});
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(windows.first_selected_row(W::ResultWindow, list), -1);

    windows.close(W::ResultWindow);
    EXPECT_EQ(open_windows(), std::vector<W>{W::MainWindow});
    // The free-naming query was started from the starting page 0, so the main window comes back on
    // page 0.
    EXPECT_EQ(main_page(), 0);
    EXPECT_EQ(program_state().return_tab, 0);
}

TEST_F(ProgramTest, MeaningPageQueryAndBack) {
    windows.choose_page(W::MainWindow, tabs, 5);
    windows.type(W::MainWindow, "编辑框_姓名", gbk_from_utf8("张三"));
    serve(meaning_page);
    windows.click(W::MainWindow, "按钮_查看解释");
    EXPECT_EQ(net.path, "/showMeaning.php?name=%D5%C5%C8%FD");
    EXPECT_EQ(open_windows(), std::vector<W>{W::MeaningWindow});
    windows.close(W::MeaningWindow);
    EXPECT_EQ(open_windows(), std::vector<W>{W::MainWindow});
    EXPECT_EQ(main_page(), 5);
    EXPECT_EQ(program_state().meaning_page_main, "");
}

TEST_F(ProgramTest, EmptyExplanationsReturnWhereTheyWereAskedFor) {
    windows.choose_page(W::MainWindow, tabs, 5);
    serve("");
    windows.click(W::MainWindow, "按钮_查看解释");
    EXPECT_EQ(open_windows(), std::vector<W>{W::MeaningWindow});
    windows.close(W::MeaningWindow);
    EXPECT_EQ(open_windows(), std::vector<W>{W::MainWindow});
    EXPECT_EQ(main_page(), 5);

    windows.choose_page(W::MainWindow, tabs, 0);
    serve(list_page);
    windows.click(W::MainWindow, "按钮_免费起名");
    open_windows();
    serve("");
    windows.double_click(W::ResultWindow, list, 5); // below the last row: no row selected
    // With no row selected, the lookup still goes out with an empty name, and the meaning window
    // still opens and later returns to the results.
    EXPECT_EQ(net.path, "/showMeaning.php?name=");
    EXPECT_EQ(open_windows(), std::vector<W>{W::MeaningWindow});
    windows.close(W::MeaningWindow);
    EXPECT_EQ(open_windows(), std::vector<W>{W::ResultWindow});
}

TEST_F(ProgramTest, ClosingTheMainWindowEndsWithZeroAndReleasesTheState) {
    serve(list_page);
    windows.click(W::MainWindow, "按钮_小名起名");
    open_windows();
    windows.close(W::ResultWindow);
    open_windows();
    try {
        windows.close(W::MainWindow);
        FAIL() << "the program did not end";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.exit_code, 0);
    }
    // Ending the program releases the state: the result page is emptied and item_pattern is null
    // again.
    EXPECT_EQ(program_state().result_page, "");
    EXPECT_EQ(program_state().item_pattern, nullptr);
    EXPECT_TRUE(shell.opened.empty()); // built without promotional pages
}

TEST_F(ProgramTest, ClosingTheMainWindowDuringARequestEndsAtOnce) {
    // The scripted task events let on_pump run while the request is in progress. Closing the main
    // window there makes the click throw ProgramEnded, so the result window is never opened.
    tasks.script = {{FakeTasks::Event::input, 100}, {FakeTasks::Event::worker_ends, 200}};
    tasks.on_pump = [&] { windows.close(W::MainWindow); };
    EXPECT_THROW(windows.click(W::MainWindow, "按钮_免费起名"), ProgramEnded);
    EXPECT_FALSE(windows.is_open(W::ResultWindow));
}

// The hook given to program_handlers must run exactly once for each of the seven query handlers,
// each of which also makes Internet calls. It must not run for the skin or list-filling handlers,
// so the count ends at 7.
TEST(ProgramHandlers, TheHookRunsBeforeEveryRequestAndNothingElse) {
    int hooks = 0;
    const HandlerTable table = program_handlers([&] { ++hooks; });
    FakeWindows windows;
    FakeTasks tasks;
    RecordingInternet net;
    PlatformScope scope{Platform{&net, &tasks, &windows, nullptr}};
    release_program_state();
    create_state_objects();
    windows.open_window(W::MainWindow);
    windows.open_window(W::ResultWindow);
    for (const char* name : {"query_free_naming", "query_reduplicated", "query_five_elements", "query_nickname",
                             "query_novel_names", "query_meaning", "row_meaning_lookup"}) {
        SCOPED_TRACE(name);
        const int before = hooks;
        const std::size_t calls = net.calls.size();
        table.run(name);
        EXPECT_EQ(hooks, before + 1);
        EXPECT_GT(net.calls.size(), calls);
        // Both windows are opened again after each handler, so every handler starts with the main
        // and result windows present.
        windows.open_window(W::MainWindow);
        windows.open_window(W::ResultWindow);
    }
    table.run("skin_main_window");
    table.run("fill_result_list");
    EXPECT_EQ(hooks, 7);
    release_program_state();
}
