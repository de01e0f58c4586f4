/*
 * Stands in for the internet layer: it keeps each call's arguments in public fields, logs each
 * call's name in calls, and answers from canned data. Handles are numbered in the order they are
 * handed out. A handle is open until it is closed, and any call on a handle that is not open adds
 * a non-fatal test failure. Each successfully opened request takes the next entry of redirects, if
 * there is one, which decides the status, location and empty body that request reports.
 */
#include "recording_internet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace namer {

void RecordingInternet::record(const std::string& call) {
    calls.push_back(call);
    // during runs after the name is appended, so it can act on a call while it is in progress and
    // see it at the end of calls.
    if (during)
        during(call);
}

void RecordingInternet::expect_open(InternetHandle h, const char* call) {
    if (!open_.count(h))
        ADD_FAILURE() << call << " with handle " << reinterpret_cast<std::uintptr_t>(h)
                      << ", which is not open (closed already, or never handed out)";
}

InternetHandle RecordingInternet::hand_out() {
    // The counter only grows, so a closed handle's value is never handed out again, and a stale
    // handle is reported rather than matching a new one.
    const InternetHandle h = handle(++handed_out_);
    open_.insert(h);
    return h;
}

const RecordingInternet::Redirect* RecordingInternet::current_redirect() const {
    // requests_ counts requests opened so far: the third request uses redirects[2], or gets no
    // redirect when fewer than 3 are listed. When no request is open, the requests_ > 0 test stops
    // the index, which wrapped around, from being used.
    const std::size_t index = static_cast<std::size_t>(requests_) - 1;
    return requests_ > 0 && index < redirects.size() ? &redirects[index] : nullptr;
}

InternetHandle RecordingInternet::open(const Text& a, std::uint32_t type, const Text& p, const Text& bypass,
                                       std::uint32_t flags) {
    agent = a;
    access_type = type;
    proxy = p;
    proxy_bypass = bypass;
    open_flags = flags;
    // A failing open hands out no handle but is still recorded.
    const InternetHandle h = fail_open ? nullptr : hand_out();
    record("open");
    return h;
}

InternetHandle RecordingInternet::connect(InternetHandle session, const Text& h, int p, const Text& u, const Text& pw,
                                          std::uint32_t s, std::uint32_t flags, std::uintptr_t ctx) {
    expect_open(session, "connect");
    host = h;
    // hosts and paths grow with each call, so a test can follow a chain of redirects; host and
    // path keep only the last.
    hosts.push_back(h);
    port = p;
    user = u;
    password = pw;
    service = s;
    connect_flags = flags;
    context = ctx;
    const InternetHandle connection = fail_connect ? nullptr : hand_out();
    record("connect");
    return connection;
}

InternetHandle RecordingInternet::open_request(InternetHandle connection, const Text& v, const Text& p, const Text& ver,
                                               std::uint32_t flags) {
    expect_open(connection, "open_request");
    verb = v;
    verbs.push_back(v);
    path = p;
    paths.push_back(p);
    version = ver;
    request_flags = flags;
    InternetHandle request = nullptr;
    // A request that fails to open does not count, so it does not use up a redirect entry.
    if (!fail_request) {
        request = hand_out();
        ++requests_;
    }
    record("open_request");
    return request;
}

bool RecordingInternet::send_request(InternetHandle request, const Text& h, const char* optional,
                                     std::uint32_t optional_length) {
    expect_open(request, "send");
    headers = h;
    sent_body = optional != nullptr;
    // sent_body tells a null body apart from an empty one.
    body = optional ? Bytes(optional, optional_length) : Bytes();
    record("send");
    return true;
}

std::uint32_t RecordingInternet::read_file(InternetHandle request, char* buffer, std::uint32_t size) {
    expect_open(request, "read");
    read_sizes.push_back(size);
    record("read");
    // A redirected request has an empty body.
    if (current_redirect())
        return 0;
    if (endless_body) {
        std::memset(buffer, 'x', size);
        return size;
    }
    if (next_chunk_ >= body_chunks.size())
        return 0;
    const Bytes& chunk = body_chunks[next_chunk_++];
    // One chunk is given per read. A chunk larger than the buffer is cut, and its remainder is not
    // given later: a 10-byte chunk read with size 4 gives 4 bytes, and the next read starts at the
    // next chunk.
    const std::uint32_t n = std::min<std::uint32_t>(size, static_cast<std::uint32_t>(chunk.size()));
    std::memcpy(buffer, chunk.data(), n);
    return n;
}

bool RecordingInternet::query_info(InternetHandle request, std::uint32_t level, char* buffer, std::uint32_t& length) {
    expect_open(request, "query");
    const Redirect* redirect = current_redirect();
    if (level == (wininet::query_status_code | wininet::query_flag_number)) {
        record("status");
        const std::uint32_t code = redirect ? redirect->status : status;
        if (length < sizeof code)
            return false;
        std::memcpy(buffer, &code, sizeof code);
        length = sizeof code;
        return true;
    }
    if (level == wininet::query_location) {
        record("location");
        if (!redirect)
            return false;
        // When the buffer is too small, length is set to the size needed, terminator included, and
        // the call fails. On success length leaves the terminator out, so a 5-character location
        // needs 6 bytes and reports 5.
        if (redirect->location.size() + 1 > length) {
            length = static_cast<std::uint32_t>(redirect->location.size() + 1);
            return false;
        }
        std::memcpy(buffer, redirect->location.c_str(), redirect->location.size() + 1);
        length = static_cast<std::uint32_t>(redirect->location.size());
        return true;
    }
    record("query");
    query_level = level;
    query_length = length;
    // On failure length is left unchanged, unlike the location case.
    if (header_query_fails || raw_headers.size() + 1 > length)
        return false;
    std::memcpy(buffer, raw_headers.c_str(), raw_headers.size() + 1);
    length = static_cast<std::uint32_t>(raw_headers.size());
    return true;
}

void RecordingInternet::close_handle(InternetHandle h) {
    // Closing a handle twice, or closing one that was never handed out, is reported.
    expect_open(h, "close");
    open_.erase(h);
    record("close " + std::to_string(reinterpret_cast<std::uintptr_t>(h)));
}

void RecordingInternet::set_cookie(const Text& url, const Text& name, const Text& data) {
    cookies.push_back({url, name, data});
    record("cookie");
}

} // namespace namer
