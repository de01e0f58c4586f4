#pragma once
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace namer::deploy {

// A program a test runs, its standard output and error written to files. The object owns the process: one still
// running when the object goes is killed and reaped.
class ChildProcess {
public:
    // Starts `argv` (argv[0] a path); throws std::runtime_error when it cannot be started.
    ChildProcess(const std::vector<std::string>& argv, const std::string& stdout_path, const std::string& stderr_path);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    void send_signal(int number) const;

    // Its exit status once it has ended (the exit code, or 128 + the signal that ended it), waiting at most
    // `timeout`; nothing while it runs on.
    std::optional<int> wait(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// The whole file, or "" when it cannot be read.
std::string read_file(const std::string& path);

// Whether `path` names an executable file.
bool is_executable(const std::string& path);

// A loopback TCP port nobody listened on a moment ago.
unsigned short free_port();

// A fresh directory under $TMPDIR (or /tmp) that others may enter (nginx's workers run as nobody under root), removed
// with everything in it when the object goes.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace namer::deploy
