/*
 * Launches the program under test and watches it from outside. ProgramProcess starts the
 * executable with its own folder as working directory and keeps only the process handle, held in
 * an OwnedHandle. It finds the program's windows by enumerating every top-level window and keeping
 * the visible ones of class NamerWindow that belong to its process id. wait_until polls a
 * predicate every 20 ms, and wait_for_only_window uses it to wait until exactly one such window
 * shows the wanted caption or the process ends. A process still running when the object is
 * destroyed is terminated.
 */
#include "program_process.h"

#include <utility>

#include "toolkit/win32/window_text.h"

namespace namer::e2e {

// Moving into itself is skipped, because reset would close the very handle that release then
// takes.
OwnedHandle& OwnedHandle::operator=(OwnedHandle&& other) noexcept {
    if (this != &other) {
        reset();
        handle_ = other.release();
    }
    return *this;
}

HANDLE OwnedHandle::release() {
    return std::exchange(handle_, nullptr);
}

// Both null and INVALID_HANDLE_VALUE count as empty, so neither is passed to CloseHandle.
void OwnedHandle::reset() {
    if (handle_ && handle_ != INVALID_HANDLE_VALUE)
        CloseHandle(handle_);
    handle_ = nullptr;
}

// The predicate is asked once more after the deadline, so a condition met during the last 20 ms
// sleep still counts; with a timeout of 0 it is asked twice without sleeping.
bool wait_until(const std::function<bool()>& done, DWORD timeout_ms) {
    const ULONGLONG until = GetTickCount64() + timeout_ms;
    for (;;) {
        if (done())
            return true;
        if (GetTickCount64() >= until)
            return done();
        Sleep(20);
    }
}

// Converts a UTF-8 path. An absolute Unix path such as /tmp/namer.exe becomes Z:\tmp\namer.exe,
// the drive Wine maps to the Unix root by default; any other path is only converted.
std::wstring windows_path(const std::string& path) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), n);
    if (wide.empty() || wide[0] != L'/')
        return wide;
    for (wchar_t& c : wide)
        if (c == L'/')
            c = L'\\';
    return L"Z:" + wide;
}

namespace {

std::wstring folder_of(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

struct WindowSearch {
    DWORD process_id = 0;
    std::vector<HWND> found;
};

// Returns TRUE for every window so all top-level windows are seen. Class names longer than 63
// characters are cut short and so never match.
BOOL CALLBACK collect_window(HWND hwnd, LPARAM lparam) {
    auto* search = reinterpret_cast<WindowSearch*>(lparam);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    if (owner == search->process_id && lstrcmpW(name, L"NamerWindow") == 0 && IsWindowVisible(hwnd))
        search->found.push_back(hwnd);
    return TRUE;
}

} // namespace

// On failure start_error_ keeps GetLastError and process_ stays empty, so running() is false. The
// thread handle is not needed and is closed at once.
ProgramProcess::ProgramProcess(const std::wstring& program) {
    std::wstring command_line = L"\"" + program + L"\"";
    const std::wstring folder = folder_of(program);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
        start_error_ = GetLastError();
        return;
    }
    CloseHandle(info.hThread);
    process_ = OwnedHandle(info.hProcess);
    id_ = info.dwProcessId;
}

ProgramProcess::~ProgramProcess() {
    if (running()) {
        // Exit code 99 differs from the 0 the tests expect after Esc.
        TerminateProcess(process_.get(), 99);
        WaitForSingleObject(process_.get(), 5000);
    }
}

bool ProgramProcess::running() const {
    return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

std::vector<HWND> ProgramProcess::visible_windows() const {
    WindowSearch search{id_, {}};
    EnumWindows(collect_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<std::wstring> ProgramProcess::visible_captions() const {
    std::vector<std::wstring> captions;
    for (HWND hwnd : visible_windows())
        captions.push_back(window_text(hwnd));
    return captions;
}

HWND ProgramProcess::wait_for_only_window(const std::wstring& caption, DWORD timeout_ms) const {
    HWND window = nullptr;
    wait_until(
        [&] {
            const std::vector<HWND> windows = visible_windows();
            // Two visible windows, or one with another caption, give null, so a result window that
            // is still closing does not count.
            window = windows.size() == 1 && window_text(windows[0]) == caption ? windows[0] : nullptr;
            // Stops early once the program has ended, returning null instead of waiting out the
            // timeout.
            return window != nullptr || !running();
        },
        timeout_ms);
    return window;
}

std::optional<DWORD> ProgramProcess::wait_for_exit(DWORD timeout_ms) const {
    // Returns empty both when the timeout passes and when no process was started; the exit code is
    // read only after the handle has signalled.
    if (!process_ || WaitForSingleObject(process_.get(), timeout_ms) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

} // namespace namer::e2e
