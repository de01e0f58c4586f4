// Every pinyin letter with its tone mark, as GBK has them, draws in the result list and in the explanation box:
// none is left blank, none is the box a font draws for a character it lacks.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "toolkit/win32/window_services_win32.h"
#include "ui/control_names.h"
#include "win32_test_support.h"

namespace namer {
namespace {

const char* const pinyin_letters[] = {"ā", "á", "ǎ", "à", "ō", "ó", "ǒ", "ò", "ē", "é", "ě", "è", "ī",
                                      "í", "ǐ", "ì", "ū", "ú", "ǔ", "ù", "ǖ", "ǘ", "ǚ", "ǜ", "ü", "ê"};
// A character of the private use area (GBK 0xAAA1): no font has a glyph for it.
const Text no_glyph = "\xAA\xA1";

// The dark pixels of an area of a control: where black text has been drawn on white.
std::vector<bool> ink(HWND control, RECT area) {
    const Pixels pixels = capture(control);
    RECT window;
    GetWindowRect(control, &window);
    POINT origin{0, 0};
    ClientToScreen(control, &origin);
    const int dx = origin.x - window.left, dy = origin.y - window.top;
    std::vector<bool> dark;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF c = pixels.at(x + dx, y + dy);
            dark.push_back(GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128);
        }
    return dark;
}

bool any(const std::vector<bool>& dark) {
    for (bool d : dark)
        if (d)
            return true;
    return false;
}

class PinyinGlyphs : public ::testing::Test {
protected:
    Win32WindowServices toolkit{HandlerTable()};
};

TEST_F(PinyinGlyphs, EveryToneLetterDrawsInTheResultList) {
    toolkit.open_window(WindowId::ResultWindow);
    const ControlName list = control_names::result_list;
    HWND list_view = toolkit.control_handle(WindowId::ResultWindow, list);
    toolkit.insert_column(WindowId::ResultWindow, list, "ID", 100);
    const auto cell_ink = [&](const Text& text) {
        toolkit.set_rows(WindowId::ResultWindow, list,
                         std::make_shared<TableRows>(std::vector<std::vector<Text>>{{text}}));
        RECT cell{};
        cell.left = LVIR_LABEL;
        SendMessageW(list_view, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&cell));
        return ink(list_view, cell);
    };
    ASSERT_FALSE(any(cell_ink(""))) << "an empty cell shows no ink";
    const std::vector<bool> missing = cell_ink(no_glyph);
    for (const char* letter : pinyin_letters) {
        SCOPED_TRACE(letter);
        const std::vector<bool> drawn = cell_ink(gbk_from_utf8(letter));
        EXPECT_TRUE(any(drawn)) << "drawn blank";
        EXPECT_TRUE(drawn != missing) << "drawn as a missing glyph";
    }
}

TEST_F(PinyinGlyphs, EveryToneLetterDrawsInTheExplanationBox) {
    toolkit.open_window(WindowId::MeaningWindow);
    HWND box = toolkit.control_handle(WindowId::MeaningWindow, control_names::meaning_box);
    SetFocus(toolkit.window_handle(WindowId::MeaningWindow)); // no caret in the box
    const auto box_ink = [&](const Text& text) {
        SetWindowTextW(box, L"");
        toolkit.append_to_edit_box(WindowId::MeaningWindow, control_names::meaning_box, text);
        toolkit.scroll_to_start(WindowId::MeaningWindow, control_names::meaning_box);
        SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(-1), 0); // no selection drawn
        RECT area;
        GetClientRect(box, &area);
        return ink(box, area);
    };
    ASSERT_FALSE(any(box_ink(""))) << "an empty box shows no ink";
    const std::vector<bool> missing = box_ink(no_glyph);
    for (const char* letter : pinyin_letters) {
        SCOPED_TRACE(letter);
        const std::vector<bool> drawn = box_ink(gbk_from_utf8(letter));
        EXPECT_TRUE(any(drawn)) << "drawn blank";
        EXPECT_TRUE(drawn != missing) << "drawn as a missing glyph";
    }
}

} // namespace
} // namespace namer
