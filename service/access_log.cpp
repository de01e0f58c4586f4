/*
 * Formats requests as Common Log Format lines and writes such lines to a stream from a background
 * thread. Serving threads call write, which appends to a shared pending buffer under the mutex. It
 * wakes the thread for the first line or for a full batch. run swaps the buffer out, writes and
 * flushes it outside the lock, and wakes any writers held back by the size cap. The destructor
 * sets the end flag and joins the thread, by which time run has written whatever was left.
 */
#include "service/access_log.h"

#include <ctime>

namespace namer::service {
namespace {

// Lines are written once this many bytes wait, without waiting out the delay; writers wait once 16 times as many do.
constexpr std::size_t batch_bytes = 64 * 1024;
// Once this much is pending, write blocks until run takes the buffer.
constexpr std::size_t most_pending_bytes = 16 * batch_bytes;

constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Two zero-padded decimal digits of a value from 0 to 99: 7 gives "07".
std::string two_digits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// The time in UTC, "10/Oct/2024:13:55:36 +0000".
std::string log_time(std::chrono::system_clock::time_point time) {
    // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm), so no time zone state is touched.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    // Division truncates toward zero, so a time before 1970 leaves a negative remainder. One
    // second before the epoch gives days 0 and rest -1, which is corrected to day -1 at 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Shifting by 719468 days counts from a day 1 March, so years begin in March and the leap day
    // falls at a year's end. For 1970-01-01, days becomes 719468, era 4, day_of_era 135080,
    // year_of_era 369, day_of_year 306 and month_index 10. That gives day 1, month 1 and year 369
    // + 1600 + 1 = 1970.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long day_of_era = days - era * 146097;
    const long long year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const long long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const long long month_index = (5 * day_of_year + 2) / 153;
    const int day = static_cast<int>(day_of_year - (153 * month_index + 2) / 5 + 1);
    // month_index 0 is March; indexes 10 and 11 are January and February.
    const int month = static_cast<int>(month_index < 10 ? month_index + 3 : month_index - 9);
    // January and February belong to the civil year after the March-based year they were counted
    // in.
    const long long year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
    const int hour = static_cast<int>(rest / 3600);
    const int minute = static_cast<int>(rest / 60 % 60);
    const int second = static_cast<int>(rest % 60);
    return two_digits(day) + "/" + months[month - 1] + "/" + std::to_string(year) + ":" + two_digits(hour) + ":" +
           two_digits(minute) + ":" + two_digits(second) + " +0000";
}

std::string escaped(std::string_view text) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes, DEL and every byte from 0x80 up become \xHH in lowercase hex. So do the
        // quote and backslash, which would otherwise end or muddle the quoted field: a quote
        // becomes \x22.
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string common_log_line(const LoggedRequest& request) {
    // An empty client and a zero body size are both written as "-".
    std::string line = request.client.empty() ? "-" : request.client;
    line += " - - [" + log_time(request.time) + "] \"" + escaped(request.request_line) + "\" ";
    line += std::to_string(request.status) + " ";
    line += request.body_bytes ? std::to_string(request.body_bytes) : "-";
    return line;
}

// thread_ is the last member declared, so the mutex, condition variables, buffer and flag are all
// built before run starts using them.
AccessLogWriter::AccessLogWriter(std::FILE* out, std::chrono::milliseconds delay)
    : out_(out), delay_(delay), thread_([this] { run(); }) {}

// ending_ is set under the mutex, so run cannot miss it between testing its predicate and waiting.
// join returns only after run has written what was pending.
AccessLogWriter::~AccessLogWriter() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    gathered_.notify_one();
    thread_.join();
}

void AccessLogWriter::write(std::string_view line) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Blocks while 16 batches are pending. run's notify_all, sent after it takes the buffer, lets
    // the caller continue.
    written_.wait(lock, [this] { return pending_.size() < most_pending_bytes; });
    const bool first = pending_.empty();
    pending_.append(line.data(), line.size());
    pending_ += '\n';
    // The writer sleeps while nothing waits and then for the delay; it is woken for the first line and a full batch.
    if (first || pending_.size() >= batch_bytes) {
        // Unlocking before the notify lets the woken thread take the mutex at once.
        lock.unlock();
        gathered_.notify_one();
    }
}

void AccessLogWriter::run() {
    std::string writing;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // The first wait sleeps while nothing is pending. The second lets lines gather for up to
        // delay_, ending early on a full batch or on ending_, so ending skips the delay.
        gathered_.wait(lock, [this] { return ending_ || !pending_.empty(); });
        gathered_.wait_for(lock, delay_, [this] { return ending_ || pending_.size() >= batch_bytes; });
        // Returns only once ending_ is set and the buffer is empty, so lines added before the
        // destructor ran get one more pass.
        if (pending_.empty() && ending_)
            return;
        // The swap takes every pending line in one step under the lock. Lines therefore go out
        // whole and in order, and the slow stream calls run with the lock released.
        writing.swap(pending_);
        lock.unlock();
        written_.notify_all();
        std::fwrite(writing.data(), 1, writing.size(), out_);
        std::fflush(out_);
        writing.clear();
        lock.lock();
    }
}

} // namespace namer::service
