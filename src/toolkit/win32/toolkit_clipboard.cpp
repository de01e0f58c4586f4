#include <windows.h>

#include <cstring>
#include <memory>

#include "toolkit/win32/toolkit.h"

namespace namer {
namespace {

// The clipboard, open for the lifetime of the object.
class OpenClipboardGuard {
public:
    explicit OpenClipboardGuard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~OpenClipboardGuard() {
        if (open_)
            CloseClipboard();
    }
    OpenClipboardGuard(const OpenClipboardGuard&) = delete;
    OpenClipboardGuard& operator=(const OpenClipboardGuard&) = delete;
    bool open() const { return open_; }

private:
    bool open_;
};

struct GlobalFreer {
    void operator()(void* memory) const { GlobalFree(memory); }
};
// Global memory that is freed unless the clipboard takes it.
using GlobalMemory = std::unique_ptr<void, GlobalFreer>;

} // namespace

bool put_on_clipboard(HWND owner, const std::wstring& text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!memory)
        return false;
    void* locked = GlobalLock(memory.get());
    if (!locked)
        return false;
    std::memcpy(locked, text.c_str(), bytes);
    GlobalUnlock(memory.get());

    OpenClipboardGuard clipboard(owner);
    if (!clipboard.open() || !EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, memory.get()))
        return false;
    memory.release(); // the clipboard owns it now
    return true;
}

} // namespace namer
