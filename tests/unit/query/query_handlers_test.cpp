/*
 * Drives the query handlers against a fake platform that records windows, network traffic, the
 * clipboard and scripted task events. Each test starts from fresh program state and an open main
 * window with its default option buttons. It then sets edits, buttons or list rows as a user
 * would, calls a handler, and checks the request sent, the state stored and the window log. A
 * handler sends its request and waits, during which a scripted pump can fire more handlers. It
 * then opens the next window and asks for the old one to be destroyed. That destruction lands only
 * when pending events are processed, so tests process them before reopening the main window.
 */
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "fake_platform.h"
#include "query/query_handlers.h"
#include "query/service_address.h"

using namespace namer;

namespace {

using Window = FakeWindows::Window;
using Event = FakeTasks::Event;

// The option buttons that are checked when a MainWindow is built.
void initial_main_window(Window& w) {
    // Exactly one button of each group starts checked. choose() relies on this when it moves the
    // check within a group.
    for (const char* name : {"单选框_男1", "单选框_二字名1", "单选框_100条1", "单选框_男2", "单选框_二字名2",
                             "单选框_金", "单选框_男女混合", "单选框_常见性", "单选框_100条2", "单选框_二字名3"})
        w.checked[name] = true;
}

// Checks one option button of a group and unchecks the others, as a click does.
void choose(Window& w, std::initializer_list<const char*> group, const char* chosen) {
    // Unchecking the whole group before checking the chosen button leaves one button checked per
    // group, as a real click would.
    for (const char* name : group)
        w.checked[name] = false;
    w.checked[chosen] = true;
}

// Inheriting the fake platform gives the tests direct access to windows, tasks and net, which the
// handlers under test use.
struct QueryTest : ::testing::Test, FakePlatform {
    // The order matters. The initial-state hook must be in place before the main window opens, or
    // its buttons would start unchecked. State is released before it is created, so nothing from
    // an earlier test carries over. The log is cleared last, so each test sees only its own
    // events.
    QueryTest() {
        windows.initial_state[WindowId::MainWindow] = initial_main_window;
        release_program_state();
        create_state_objects();
        windows.open_window(WindowId::MainWindow);
        windows.log.clear();
    }
    // Releasing state here as well means the next test begins from nothing, even if this one
    // failed midway.
    ~QueryTest() override { release_program_state(); }

    Window& main() { return windows.window(WindowId::MainWindow); }
};

} // namespace

