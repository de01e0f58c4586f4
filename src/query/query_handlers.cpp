/*
 * The click handlers of the MainWindow's query buttons and of the ResultWindow's list. A query or
 * row lookup marks itself outstanding for its whole run, sends its request and waits for the
 * reply. If its window is still open, it stores the reply's bytes and text in ProgramState, opens
 * the next window and destroys the one it started from. The stored text is what the next window
 * reads, so the store must come before open_window.
 */
#include "query/query_handlers.h"

#include "platform/platform.h"
#include "protocol/naming_protocol.h"
#include "query/percent_encode.h"
#include "query/service_address.h"
#include "ui/control_names.h"

namespace namer {
namespace {

// Marks a request as outstanding, with the busy cursor, for the lifetime of the object.
class OutstandingRequest {
public:
    // The constructor and destructor pair up, so request_outstanding is cleared and the busy
    // cursor removed on every return path of the handlers below, the early ones included.
    OutstandingRequest() {
        program_state().request_outstanding = true;
        platform().windows->set_busy(true);
    }
    ~OutstandingRequest() {
        program_state().request_outstanding = false;
        platform().windows->set_busy(false);
    }
    OutstandingRequest(const OutstandingRequest&) = delete;
    OutstandingRequest& operator=(const OutstandingRequest&) = delete;
};

// The window a handler started from is still the current one: open and not on its way out.
bool still_current(WindowId window) {
    WindowServices& windows = *platform().windows;
    return windows.is_open(window) && !windows.is_destruction_pending(window);
}

} // namespace

void run_query(QueryMode mode) {
    ProgramState& state = program_state();
    // compose_request runs percent_encode, which answers pending window events, so a second button
    // click can arrive inside this call; the flag makes that click return at once.
    if (state.request_outstanding)
        return;
    OutstandingRequest outstanding;
    const WebRequest request = compose_request(mode);
    if (!still_current(WindowId::MainWindow))
        return; // closed while the name was being encoded
    const Bytes reply = web_access(request);
    if (!still_current(WindowId::MainWindow))
        return; // the user went elsewhere during the wait: the late reply opens nothing

    // The bytes are kept in ProgramState and the page text is made from that stored copy.
    state.main_reply_bytes = reply;
    const QueryModeInfo& info = query_mode_info(mode);
    if (mode == QueryMode::Meaning) {
        state.meaning_page_main = text_from_bytes(state.main_reply_bytes);
        state.meaning_opened_from = WindowId::MainWindow;
    } else {
        state.result_page = text_from_bytes(state.main_reply_bytes);
    }
    WindowServices& windows = *platform().windows;
    windows.open_window(info.next_window);
    windows.destroy_window(WindowId::MainWindow);
    // QueryMode values are the MainWindow's tab page indices, so this records which tab the query
    // came from.
    state.return_tab = static_cast<int>(mode);
}

void query_free_naming() {
    run_query(QueryMode::FreeNaming);
}
void query_reduplicated() {
    run_query(QueryMode::Reduplicated);
}
void query_five_elements() {
    run_query(QueryMode::FiveElements);
}
void query_nickname() {
    run_query(QueryMode::Nickname);
}
void query_novel_names() {
    run_query(QueryMode::NovelNames);
}
void query_meaning() {
    run_query(QueryMode::Meaning);
}

void row_meaning_lookup() {
    ProgramState& state = program_state();
    if (state.request_outstanding)
        return;
    OutstandingRequest outstanding;
    WindowServices& windows = *platform().windows;
    const int row = windows.first_selected_row(WindowId::ResultWindow, control_names::result_list);
    const Text name = windows.cell_text(WindowId::ResultWindow, control_names::result_list, row, 1);
    WebRequest request;
    // The name is escaped with escape_request_target, which answers no window events. The only
    // point where the window can go away is the wait for the reply, checked once after it.
    request.url = service_base + protocol::meaning_target(escape_request_target(name));
    const Bytes reply = web_access(request);
    if (!still_current(WindowId::ResultWindow))
        return;

    state.list_reply_bytes = reply;
    state.meaning_page_list = text_from_bytes(state.list_reply_bytes);
    // Recorded so that closing the MeaningWindow leads back to the ResultWindow, even when the
    // reply was empty.
    state.meaning_opened_from = WindowId::ResultWindow;
    windows.open_window(WindowId::MeaningWindow);
    windows.destroy_window(WindowId::ResultWindow);
}

void copy_selected_name() {
    WindowServices& windows = *platform().windows;
    const int row = windows.first_selected_row(WindowId::ResultWindow, control_names::result_list);
    // first_selected_row gives a negative row when nothing is selected.
    if (row >= 0)
        windows.copy_to_clipboard(windows.cell_text(WindowId::ResultWindow, control_names::result_list, row, 1));
}

} // namespace namer
