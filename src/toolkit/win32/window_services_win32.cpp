/*
 * Builds, tracks and destroys top-level windows and runs the message loop. Each open window is a
 * LiveWindow held by shared pointer in windows_ under its WindowId. The one registered class sends
 * every message through toolkit_window_proc to the toolkit in the_toolkit, which finds the
 * LiveWindow by handle and passes the message to handle_message. Program handlers run through
 * raise on Created, Clicked, CanBeClosed and WillBeDestroyed, so a caller keeps a shared pointer
 * across raise. destroy_window only marks the window and posts a request. When the last window
 * goes, a quit message ends run_message_loop, which then releases what is left and runs the exit
 * routine.
 */
#include "toolkit/win32/window_services_win32.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/message_pump.h"
#include "platform/win32/wide.h"
#include "toolkit/win32/toolkit.h"

// The windows' lifetime and the message loop: building, activating and destroying windows, the messages they get,
// the loop and the end of the program. What controls hold is in window_services_lists.cpp, _edits.cpp, _tabs.cpp
// and _options.cpp.
namespace namer {

// Declared ahead because the class registration below takes its address.
LRESULT CALLBACK toolkit_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

namespace {

constexpr wchar_t window_class[] = L"NamerWindow";
// The toolkit that receives every window message. The newest constructor sets it, and a destructor
// clears it only while it still points to that toolkit.
Win32WindowServices* the_toolkit = nullptr;

// The program's icon is resource 1; a program without it (a test) gets the system's application icon.
HICON program_icon(int size) {
    // LR_SHARED hands back a shared copy that the system keeps, so loading the icon again for each
    // new window does not add copies.
    HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_SHARED);
    if (!icon)
        icon = LoadImageW(nullptr, MAKEINTRESOURCEW(32512) /* IDI_APPLICATION */, IMAGE_ICON, size, size, LR_SHARED);
    return static_cast<HICON>(icon);
}

// Where a window of these settings opens at `dpi`: centred on the screen, or where the system puts it.
POINT window_position(const WindowSettings& s, UINT dpi) {
    if (!s.centred)
        return {CW_USEDEFAULT, CW_USEDEFAULT};
    // For a window 600 pixels wide after scaling, on a screen 1920 wide, the left edge is (1920 -
    // 600) / 2 = 660.
    return {(GetSystemMetrics(SM_CXSCREEN) - scaled(s.outer_width, dpi)) / 2,
            (GetSystemMetrics(SM_CYSCREEN) - scaled(s.outer_height, dpi)) / 2};
}

bool register_window_class() {
    // The static local runs the registration once, on the first call. Later calls return that
    // first result, a failure included.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = toolkit_window_proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hIcon = program_icon(GetSystemMetrics(SM_CXICON));
        wc.hIconSm = program_icon(GetSystemMetrics(SM_CXSMICON));
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
        // A system colour index plus one stands for that colour's brush, so the window background
        // follows the button face colour.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        wc.lpszClassName = window_class;
        return RegisterClassExW(&wc) != 0;
    }();
    return registered;
}

void initialise_common_controls() {
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX),
                              ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS};
    // Done before any window is built, so the common control classes the controls use are
    // registered.
    InitCommonControlsEx(&init);
}

} // namespace

// ---- LiveWindow

int LiveWindow::index_of(HWND control) const {
    // Controls that could not be created are null in controls, so without this check a null handle
    // would match one of them.
    if (!control)
        return -1;
    auto it = std::find(controls.begin(), controls.end(), control);
    return it == controls.end() ? -1 : static_cast<int>(it - controls.begin());
}

int LiveWindow::index_holding(HWND child) const {
    // Walks up from child to the window itself and returns the first control found. A window
    // created inside a control therefore counts as that control.
    for (HWND h = child; h && h != hwnd; h = GetParent(h))
        if (int i = index_of(h); i >= 0)
            return i;
    return -1;
}