TEST_F(QueryTest, EachModeSendsItsRequest) {
    const Text zhang = gbk_from_utf8("张");
    // Each case holds a handler, a user action applied to a freshly opened main window, and the
    // verb, path and body that handler must send. GET cases expect an empty body.
    struct Case {
        const char* what;
        void (*handler)();
        std::function<void(Window&)> user;
        Text verb, path, body;
    } cases[] = {
        {"FreeNaming", query_free_naming, [&](Window& w) { w.edits["编辑框_姓氏1"] = zhang; }, "POST", "/showName.php",
         "xing=%D5%C5&gender=male&num=1&limit=100"},
        {"FreeNaming, other choices", query_free_naming,
         [&](Window& w) {
             // With no surname typed, xing is empty. Choosing female, three-character names and
             // 200 entries gives gender=female, num=2 and limit=200, where the defaults give male,
             // 1 and 100.
             choose(w, {"单选框_男1", "单选框_女1"}, "单选框_女1");
             choose(w, {"单选框_二字名1", "单选框_三字名1"}, "单选框_三字名1");
             choose(w, {"单选框_100条1", "单选框_200条1"}, "单选框_200条1");
         },
         "POST", "/showName.php", "xing=&gender=female&num=2&limit=200"},
        {"Reduplicated", query_reduplicated, [&](Window& w) { w.edits["编辑框_姓氏2"] = zhang; }, "POST",
         "/showDiezi.php", "xing=%D5%C5"},
        {"FiveElements", query_five_elements, [&](Window& w) { w.edits["编辑框_姓氏3"] = zhang; }, "POST",
         "/showWuxing.php", "xing=%D5%C5&gender=male&num=1&wuxing=1"},
        {"FiveElements with 土", query_five_elements,
         [&](Window& w) {
             // The fifth element button, 土, sends wuxing=5. The default 金 sends wuxing=1.
             choose(w, {"单选框_金", "单选框_木", "单选框_水", "单选框_火", "单选框_土"}, "单选框_土");
         },
         "POST", "/showWuxing.php", "xing=&gender=male&num=1&wuxing=5"},
        {"Nickname reads nothing", query_nickname, [&](Window& w) { w.edits["编辑框_姓氏1"] = zhang; }, "GET",
         "/showXiaoming.php", ""},
        {"NovelNames", query_novel_names, [](Window&) {}, "POST", "/showXiaoshuo.php",
         "num=1&gender=mix&pinlv=1&limit=100"},
        {"NovelNames, mixed lengths", query_novel_names,
         [](Window& w) {
             // The mixed-length button sends num=3, where the default two-character button sends
             // num=1.
             choose(w, {"单选框_二字名3", "单选框_三字名3", "单选框_混合"}, "单选框_混合");
         },
         "POST", "/showXiaoshuo.php", "num=3&gender=mix&pinlv=1&limit=100"},
        {"NovelNames, apart and rare", query_novel_names,
         [](Window& w) {
             // Choosing apart changes gender=mix to part, and choosing rare changes pinlv=1 to 0.
             choose(w, {"单选框_男女混合", "单选框_男女分开"}, "单选框_男女分开");
             choose(w, {"单选框_常见性", "单选框_生僻姓"}, "单选框_生僻姓");
         },
         "POST", "/showXiaoshuo.php", "num=1&gender=part&pinlv=0&limit=100"},
        {"surname with separators stays one field", query_reduplicated,
         [](Window& w) { w.edits["编辑框_姓氏2"] = "a&b=c"; }, "POST", "/showDiezi.php", "xing=%61%26%62%3D%63"},
        {"Meaning", query_meaning, [](Window& w) { w.edits["编辑框_姓名"] = gbk_from_utf8("张三"); }, "GET",
         "/showMeaning.php?name=%D5%C5%C8%FD", ""},
        {"Meaning with an empty name", query_meaning, [](Window&) {}, "GET", "/showMeaning.php?name=", ""},
    };
    // Each case reopens the main window and resets the recorder before calling the handler, so no
    // request from an earlier case is checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windows.open_window(WindowId::MainWindow);
        c.user(main());
        net = RecordingInternet();
        c.handler();
        EXPECT_EQ(net.verb, c.verb);
        EXPECT_EQ(net.path, c.path);
        EXPECT_EQ(net.body, c.body);
        // Only POST requests send a body.
        EXPECT_EQ(net.sent_body, c.verb == "POST");
        // Every request carries a Referer header built from service_base followed by the request
        // path.
        EXPECT_EQ(net.headers.find("Referer: " + service_base + c.path + "\r\n") != Text::npos, true);
        windows.process_pending_events(); // the MainWindow is destroyed after the handler
    }
}

TEST_F(QueryTest, QueryStoresTheReplyAndHandsOverToTheResultWindow) {
    main().edits["编辑框_姓氏3"] = gbk_from_utf8("张");
    // The length 18 keeps the zero byte and the tail that follows it, which a plain C string would
    // cut off.
    net.body_chunks = {Bytes("<ul>page</ul>\0tail", 18)};
    query_five_elements();

    ProgramState& s = program_state();
    EXPECT_EQ(s.surname_param, "%D5%C5");
    EXPECT_EQ(s.gender_param, "male");
    EXPECT_EQ(s.length_param, "1");
    EXPECT_EQ(s.element_param, "1");
    EXPECT_EQ(s.main_reply_bytes, Bytes("<ul>page</ul>\0tail", 18));
    // The raw reply bytes keep the tail, but the result page holds only the text before the first
    // zero byte.
    EXPECT_EQ(s.result_page, "<ul>page</ul>");
    EXPECT_EQ(s.meaning_page_main, "");
    EXPECT_EQ(s.return_tab, 2);
    // The result window opens and shows before the main window is asked to go, and the destruction
    // is only requested here.
    EXPECT_EQ(windows.log, (std::vector<std::string>{"open Result", "show Result", "destroy-request Main"}));
    EXPECT_TRUE(windows.is_open(WindowId::MainWindow)); // destroyed only when events are next processed
    windows.process_pending_events();
    EXPECT_FALSE(windows.is_open(WindowId::MainWindow));
}

