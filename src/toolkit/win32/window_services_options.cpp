/*
 * Reports whether an option button is checked. On a click, check_option checks that button and
 * unchecks every other option button with the same container, which leaves one checked per group.
 */
#include <windows.h>

#include <commctrl.h>

#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/window_services_win32.h"

// Option buttons: one checked in each group box.
namespace namer {

bool Win32WindowServices::is_checked(WindowId id, const ControlName& option) {
    HWND button = control_of_kind(id, option, ControlKind::OptionButton);
    return button && SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32WindowServices::check_option(LiveWindow& window, int index) {
    // Groups are matched by container name, so option buttons placed directly on the window, with
    // an empty container, form one group.
    const ControlName& group = window.control_definition(index).container;
    for (std::size_t i = 0; i < window.controls.size(); ++i) {
        const ControlDefinition& c = window.control_definition(i);
        if (c.kind == ControlKind::OptionButton && c.container == group)
            SendMessageW(window.controls[i], BM_SETCHECK, static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED,
                         0);
    }
}

} // namespace namer
