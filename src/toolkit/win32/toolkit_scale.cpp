#include <windows.h>

#include <map>

#include "toolkit/win32/gdi.h"
#include "toolkit/win32/toolkit.h"

// The display scale: the window definitions are in pixels at 96 DPI (100 %) and every window is built, and rebuilt
// when it moves to a display of another scale, at its own.
namespace namer {
namespace {

// GetDpiForWindow and GetDpiForSystem exist from Windows 10 on; earlier systems have one scale for all displays.
template <typename Function> Function user32_function(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

UINT screen_dpi() {
    const int dpi = GetDeviceCaps(gdi::WindowDc(nullptr), LOGPIXELSY);
    return dpi > 0 ? static_cast<UINT>(dpi) : default_dpi;
}

} // namespace

UINT system_dpi() {
    static const auto get_dpi_for_system = user32_function<UINT(WINAPI*)()>("GetDpiForSystem");
    const UINT dpi = get_dpi_for_system ? get_dpi_for_system() : screen_dpi();
    return dpi > 0 ? dpi : default_dpi;
}

UINT window_dpi(HWND hwnd) {
    static const auto get_dpi_for_window = user32_function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    const UINT dpi = get_dpi_for_window && hwnd ? get_dpi_for_window(hwnd) : 0;
    return dpi > 0 ? dpi : system_dpi();
}

ControlRect scaled(const ControlRect& rect, UINT dpi) {
    return {scaled(rect.left, dpi), scaled(rect.top, dpi), scaled(rect.width, dpi), scaled(rect.height, dpi)};
}

HFONT gui_font(UINT dpi) {
    // The system made its default GUI font for its own scale; another scale gets the same font to its measure.
    const UINT system = system_dpi();
    if (dpi == system)
        return default_gui_font();
    static std::map<UINT, gdi::Font> fonts; // deleted when the program ends
    auto it = fonts.find(dpi);
    if (it == fonts.end()) {
        LOGFONTW font{};
        GetObjectW(default_gui_font(), sizeof font, &font);
        font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(system));
        it = fonts.emplace(dpi, CreateFontIndirectW(&font)).first;
    }
    return it->second.get();
}

} // namespace namer