HWND LiveWindow::control(const ControlName& name) const {
    // controls runs parallel to definition->controls. While create_window is still filling it,
    // names later in the list have no handle yet, so they return null.
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (definition->controls[i].name == name)
            return controls[i];
    return nullptr;
}

// ---- the window procedure

LRESULT CALLBACK toolkit_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    Win32WindowServices* toolkit = the_toolkit;
    if (message == WM_NCCREATE) {
        // lpCreateParams is the LiveWindow passed to CreateWindowExW. Its hwnd is set here so that
        // shared(hwnd) finds the window for messages sent before CreateWindowExW returns.
        auto* window = static_cast<LiveWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        if (window)
            window->hwnd = hwnd;
    }
    if (message == WM_NCDESTROY && toolkit) {
        // WM_NCDESTROY is the window's last message: window_gone drops its entry and may end the
        // loop.
        toolkit->window_gone(hwnd);
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    if (toolkit)
        if (std::shared_ptr<LiveWindow> window = toolkit->shared(hwnd)) // kept alive while its message runs
            return toolkit->handle_message(*window, message, wparam, lparam);
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT Win32WindowServices::handle_message(LiveWindow& window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CLOSE:
        // Closing goes through close, so the CanBeClosed handler runs first. Returning 0 keeps
        // DefWindowProc from destroying the window itself.
        close(shared(window.hwnd));
        return 0;
    case WM_SETCURSOR:
        // Controls pass the question up to their window first, so this covers the whole window.
        if (busy_ && LOWORD(lparam) == HTCLIENT) {
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32650))); // IDC_APPSTARTING
            return TRUE;
        }
        break;
    case WM_DPICHANGED:
        // Moved to a display of another scale: the window and its controls are laid out again at that scale.
        rescale(window, LOWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
        return 0;
    case message_append_more:
        // Posted while text is appended to an edit box, with the control's index in wparam.
        append_more(window, static_cast<int>(wparam));
        return 0;
    case message_destroy_request:
        // A request for a window whose mark was cleared meanwhile is ignored.
        if (window.pending)
            destroy_now(shared(window.hwnd));
        return 0;
    case WM_COMMAND:
        // Anything other than a button click from a known control goes on to DefWindowProc.
        if (on_command(window, HIWORD(wparam), reinterpret_cast<HWND>(lparam)))
            return 0;
        break;
    case WM_NOTIFY:
        if (on_notify(window, *reinterpret_cast<NMHDR*>(lparam)))
            return 0;
        break; // column header clicks and the rest: nothing is sorted and no program code runs
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
        if (HBRUSH brush =
                on_control_colour(window, message, reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam)))
            return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_SETFONT:
        // The window keeps its own font, so that WM_GETFONT answers with the font set at creation
        // or on rescaling.
        window.font = reinterpret_cast<HFONT>(wparam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(window.font);
    case WM_ACTIVATE:
        // The high word is nonzero when the window is minimized.
        on_activate(window, LOWORD(wparam) != WA_INACTIVE, HIWORD(wparam) != 0);
        return 0;
    }
    return DefWindowProcW(window.hwnd, message, wparam, lparam);
}

bool Win32WindowServices::on_command(LiveWindow& window, WORD code, HWND control) {
    const int index = window.index_of(control);
    // Only BN_CLICKED from one of this window's controls is taken. A push button runs its Clicked
    // handler, and an option button updates its group.
    if (index < 0 || code != BN_CLICKED)
        return false;
    const ControlDefinition& c = window.control_definition(index);
    if (c.kind == ControlKind::PushButton)
        raise(window, c.name, WindowEvent::Clicked);
    else if (c.kind == ControlKind::OptionButton)
        check_option(window, index);
    return true;
}

