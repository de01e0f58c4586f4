#include <windows.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "toolkit/win32/toolkit.h"

// Subclassing with the chains kept in this process. comctl32's SetWindowSubclass keeps a window's chain in a window
// property, and under Wine every reading of a property is a round trip to the wineserver, several on each message
// of each subclassed control; a click that opens a window took hundreds of them.
namespace namer {
namespace {

struct Link {
    SUBCLASSPROC proc;
    UINT_PTR id;
    DWORD_PTR data;
    bool removed;
};

struct Chain {
    WNDPROC original = nullptr;
    std::vector<Link> links;            // oldest first: the newest runs first
    std::vector<std::size_t> positions; // for each message being handled (they nest): the links not yet called
    bool gone = false;                  // WM_NCDESTROY has come
};

// The subclassed windows of the program's GUI thread, the only thread that subclasses.
std::unordered_map<HWND, Chain>& chains() {
    static std::unordered_map<HWND, Chain> all;
    return all;
}

// After the last message in progress: removed links go, and a window without links (or gone) gets its own window
// procedure back.
void tidy(HWND hwnd, Chain& chain);

LRESULT CALLBACK chain_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto it = chains().find(hwnd);
    if (it == chains().end())
        return DefWindowProcW(hwnd, message, wparam, lparam);
    it->second.positions.push_back(it->second.links.size());
    if (message == WM_NCDESTROY)
        it->second.gone = true;
    const LRESULT result = next_subclass(hwnd, message, wparam, lparam);
    Chain& chain = chains().at(hwnd); // the map may have grown meanwhile; its elements stay where they are
    chain.positions.pop_back();
    if (chain.positions.empty())
        tidy(hwnd, chain);
    return result;
}

void tidy(HWND hwnd, Chain& chain) {
    std::vector<Link>& links = chain.links;
    links.erase(std::remove_if(links.begin(), links.end(), [](const Link& link) { return link.removed; }), links.end());
    if (!chain.gone && !links.empty())
        return;
    if (!chain.gone && GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(chain_proc))
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain.original));
    chains().erase(hwnd);
}

} // namespace

bool add_subclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data) {
    auto [it, fresh] = chains().try_emplace(hwnd);
    Chain& chain = it->second;
    if (fresh) {
        chain.original =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain_proc)));
        if (!chain.original) {
            chains().erase(it);
            return false;
        }
    }
    for (Link& link : chain.links) {
        if (link.proc == proc && link.id == id && !link.removed) {
            link.data = data; // as comctl32: the same procedure and id take the new data
            return true;
        }
    }
    chain.links.push_back({proc, id, data, false});
    return true;
}

void remove_subclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id) {
    auto it = chains().find(hwnd);
    if (it == chains().end())
        return;
    for (Link& link : it->second.links)
        if (link.proc == proc && link.id == id)
            link.removed = true;
    if (it->second.positions.empty())
        tidy(hwnd, it->second);
}

LRESULT next_subclass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto it = chains().find(hwnd);
    if (it == chains().end() || it->second.positions.empty())
        return DefWindowProcW(hwnd, message, wparam, lparam);
    Chain& chain = it->second;
    while (chain.positions.back() > 0) {
        const Link link = chain.links[--chain.positions.back()]; // a copy: the call may add links
        if (!link.removed)
            return link.proc(hwnd, message, wparam, lparam, link.id, link.data);
    }
    return CallWindowProcW(chain.original, hwnd, message, wparam, lparam);
}

} // namespace namer