// A meaning query from the main window stores its page in meaning_page_main, not in result_page.
// It records tab 5 and remembers the main window as the one the meaning window was opened from.
TEST_F(QueryTest, MeaningQueryOpensTheMeaningWindow) {
    main().edits["编辑框_姓名"] = gbk_from_utf8("张三");
    net.body_chunks = {"<p id=\"m1\">x</p>"};
    query_meaning();
    EXPECT_EQ(program_state().meaning_page_main, "<p id=\"m1\">x</p>");
    EXPECT_EQ(program_state().result_page, "");
    EXPECT_EQ(program_state().return_tab, 5);
    EXPECT_EQ(program_state().meaning_opened_from, WindowId::MainWindow);
    EXPECT_TRUE(windows.is_open(WindowId::MeaningWindow));
}

TEST_F(QueryTest, TimeoutAndFailureStillOpenTheNextWindow) {
    // With this scripted input event the wait ends as a timeout: timeout_reply is stored as the
    // result page and the result window still opens.
    tasks.script = {{Event::input, 0xFFFFFFFFu}};
    query_nickname();
    EXPECT_EQ(program_state().result_page, timeout_reply);
    EXPECT_TRUE(windows.is_open(WindowId::ResultWindow));

    windows.process_pending_events();
    windows.open_window(WindowId::MainWindow);
    net = RecordingInternet();
    // When the connection fails, the free-naming handler leaves the result page empty and still
    // records its tab, 0.
    net.fail_connect = true;
    query_free_naming();
    EXPECT_EQ(program_state().result_page, "");
    EXPECT_EQ(program_state().return_tab, 0);
}

// Free naming and novel names both write length_param, so it holds whatever the most recent
// handler stored.
TEST_F(QueryTest, LengthParamHoldsTheLastWriter) {
    choose(main(), {"单选框_二字名1", "单选框_三字名1"}, "单选框_三字名1");
    query_free_naming();
    // The three-character button of free naming stores "2".
    EXPECT_EQ(program_state().length_param, "2");
    windows.process_pending_events();
    windows.open_window(WindowId::MainWindow);
    query_novel_names();
    EXPECT_EQ(program_state().length_param, "1");

    // with none of the three length buttons checked the variable keeps its value
    windows.process_pending_events();
    windows.open_window(WindowId::MainWindow);
    // With "2" stored and none of the three buttons checked, the request sends num=2, showing that
    // the handler falls back to the stored value.
    program_state().length_param = "2";
    for (const char* name : {"单选框_二字名3", "单选框_三字名3", "单选框_混合"})
        main().checked[name] = false;
    net = RecordingInternet();
    query_novel_names();
    EXPECT_EQ(net.body, "num=2&gender=mix&pinlv=1&limit=100");
}

TEST_F(QueryTest, SecondPressDuringTheWaitIsIgnored) {
    // The scripted input event makes the pump run on_pump during the wait. The worker ends later,
    // which lets the first request finish.
    tasks.script = {{Event::input, 100}, {Event::worker_ends, 200}};
    bool busy_during_wait = false;
    tasks.on_pump = [&] {
        busy_during_wait = windows.busy;
        // A second handler is fired while the first is still waiting. The checks below show it
        // starts no worker and changes neither the path nor the tab.
        query_nickname();
    };
    query_free_naming();
    EXPECT_TRUE(busy_during_wait);
    EXPECT_FALSE(windows.busy);
    EXPECT_EQ(tasks.workers_started, 1);
    EXPECT_EQ(net.path, "/showName.php");
    EXPECT_EQ(program_state().return_tab, 0);
    EXPECT_FALSE(program_state().request_outstanding);
}

TEST_F(QueryTest, SecondRowLookupDuringTheWaitIsIgnored) {
    windows.open_window(WindowId::ResultWindow);
    auto& list = windows.window(WindowId::ResultWindow).lists["超级列表框1"];
    list.rows = {{"1", gbk_from_utf8("张三")}, {"2", gbk_from_utf8("李四")}};
    list.selected = 0;
    tasks.script = {{Event::input, 100}, {Event::worker_ends, 200}};
    net.body_chunks = {"meaning"};
    tasks.on_pump = [&] {
        // The user selects row 2 and looks it up again while the first lookup waits. Only the
        // first row's request is sent, and only one worker starts.
        windows.window(WindowId::ResultWindow).lists["超级列表框1"].selected = 1; // the user double-clicks again
        row_meaning_lookup();
    };
    windows.log.clear();
    row_meaning_lookup();
    EXPECT_EQ(tasks.workers_started, 1);
    EXPECT_EQ(net.paths, (std::vector<Text>{"/showMeaning.php?name=\xD5\xC5\xC8\xFD"})); // 张三
    EXPECT_EQ(program_state().meaning_page_list, "meaning");
    EXPECT_EQ(windows.log, (std::vector<std::string>{"open Meaning", "show Meaning", "destroy-request Result"}));
    EXPECT_FALSE(program_state().request_outstanding);
    EXPECT_FALSE(windows.busy);
}