bool Win32WindowServices::on_notify(LiveWindow& window, NMHDR& header) {
    const int index = window.index_of(header.hwndFrom);
    // Lists ask for cell text through LVN_GETDISPINFOW. give_cell_text gets null when no rows were
    // ever set for that list.
    if (index >= 0 && header.code == LVN_GETDISPINFOW) {
        auto rows = window.list_rows.find(index);
        give_cell_text(rows == window.list_rows.end() ? nullptr : rows->second.get(),
                       reinterpret_cast<NMLVDISPINFOW&>(header));
        return true;
    }
    if (index >= 0 && window.control_definition(index).kind == ControlKind::TabControl &&
        header.code == TCN_SELCHANGE) {
        // After TCN_SELCHANGE, TCM_GETCURSEL already returns the newly chosen page.
        show_page(window, index, static_cast<int>(SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0)));
        return true;
    }
    return false;
}

HBRUSH Win32WindowServices::on_control_colour(LiveWindow& window, UINT message, HDC dc, HWND control) {
    // Colours are set only for this window's controls and windows inside them. Anything else gets
    // null and falls back to DefWindowProc.
    if (window.index_holding(control) < 0)
        return nullptr;
    SetTextColor(dc, control_text_colour);
    if (message == WM_CTLCOLOREDIT) {
        SetBkColor(dc, edit_background_colour);
        // A stock brush needs no freeing and can be returned on every paint.
        return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    }
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return button_face_brush();
}

void Win32WindowServices::on_activate(LiveWindow& window, bool active, bool minimized) {
    // On deactivation, the focused child is remembered. On activation, it gets the focus back if
    // it is still a visible, enabled child; otherwise the first tab stop gets it. Activation while
    // minimized leaves the focus alone.
    if (!active) {
        HWND focus = GetFocus();
        if (focus && IsChild(window.hwnd, focus))
            window.saved_focus = focus;
    } else if (!minimized) {
        HWND saved = window.saved_focus;
        if (saved && IsWindow(saved) && IsChild(window.hwnd, saved) && IsWindowVisible(saved) && IsWindowEnabled(saved))
            SetFocus(saved);
        else
            focus_first(window);
    }
}

// ---- the toolkit

Win32WindowServices::Win32WindowServices(HandlerTable handlers, std::vector<WindowDefinition> definitions)
    : handlers_(std::move(handlers)), definitions_(std::move(definitions)) {
    // Controls and the class are registered before any window exists, and the toolkit is published
    // so that toolkit_window_proc routes messages here.
    initialise_common_controls();
    register_window_class();
    the_toolkit = this;
    set_message_filter(handle_dialog_key);
}

Win32WindowServices::~Win32WindowServices() {
    // Setting ending_ first stops window_gone from posting a quit while the windows are released.
    ending_ = true;
    release_windows();
    if (the_toolkit != this)
        return; // a newer toolkit has taken over the process
    apply_control_skin(0);
    set_message_filter(nullptr);
    the_toolkit = nullptr;
}

Win32WindowServices* Win32WindowServices::current() {
    return the_toolkit;
}

const WindowDefinition& Win32WindowServices::definition(WindowId id) const {
    for (const WindowDefinition& w : definitions_)
        if (w.id == id)
            return w;
    // Definitions given to the constructor take precedence over those found through
    // window_definition.
    return window_definition(id);
}

std::shared_ptr<LiveWindow> Win32WindowServices::find(WindowId id) const {
    auto it = windows_.find(id);
    // An entry with a null hwnd, from a failed creation or a window being torn down, counts as not
    // open.
    return it != windows_.end() && it->second->hwnd ? it->second : nullptr;
}

std::shared_ptr<LiveWindow> Win32WindowServices::shared(HWND root) const {
    if (!root)
        return nullptr;
    // A linear search over the open windows, run on every message.
    for (const auto& entry : windows_)
        if (entry.second->hwnd == root)
            return entry.second;
    return nullptr;
}

LiveWindow* Win32WindowServices::live_window(HWND root) {
    return shared(root).get();
}

HWND Win32WindowServices::window_handle(WindowId id) const {
    auto window = find(id);
    return window ? window->hwnd : nullptr;
}

HWND Win32WindowServices::control_handle(WindowId id, const ControlName& name) const {
    auto window = find(id);
    return window ? window->control(name) : nullptr;
}

