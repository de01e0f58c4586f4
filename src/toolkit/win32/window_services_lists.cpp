/*
 * Reads and fills list views through list view and header messages. The rows are not copied into
 * the control: set_rows keeps a shared ListRows object in the window's list_rows, under the
 * control's index, and gives the control only a row count. on_notify then supplies each cell's
 * text when the list asks for it with LVN_GETDISPINFOW. insert_column records each column's given
 * width in column_widths before scaling it to the window's dpi, and rescale_list_columns compares
 * against those given widths when the dpi changes.
 */
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "platform/win32/wide.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/window_services_win32.h"

// The contents of lists: their columns, the rows the program holds, the selected row.
namespace namer {
namespace {

int list_row_count(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

// The column count comes from the header control. A list without a header counts as having no
// columns, so cell_text returns empty text for it and rescale_list_columns leaves it alone.
int list_column_count(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    return header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

} // namespace

// A column still at its given width scaled for `before` is scaled again from the given width, so
// rounding does not build up over several moves. Any other column is scaled in proportion: a
// column of 150 pixels going from 96 to 144 dpi becomes MulDiv(150, 144, 96) = 225.
void rescale_list_columns(HWND list, const std::vector<int>& given, UINT before, UINT dpi) {
    for (int column = 0; column < list_column_count(list); ++column) {
        const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
        const bool as_given = column < static_cast<int>(given.size()) && width == scaled(given[column], before);
        SendMessageW(list, LVM_SETCOLUMNWIDTH, column,
                     as_given ? scaled(given[column], dpi)
                              : MulDiv(width, static_cast<int>(dpi), static_cast<int>(before)));
    }
}

int Win32WindowServices::first_selected_row(WindowId id, const ControlName& name) {
    HWND list = control_of_kind(id, name, ControlKind::ListView);
    // Searching from -1 with LVNI_SELECTED starts before the first row. The result is -1 when no
    // row is selected, the same as for a missing list.
    return list ? static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)) : -1;
}

Text Win32WindowServices::cell_text(WindowId id, const ControlName& name, int row, int column) {
    HWND list = control_of_kind(id, name, ControlKind::ListView);
    // The row and column are checked against the control's own counts first, and then against the
    // rows held for it.
    if (!list || row < 0 || column < 0 || row >= list_row_count(list) || column >= list_column_count(list))
        return Text();
    const auto window = find(id);
    const auto rows = window->list_rows.find(window->index_of(list));
    if (rows == window->list_rows.end() || row >= rows->second->row_count())
        return Text();
    return rows->second->cell(row, column);
}

void Win32WindowServices::insert_column(WindowId id, const ControlName& name, const Text& title, int width) {
    HWND list = control_of_kind(id, name, ControlKind::ListView);
    if (!list)
        return;
    std::wstring text = wide_from_gbk(title);
    // The new column goes at the end: its index is the current count, and it also serves as its
    // subitem.
    const int index = list_column_count(list);
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    const auto window = find(id);
    // The unscaled width is kept for each list, so that rescaling can tell whether a column still
    // has its given width.
    window->column_widths[window->index_of(list)].push_back(width);
    column.cx = scaled(width, window->dpi);
    column.pszText = text.data();
    column.iSubItem = index;
    SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
}

void Win32WindowServices::set_rows(WindowId id, const ControlName& name, std::shared_ptr<const ListRows> rows) {
    HWND list = control_of_kind(id, name, ControlKind::ListView);
    if (!list)
        return;
    const auto window = find(id);
    // A null rows pointer empties the list.
    const int count = rows ? rows->row_count() : 0;
    window->list_rows[window->index_of(list)] = std::move(rows);
    LVITEMW no_selection{};
    no_selection.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Item -1 applies the state to every row. A state of 0 under this mask clears selection and
    // focus, so no selection survives onto the new data.
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&no_selection));
    SendMessageW(list, LVM_SETITEMCOUNT, count, 0); // one message for any number of rows
}

} // namespace namer