// Copy takes the name column of the selected row, line-break bytes included. With nothing selected
// the clipboard keeps its old text. Copying never starts a worker.
TEST_F(QueryTest, CopyPutsTheSelectedNameOnTheClipboard) {
    struct Case {
        const char* what;
        int selected;
        Text clipboard;
    } cases[] = {
        {"row 2 selected", 1, gbk_from_utf8("李四")},
        {"a name holding a line break", 2, "a\r\nb"},
        {"nothing selected: the clipboard keeps what it had", -1, "before"},
    };
    windows.open_window(WindowId::ResultWindow);
    auto& list = windows.window(WindowId::ResultWindow).lists["超级列表框1"];
    list.rows = {{"1", gbk_from_utf8("张三"), "zhang san "}, {"2", gbk_from_utf8("李四"), "li si "}, {"3", "a\r\nb"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windows.clipboard = "before";
        list.selected = c.selected;
        copy_selected_name();
        EXPECT_EQ(windows.clipboard, c.clipboard);
    }
    EXPECT_EQ(tasks.workers_started, 0);
}

// If the result window is closed during the wait, the late reply is discarded. Neither
// meaning_page_list nor list_reply_bytes is stored, and no meaning window opens.
TEST_F(QueryTest, ReplyOfAClosedWindowIsDropped) {
    windows.open_window(WindowId::ResultWindow);
    program_state().result_page = "list";
    windows.window(WindowId::ResultWindow).lists["超级列表框1"].rows = {{"1", gbk_from_utf8("张三"), "zhang san "}};
    windows.window(WindowId::ResultWindow).lists["超级列表框1"].selected = 0;
    tasks.script = {{Event::input, 100}, {Event::worker_ends, 200}};
    net.body_chunks = {"late"};
    tasks.on_pump = [&] { windows.close(WindowId::ResultWindow); }; // the user closes the list meanwhile
    windows.log.clear();
    row_meaning_lookup();
    EXPECT_EQ(program_state().meaning_page_list, "");
    EXPECT_EQ(program_state().list_reply_bytes, "");
    EXPECT_FALSE(windows.is_open(WindowId::MeaningWindow));
    EXPECT_EQ(windows.log, (std::vector<std::string>{"destroyed Result"}));
}

// The row's name goes into the query raw, except the line-break bytes, which are percent-encoded.
// With nothing selected the name is empty. This differs from the main-window meaning query, which
// percent-encodes every byte.
TEST_F(QueryTest, RowLookupSendsTheRawNameOfTheSelectedRow) {
    struct Case {
        const char* what;
        int selected;
        Text path;
    } cases[] = {
        {"row 2 selected", 1, "/showMeaning.php?name=\xC0\xEE\xCB\xC4"}, // 李四
        {"nothing selected", -1, "/showMeaning.php?name="},
        {"a name holding a line break", 2, "/showMeaning.php?name=a%0D%0Ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting tab 4 beforehand shows that a row lookup leaves return_tab as it was.
        program_state().return_tab = 4;
        windows.open_window(WindowId::ResultWindow);
        auto& list = windows.window(WindowId::ResultWindow).lists["超级列表框1"];
        list.rows = {{"1", gbk_from_utf8("张三")}, {"2", gbk_from_utf8("李四")}, {"3", "a\r\nb"}};
        list.selected = c.selected;
        net = RecordingInternet();
        net.body_chunks = {"meaning"};
        windows.log.clear();
        row_meaning_lookup();
        EXPECT_EQ(net.verb, "GET");
        EXPECT_EQ(net.path, c.path);
        EXPECT_EQ(program_state().meaning_page_list, "meaning");
        EXPECT_EQ(program_state().meaning_page_main, "");
        EXPECT_EQ(program_state().return_tab, 4);
        EXPECT_EQ(program_state().meaning_opened_from, WindowId::ResultWindow);
        EXPECT_EQ(windows.log, (std::vector<std::string>{"open Meaning", "show Meaning", "destroy-request Result"}));
        // The result window's destruction is completed and the meaning window is closed, so the
        // next case starts with neither window open.
        windows.process_pending_events();
        windows.close(WindowId::MeaningWindow);
    }
}