HWND Win32WindowServices::control_of_kind(WindowId id, const ControlName& name, ControlKind kind) const {
    auto window = find(id);
    if (!window)
        return nullptr;
    const ControlDefinition* c = window->definition->find(name);
    return c && c->kind == kind ? window->control(name) : nullptr;
}

void Win32WindowServices::raise(LiveWindow& window, const ControlName& source, WindowEvent event) {
    auto keep = shared(window.hwnd); // the handler may destroy the window
    // An empty handler name means nothing runs for this event.
    const std::string handler = window.definition->handler_for(source, event);
    if (!handler.empty())
        handlers_.run(handler);
}

void Win32WindowServices::focus_first(LiveWindow& window) {
    for (std::size_t i = 0; i < window.controls.size(); ++i) {
        HWND c = window.controls[i];
        // Tried in definition order: the first visible, enabled tab stop gets the focus.
        if (window.control_definition(i).tab_stop && c && IsWindowVisible(c) && IsWindowEnabled(c)) {
            SetFocus(c);
            return;
        }
    }
    SetFocus(window.hwnd); // keys still reach the window, Esc included
}

// ---- windows

bool Win32WindowServices::is_open(WindowId id) {
    return find(id) != nullptr;
}

bool Win32WindowServices::is_destruction_pending(WindowId id) {
    auto window = find(id);
    return window && window->pending;
}

void Win32WindowServices::create_window(const std::shared_ptr<LiveWindow>& window) {
    const WindowSettings& s = window->definition->settings;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | (s.minimize_box ? WS_MINIMIZEBOX : 0) |
                        (s.maximize_box ? WS_MAXIMIZEBOX : 0) | (s.resizable ? WS_THICKFRAME : 0);
    // No owner window, so it has its own taskbar button.
    const DWORD ex_style =
        WS_EX_APPWINDOW | (s.resizable ? 0 : WS_EX_DLGMODALFRAME) | (s.always_on_top ? WS_EX_TOPMOST : 0);
    // The window is created at the system's scale, then corrected below for the display it
    // actually opened on.
    const UINT dpi = system_dpi();
    const POINT at = window_position(s, dpi);
    HWND hwnd = CreateWindowExW(ex_style, window_class, wide_caption(s.caption).c_str(), style, at.x, at.y,
                                scaled(s.outer_width, dpi), scaled(s.outer_height, dpi), nullptr, nullptr,
                                GetModuleHandleW(nullptr), window.get());
    if (!hwnd) {
        // WM_NCCREATE may have set hwnd before the creation failed. Clearing it makes the failure
        // visible to open_window.
        window->hwnd = nullptr;
        return;
    }
    // Built for the system's scale; the display it opened on may have another.
    window->dpi = window_dpi(hwnd);
    if (window->dpi != dpi) {
        const POINT there = window_position(s, window->dpi);
        // For example, built at 96 dpi but opened on a 144 dpi display, the size is recomputed at
        // 144. A window that is not centred keeps the position the system chose, through
        // SWP_NOMOVE.
        SetWindowPos(hwnd, nullptr, there.x, there.y, scaled(s.outer_width, window->dpi),
                     scaled(s.outer_height, window->dpi), SWP_NOZORDER | SWP_NOACTIVATE | (s.centred ? 0 : SWP_NOMOVE));
    }
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(gui_font(window->dpi)), FALSE);
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(program_icon(GetSystemMetrics(SM_CXICON))));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(program_icon(GetSystemMetrics(SM_CXSMICON))));

    const auto& controls = window->definition->controls;
    // Sized to the definition first, so index i matches definition i. A control whose container
    // was not created earlier in this loop gets no parent and stays null.
    window->controls.assign(controls.size(), nullptr);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        HWND parent = controls[i].container.empty() ? hwnd : window->control(controls[i].container);
        if (parent)
            window->controls[i] =
                create_control(controls[i], parent, first_control_id + static_cast<int>(i), window->dpi);
    }
    // Runs only after every control exists, so each tab can show its selected page and hide the
    // controls of its other pages.
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].kind == ControlKind::TabControl && window->controls[i])
            show_page(*window, static_cast<int>(i), controls[i].selected_page);
}

