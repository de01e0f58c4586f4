#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/internet.h"

namespace namer {

// Records every WinInet call with its arguments and answers from a script. Strict about handles as WinInet is
// not: a call with a handle that is not open (never handed out, or closed already) fails the running test, and
// handle values are never handed out twice, so a call on a closed handle cannot pass for one on a new handle.
class RecordingInternet : public InternetApi {
public:
    struct Cookie {
        Text url, name, data;
    };
    // A response that sends the request elsewhere: its status code and its Location.
    struct Redirect {
        std::uint32_t status = 302;
        Text location;
    };

    // The script.
    bool fail_open = false, fail_connect = false, fail_request = false;
    std::vector<Redirect> redirects; // the answers to the first requests, in order; the rest get the page below
    std::uint32_t status = 200;      // the status code of the page
    std::vector<Bytes> body_chunks;  // what successive reads deliver; a read after the last delivers 0
    bool endless_body = false;       // every read delivers a full buffer of 'x'
    Text raw_headers = "HTTP/1.1 200 OK\r\n\r\n";
    bool header_query_fails = false;
    // Runs after each call is recorded, with its name (e.g. to give the exchange up while a call blocks).
    std::function<void(const std::string& call)> during;

    // What was called, one line per call: "open", "connect", "open_request", "send", "status", "location",
    // "read", "query", "close <handle>", "cookie".
    std::vector<std::string> calls;
    Text agent, proxy, proxy_bypass, host, user, password, verb, path, version, headers;
    std::vector<Text> hosts, verbs, paths; // of every connect and every request, in order
    std::uint32_t access_type = 0, open_flags = 0, service = 0, connect_flags = 0, request_flags = 0;
    int port = 0;
    std::uintptr_t context = 1;
    bool sent_body = false;
    Bytes body;
    std::uint32_t query_level = 0, query_length = 0;
    std::vector<std::uint32_t> read_sizes;
    std::vector<Cookie> cookies;

    // Handles are numbered in the order handed out: in a plain exchange session 1, connection 2, request 3.
    static InternetHandle handle(int n) { return reinterpret_cast<InternetHandle>(static_cast<std::uintptr_t>(n)); }
    // The handles handed out and not closed yet.
    const std::set<InternetHandle>& open_handles() const { return open_; }

    InternetHandle open(const Text& agent, std::uint32_t access_type, const Text& proxy, const Text& proxy_bypass,
                        std::uint32_t flags) override;
    InternetHandle connect(InternetHandle session, const Text& host, int port, const Text& user, const Text& password,
                           std::uint32_t service, std::uint32_t flags, std::uintptr_t context) override;
    InternetHandle open_request(InternetHandle connection, const Text& verb, const Text& path, const Text& version,
                                std::uint32_t flags) override;
    bool send_request(InternetHandle request, const Text& headers, const char* optional,
                      std::uint32_t optional_length) override;
    std::uint32_t read_file(InternetHandle request, char* buffer, std::uint32_t size) override;
    bool query_info(InternetHandle request, std::uint32_t info_level, char* buffer, std::uint32_t& length) override;
    void close_handle(InternetHandle handle) override;
    void set_cookie(const Text& url, const Text& name, const Text& data) override;

private:
    void record(const std::string& call);
    void expect_open(InternetHandle handle, const char* call);
    InternetHandle hand_out();
    // The redirect the current request answers with, null for the page.
    const Redirect* current_redirect() const;

    std::set<InternetHandle> open_;
    int handed_out_ = 0;
    int requests_ = 0;
    std::size_t next_chunk_ = 0;
};

} // namespace namer
