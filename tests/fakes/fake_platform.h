#pragma once
#include "fake_tasks.h"
#include "fake_windows.h"
#include "platform/platform.h"
#include "recording_internet.h"
#include "recording_shell.h"

namespace namer {

// A fake of every platform interface, installed as the platform for the lifetime of the object (the platform
// before it is back afterwards): the in-memory windows, tasks whose pumping processes the windows' pending events
// as the real pump does, a recording internet and a recording shell. Test fixtures derive from it.
struct FakePlatform {
    FakeWindows windows;
    FakeTasks tasks;
    RecordingInternet net;
    RecordingShell shell;
    PlatformScope scope{Platform{&net, &tasks, &windows, &shell}};

    FakePlatform() { tasks.windows = &windows; }
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;
};

} // namespace namer