void Win32WindowServices::rescale(LiveWindow& window, UINT dpi, const RECT& suggested) {
    // The old dpi is kept so that rescale_list_columns can recognise columns still at their given
    // width.
    const UINT before = window.dpi;
    window.dpi = dpi;
    SetWindowPos(window.hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    const HFONT font = gui_font(dpi);
    SendMessageW(window.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (std::size_t i = 0; i < window.controls.size(); ++i) {
        HWND control = window.controls[i];
        if (!control)
            continue;
        // Positions come from the definition scaled to the new dpi, not from the current
        // positions, so moving between displays does not drift.
        const ControlRect r = scaled(window.control_definition(i).rect, dpi);
        SetWindowPos(control, nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        if (window.control_definition(i).kind == ControlKind::ListView)
            rescale_list_columns(control, window.column_widths[static_cast<int>(i)], before, dpi);
    }
    RedrawWindow(window.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void Win32WindowServices::open_window(WindowId id) {
    if (auto open = find(id)) {
        // A window already open and not marked for destruction is only restored and brought
        // forward. A marked one is destroyed now with replacing_ raised, so that window_gone does
        // not end the loop while windows_ is briefly empty.
        if (!open->pending) {
            if (IsIconic(open->hwnd))
                ShowWindow(open->hwnd, SW_RESTORE);
            SetForegroundWindow(open->hwnd);
            return;
        }
        ++replacing_;
        destroy_now(open);
        --replacing_;
    }
    auto window = std::make_shared<LiveWindow>();
    window->id = id;
    window->definition = &definition(id);
    // Stored before creation so that messages sent during CreateWindowExW find the window through
    // shared().
    windows_[id] = window;
    create_window(window);
    if (!window->hwnd) {
        // If this was the only window, the loop is ended.
        windows_.erase(id);
        end_loop_if_no_window();
        return;
    }
    raise(*window, "", WindowEvent::Created); // still invisible
    // The Created handler may have had the window destroyed; window_gone then cleared hwnd, and
    // the window is not shown.
    if (!window->hwnd)
        return;
    ShowWindow(window->hwnd, SW_SHOW);
    SetForegroundWindow(window->hwnd);
}

void Win32WindowServices::destroy_window(WindowId id) {
    auto window = find(id);
    if (!window)
        return;
    // The mark makes a queued request count. destroy_now clears the mark, so a second request for
    // the same window does nothing, and open_window on a marked window replaces it at once.
    window->pending = true;
    PostMessageW(window->hwnd, message_destroy_request, 0, 0);
}

void Win32WindowServices::destroy_now(const std::shared_ptr<LiveWindow>& window) {
    HWND hwnd = window ? window->hwnd : nullptr;
    if (!hwnd)
        return;
    // Cleared before the handler runs, so a request still in the queue is ignored.
    window->pending = false;
    if (!window->quiet)
        raise(*window, "", WindowEvent::WillBeDestroyed);
    if (window->hwnd == hwnd) // unless the handler had it destroyed already
        DestroyWindow(hwnd);
}

void Win32WindowServices::close(const std::shared_ptr<LiveWindow>& window) {
    if (!window || !window->hwnd || window->closing)
        return; // a second close while the can-be-closed handler runs (it may wait for a request)
    HWND hwnd = window->hwnd;
    window->closing = true;
    raise(*window, "", WindowEvent::CanBeClosed);
    window->closing = false;
    // The window is destroyed after the handler unless the handler already destroyed it.
    if (window->hwnd == hwnd)
        destroy_now(window);
}

void Win32WindowServices::window_gone(HWND hwnd) {
    for (auto it = windows_.begin(); it != windows_.end(); ++it) {
        if (it->second->hwnd == hwnd) {
            // hwnd and controls are cleared before the entry goes, so shared pointers still held
            // elsewhere see a dead window: find skips it, and destroy_now and close return early.
            it->second->hwnd = nullptr;
            it->second->controls.clear();
            windows_.erase(it);
            break;
        }
    }
    // replacing_ is raised while open_window replaces a window, so the loop is not ended between
    // the old window going and the new one coming.
    if (replacing_ == 0)
        end_loop_if_no_window();
}

void Win32WindowServices::end_loop_if_no_window() {
    if (loop_running_ && !ending_ && windows_.empty()) {
        // quit_posted_ lets the loop tell this quit apart and ignore it if a window was opened
        // before the quit arrived.
        quit_posted_ = true;
        PostQuitMessage(0);
    }
}

void Win32WindowServices::release_windows() {
    std::vector<std::shared_ptr<LiveWindow>> all;
    // The handles are copied first because DestroyWindow reaches window_gone, which erases from
    // windows_ during the walk.
    for (const auto& entry : windows_)
        all.push_back(entry.second);
    for (const auto& window : all) {
        window->quiet = true;
        // quiet and the cleared mark keep a queued destroy request from raising WillBeDestroyed
        // for a window being released.
        window->pending = false;
        if (window->hwnd)
            DestroyWindow(window->hwnd);
    }
    // Drops any entries left, such as ones whose hwnd was already null.
    windows_.clear();
}

void Win32WindowServices::set_exit_routine(std::function<void()> routine) {
    exit_routine_ = std::move(routine);
}

void Win32WindowServices::run_exit_routine() {
    auto routine = std::move(exit_routine_);
    exit_routine_ = nullptr; // unregistered before it runs: it runs once
    if (routine)
        routine();
}

void Win32WindowServices::end_program(int exit_code) {
    ending_ = true;
    release_windows(); // without their will-be-destroyed events
    run_exit_routine();
    apply_control_skin(0);
    set_message_filter(nullptr);
    // ExitProcess does not return, so the message loop is never left normally.
    ExitProcess(static_cast<UINT>(exit_code));
}

void Win32WindowServices::set_busy(bool busy) {
    busy_ = busy;
    // Moving the pointer onto itself makes the window under it ask for its cursor again.
    POINT point;
    if (GetCursorPos(&point))
        SetCursorPos(point.x, point.y);
}

void Win32WindowServices::copy_to_clipboard(const Text& text) {
    // The clipboard owner is the first window in the map's order, or none if no window is open.
    HWND owner = windows_.empty() ? nullptr : windows_.begin()->second->hwnd;
    put_on_clipboard(owner, wide_from_gbk(text));
}

void Win32WindowServices::process_pending_events() {
    pump_pending_messages();
}

void Win32WindowServices::answer_sent_messages() {
    MSG message;
    // PM_QS_SENDMESSAGE with PM_NOREMOVE handles messages sent from other threads and leaves
    // posted messages in the queue.
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

int Win32WindowServices::run_message_loop() {
    loop_running_ = true;
    // With no window open when the loop starts, the quit is posted at once and the loop ends on
    // its first message.
    end_loop_if_no_window();
    int exit_code = 0;
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // GetMessageW returns -1 on an error, and the loop stops without an exit code.
        if (got == -1)
            break;
        if (got == 0) {
            exit_code = static_cast<int>(message.wParam);
            // Posted when the last window went, but a window was opened before the loop saw it: go on.
            if (quit_posted_ && !windows_.empty()) {
                quit_posted_ = false;
                continue;
            }
            break;
        }
        dispatch_message(message);
    }
    loop_running_ = false;
    quit_posted_ = false;
    // ending_ stays set while the windows are released, so no further quit is posted. It is reset
    // afterwards so that the loop can run again.
    ending_ = true;
    release_windows();
    ending_ = false;
    run_exit_routine();
    apply_control_skin(0);
    return exit_code;
}

void Win32WindowServices::set_control_skin(int style) {
    apply_control_skin(style);
}

std::unique_ptr<WindowServices> make_win32_window_services(const HandlerTable& handlers) {
    return std::make_unique<Win32WindowServices>(handlers);
}

} // namespace namer
