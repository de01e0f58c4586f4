#pragma once
#include <windows.h>

#include <commctrl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/win32/window_text.h"
#include "ui/window_definition.h"

// The pieces of the Win32 window toolkit that its files share; nothing outside src/toolkit/win32 and the Windows
// tests includes this.
namespace namer {

// The scale the window definitions are written at: 96 dots per inch, 100 %.
constexpr UINT default_dpi = 96;

// One open window of the program: its definition, its handle and its controls' handles in definition order.
struct LiveWindow {
    WindowId id = WindowId::MainWindow;
    const WindowDefinition* definition = nullptr;
    HWND hwnd = nullptr; // null once the window is destroyed
    std::vector<HWND> controls;
    bool pending = false;       // destruction asked for and not yet carried out
    bool closing = false;       // its can-be-closed handler is running
    bool quiet = false;         // destroyed without its will-be-destroyed event (end of the program)
    HWND saved_focus = nullptr; // the control that had the focus when the window was last deactivated
    HFONT font = nullptr;       // the window's own font (WM_SETFONT)
    UINT dpi = default_dpi;     // the scale it is built at
    // The rows each list shows, by the list's index among the controls; the list asks for its cells' texts.
    std::map<int, std::shared_ptr<const ListRows>> list_rows;
    // The widths each list's columns were given, at 100 %.
    std::map<int, std::vector<int>> column_widths;
    // Text on its way into an edit box (by the box's index), appended a few lines at a time from the message loop.
    struct PendingText {
        std::wstring text;
        std::size_t done = 0; // characters of `text` in the box already
    };
    std::map<int, PendingText> text_to_append;

    // -1 when the handle is not one of the window's controls.
    int index_of(HWND control) const;
    // The control that is `child` or holds it (the header of a list, the edit of a combo box); -1 when none.
    int index_holding(HWND child) const;
    HWND control(const ControlName& name) const;
    const ControlDefinition& control_definition(int index) const { return definition->controls[index]; }
};

// Child controls are numbered from this identifier in definition order.
constexpr int first_control_id = 100;

// Messages of the toolkit.
constexpr UINT message_destroy_request = WM_APP + 1;
constexpr UINT message_append_more = WM_APP + 2; // wParam: the index of the edit box

// The display scale. The window definitions are in pixels at default_dpi (100 %); a window is built at the scale
// of its display and rebuilt when it moves to a display of another.
UINT system_dpi();
// The scale of the display a window is on (the system's when the system cannot tell).
UINT window_dpi(HWND hwnd);
// A length of the definitions at `dpi`.
inline int scaled(int length, UINT dpi) {
    return MulDiv(length, static_cast<int>(dpi), default_dpi);
}
ControlRect scaled(const ControlRect& rect, UINT dpi);
// The default GUI font at `dpi`: the system's own at the system's scale, else the same font made to that measure
// and kept for the rest of the run.
HFONT gui_font(UINT dpi);

// The look shared by every window and control.
HFONT default_gui_font();
HBRUSH button_face_brush();
constexpr COLORREF control_text_colour = RGB(0, 0, 0);
constexpr COLORREF edit_background_colour = RGB(255, 255, 255);

// A caption of the definitions (UTF-8 source text) for the wide API, through its GBK form as every text of the
// windows goes.
std::wstring wide_caption(const std::string& utf8);

// Settings for making one child control.
struct ControlArgs {
    HWND parent = nullptr;
    int id = 0;
    const wchar_t* class_name = nullptr;
    std::wstring caption;
    DWORD style = 0; // besides WS_CHILD
    DWORD ex_style = 0;
    ControlRect rect; // in the parent's client area
};
HWND create_child(const ControlArgs& args);

// Makes the control of a definition inside `parent` at the scale `dpi`, with the settings of its kind, its caption,
// initial state and the default GUI font. Null when the system refuses.
HWND create_control(const ControlDefinition& definition, HWND parent, int id, UINT dpi);

// Subclassing as comctl32 has it (the newest procedure runs first and hands on with next_subclass), with the
// chains kept in this process instead of window properties, which under Wine cost a round trip to the wineserver
// on every message. A window's chain ends with the window. For the GUI thread's windows only.
bool add_subclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data);

// The ids the toolkit adds its own subclass procedures with, one per procedure.
enum SubclassId : UINT_PTR {
    forwarding_subclass = 1, // a container hands its controls' messages to the window (forward_to_window)
    hyperlink_subclass = 2,  // make_hyperlink
    list_subclass = 3,       // watch_list_double_clicks
    skin_subclass = 10,      // apply_control_skin
};
void remove_subclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id);
LRESULT next_subclass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// Makes a container (group box or tab control) hand the notifications and colour requests of the program's controls
// inside it to the top-level window.
void forward_to_window(HWND container);

// Hyperlinks: a static control drawn as a link that follows its target when pressed.
void make_hyperlink(HWND label, const LinkTarget& target);
// The colour the link's text has now: normal, under the mouse pointer, or followed.
COLORREF hyperlink_text_colour(HWND link);

// Lists: every double-click in the row area raises the list's double-clicked event.
void watch_list_double_clicks(HWND list);
// A list's columns at another scale: a column keeps the width it was given (at 100 %, `given`) at the new scale;
// one the user has resized keeps its share.
void rescale_list_columns(HWND list, const std::vector<int>& given, UINT before, UINT dpi);
// The text of a cell the list asks for (LVN_GETDISPINFO) from the rows it shows, cut to the list's buffer.
void give_cell_text(const ListRows* rows, NMLVDISPINFOW& request);

// Puts a text on the clipboard as CF_UNICODETEXT, with `owner` owning the clipboard meanwhile; false when the
// clipboard could not be had.
bool put_on_clipboard(HWND owner, const std::wstring& text);

// The dialog keys of the program's windows (Esc, Tab, Ctrl+Tab, Enter, arrows in option groups, Ctrl+C in a list);
// true when the message was taken.
bool handle_dialog_key(MSG& message);

// Restyling of the thread's standard controls; see WindowServices::set_control_skin.
void apply_control_skin(int style);
// The frame colour in force, or CLR_INVALID when no restyling is.
COLORREF control_skin_colour();

} // namespace namer
