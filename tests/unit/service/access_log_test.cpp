/*
 * Checks the access log. common_log_line formats one request in common log format, and
 * AccessLogWriter takes lines from many threads and writes them to a stdio stream. The writer
 * tests read the stream back from a temporary file. They check that lines arrive whole, in each
 * thread's order, and without waiting for more lines to come.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "service/access_log.h"

namespace namer::service {
namespace {

TEST(CommonLogLine, WritesTheFieldsInCommonLogFormat) {
    LoggedRequest request;
    request.client = "127.0.0.1";
    request.request_line = "POST /showName.php HTTP/1.1";
    request.status = 200;
    request.body_bytes = 2326;
    request.time = std::chrono::system_clock::time_point(std::chrono::seconds(1728568536)); // 2024-10-10 13:55:36 UTC
    EXPECT_EQ(common_log_line(request),
              "127.0.0.1 - - [10/Oct/2024:13:55:36 +0000] \"POST /showName.php HTTP/1.1\" 200 2326");
}

TEST(CommonLogLine, EscapesRawBytesAndWritesDashesForWhatIsMissing) {
    LoggedRequest request;
    // The expected line shows raw bytes above 0x7F, the double quote and the backslash written as
    // lowercase \x escapes. The missing client and body size are written as dashes.
    request.request_line = "GET /showMeaning.php?name=\xD5\xC5\"\\ HTTP/1.1";
    request.status = 408;
    request.time = std::chrono::system_clock::time_point(std::chrono::seconds(951782400)); // 2000-02-29 00:00:00
    EXPECT_EQ(common_log_line(request),
              "- - - [29/Feb/2000:00:00:00 +0000] \"GET /showMeaning.php?name=\\xd5\\xc5\\x22\\x5c HTTP/1.1\" 408 -");
}

// A temporary file, read back without moving the position the writer writes at.
struct TemporaryStream {
    // tmpfile creates an anonymous file, and fclose runs when the stream object is destroyed.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{std::tmpfile(), &std::fclose};

    std::string text() const {
        std::string out;
        char chunk[4096];
        ssize_t got;
        // pread reads at the offset out.size(), starting from zero, and does not move the
        // descriptor's file position, so the writer's appends are undisturbed. The loop stops at
        // end of file or on an error.
        while ((got = ::pread(fileno(file.get()), chunk, sizeof chunk, static_cast<off_t>(out.size()))) > 0)
            out.append(chunk, static_cast<std::size_t>(got));
        return out;
    }
};

TEST(AccessLogWriter, LinesFromManyThreadsArriveWholeAndInTheirOrder) {
    constexpr int threads = 4;
    constexpr int lines_each = 20000;
    TemporaryStream stream;
    ASSERT_TRUE(stream.file);
    {
        AccessLogWriter writer(stream.file.get());
        std::vector<std::thread> writers;
        for (int t = 0; t < threads; ++t)
            writers.emplace_back([&writer, t] {
                for (int i = 0; i < lines_each; ++i)
                    writer.write("thread " + std::to_string(t) + " line " + std::to_string(i));
            });
        for (std::thread& thread : writers)
            thread.join();
    } // the writer writes what is left as it goes

    std::istringstream lines(stream.text());
    // next[t] is the line number expected next from thread t. A line mixed from two writes would
    // fail the two-field parse or the order check, and the final count shows that no line was
    // lost.
    std::vector<int> next(threads, 0);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        int t = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
        ASSERT_TRUE(t >= 0 && t < threads) << line;
        EXPECT_EQ(i, next[static_cast<std::size_t>(t)]++) << line;
        ++count;
    }
    EXPECT_EQ(count, threads * lines_each);
}

TEST(AccessLogWriter, ALineArrivesWithoutMoreToComeWhileTheWriterLives) {
    TemporaryStream stream;
    ASSERT_TRUE(stream.file);
    // Only one line is written and the writer stays alive. With the 10 ms interval the line must
    // still reach the file, which the loop polls every 5 ms for up to 20 seconds.
    AccessLogWriter writer(stream.file.get(), std::chrono::milliseconds(10));
    writer.write("only line");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string text;
    while ((text = stream.text()).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(text, "only line\n");
}

} // namespace
} // namespace namer::service
