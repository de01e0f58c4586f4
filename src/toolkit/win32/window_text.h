#pragma once
#include <windows.h>

#include <string>

namespace namer {

// The text of a window or control as the wide API holds it. Header only, so that the test driver of the end-to-end
// tests reads the program's windows the same way.
inline std::wstring window_text(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

} // namespace namer
