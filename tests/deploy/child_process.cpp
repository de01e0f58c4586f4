/*
 * Runs and supervises helper programs for the deploy tests, and supplies the file, port and
 * directory helpers they use. ChildProcess spawns a program with standard input from /dev/null and
 * its output and error sent to truncated files. It polls the child with non-blocking waitpid and
 * caches the exit status in status_ once the child is reaped; the destructor uses that cache to
 * decide whether it must still kill and reap. TemporaryDirectory creates a unique directory and
 * deletes its whole tree when it goes.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace namer::deploy {
namespace {

constexpr auto poll_interval = std::chrono::milliseconds(10);

// Maps a waitpid status to the shell convention: an exit code as it is, a signal as 128 plus its
// number, so SIGKILL (9) gives 137; any other status gives nothing.
std::optional<int> exit_status(int wait_status) {
    if (WIFEXITED(wait_status))
        return WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status))
        return 128 + WTERMSIG(wait_status);
    return std::nullopt;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& stdout_path,
                           const std::string& stderr_path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    // posix_spawn takes argv[0] as a path without searching PATH, and the pointers in arguments
    // borrow from argv, which outlives the call; an empty argv throws std::out_of_range from at().
    const int error = posix_spawn(&pid_, argv.at(0).c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
}

ChildProcess::~ChildProcess() {
    // A cached status means the child is already reaped and its pid may now belong to another
    // process, so it must not be signalled.
    if (status_)
        return;
    ::kill(pid_, SIGKILL);
    int wait_status = 0;
    ::waitpid(pid_, &wait_status, 0);
}

void ChildProcess::send_signal(int number) const {
    ::kill(pid_, number);
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Each pass polls without blocking; a zero timeout still polls once, because the deadline has
    // already passed after the first waitpid.
    while (!status_) {
        int wait_status = 0;
        const pid_t ended = ::waitpid(pid_, &wait_status, WNOHANG);
        if (ended == pid_)
            status_ = exit_status(wait_status);
        else if (std::chrono::steady_clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(poll_interval);
    }
    return status_;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // When the file cannot be opened, streaming its buffer writes nothing, so the result is empty.
    text << in.rdbuf();
    return text.str();
}

bool is_executable(const std::string& path) {
    struct stat info {};
    // S_ISREG is needed because access with X_OK also succeeds on searchable directories.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

unsigned short free_port() {
    boost::asio::io_context io;
    // Binding port 0 lets the system choose a free port; the acceptor closes on return, so another
    // process may take the port before the caller binds it.
    boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

TemporaryDirectory::TemporaryDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/namer-deploy-XXXXXX";
    // mkdtemp replaces the trailing XXXXXX in the buffer in place and creates the directory with
    // mode 0700.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a directory like " + pattern);
    path_ = pattern;
    ::chmod(path_.c_str(), 0755);
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

} // namespace namer::deploy
