#pragma once
#include <windows.h>

// Guards of GDI handles: each gives back what it made, got or selected when it goes, on every way out. Header only,
// so that the Windows tests use them too.
namespace namer::gdi {

// An object made by a Create* function (brush, pen, font, bitmap), deleted with the guard.
template <typename Handle> class Object {
public:
    explicit Object(Handle handle) : handle_(handle) {}
    ~Object() {
        if (handle_)
            DeleteObject(handle_);
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    operator Handle() const { return handle_; }
    Handle get() const { return handle_; }

private:
    Handle handle_;
};

using Font = Object<HFONT>;
using Bitmap = Object<HBITMAP>;

class Brush : public Object<HBRUSH> {
public:
    explicit Brush(COLORREF colour) : Object(CreateSolidBrush(colour)) {}
};

class Pen : public Object<HPEN> {
public:
    explicit Pen(COLORREF colour, int width = 1) : Object(CreatePen(PS_SOLID, width, colour)) {}
};

// An object selected into a device context; the one it replaced is selected back with the guard.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, old_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// The device context of a window's client area, of the whole window with its frame, or of the screen for a null
// window; released with the guard.
class WindowDc {
public:
    explicit WindowDc(HWND hwnd, bool whole_window = false)
        : hwnd_(hwnd), dc_(whole_window ? GetWindowDC(hwnd) : GetDC(hwnd)) {}
    ~WindowDc() {
        if (dc_)
            ReleaseDC(hwnd_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    operator HDC() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// A device context in memory, compatible with `like`; deleted with the guard.
class MemoryDc {
public:
    explicit MemoryDc(HDC like) : dc_(CreateCompatibleDC(like)) {}
    ~MemoryDc() {
        if (dc_)
            DeleteDC(dc_);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    operator HDC() const { return dc_; }

private:
    HDC dc_;
};

// BeginPaint for the lifetime of the guard, EndPaint when it goes.
class Painting {
public:
    explicit Painting(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &paint_)) {}
    ~Painting() { EndPaint(hwnd_, &paint_); }
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;
    operator HDC() const { return dc_; }

private:
    HWND hwnd_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

} // namespace namer::gdi
