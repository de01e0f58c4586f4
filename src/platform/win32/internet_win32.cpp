/*
 * Implements InternetApi on the ANSI WinInet functions. Each method casts the opaque handle to
 * HINTERNET, passes the strings as NUL-terminated pointers, and turns the Windows BOOL and DWORD
 * results into bool and uint32_t. The object keeps no state of its own, so one instance can serve
 * every exchange; make_wininet_api creates it.
 */
#include <windows.h>

#include <wininet.h>

#include "platform/win32/backends.h"

namespace namer {
namespace {

class WinInetApi : public InternetApi {
public:
    InternetHandle open(const Text& agent, std::uint32_t access_type, const Text& proxy, const Text& proxy_bypass,
                        std::uint32_t flags) override {
        // Each string goes over as c_str(), so an empty Text is passed as an empty string, not as
        // a null pointer.
        return InternetOpenA(agent.c_str(), access_type, proxy.c_str(), proxy_bypass.c_str(), flags);
    }

    InternetHandle connect(InternetHandle session, const Text& host, int port, const Text& user, const Text& password,
                           std::uint32_t service, std::uint32_t flags, std::uintptr_t context) override {
        return InternetConnectA(static_cast<HINTERNET>(session), host.c_str(), static_cast<INTERNET_PORT>(port),
                                user.c_str(), password.c_str(), service, flags, context);
    }

    InternetHandle open_request(InternetHandle connection, const Text& verb, const Text& path, const Text& version,
                                std::uint32_t flags) override {
        // Referrer and accept types are null and the context is 0, as the interface states.
        return HttpOpenRequestA(static_cast<HINTERNET>(connection), verb.c_str(), path.c_str(), version.c_str(),
                                nullptr, nullptr, flags, 0);
    }

    bool send_request(InternetHandle request, const Text& headers, const char* optional,
                      std::uint32_t optional_length) override {
        // The header length is given explicitly from size(); the const_cast is needed because
        // HttpSendRequestA takes the body through a non-const pointer.
        return HttpSendRequestA(static_cast<HINTERNET>(request), headers.c_str(), static_cast<DWORD>(headers.size()),
                                const_cast<char*>(optional), optional_length) != FALSE;
    }

    std::uint32_t read_file(InternetHandle request, char* buffer, std::uint32_t size) override {
        DWORD read = 0;
        // A failed read is reported as 0, the same value as the end of the data, so callers stop
        // reading in either case.
        if (!InternetReadFile(static_cast<HINTERNET>(request), buffer, size, &read))
            return 0;
        return read;
    }

    bool query_info(InternetHandle request, std::uint32_t info_level, char* buffer, std::uint32_t& length) override {
        // The length is copied through a DWORD in both directions, so when the buffer is too small
        // the size WinInet asks for reaches the caller's `length`.
        DWORD size = length;
        const BOOL ok = HttpQueryInfoA(static_cast<HINTERNET>(request), info_level, buffer, &size, nullptr);
        length = size;
        return ok != FALSE;
    }

    void close_handle(InternetHandle handle) override { InternetCloseHandle(static_cast<HINTERNET>(handle)); }

    void set_cookie(const Text& url, const Text& name, const Text& data) override {
        InternetSetCookieA(url.c_str(), name.c_str(), data.c_str());
    }
};

} // namespace

std::unique_ptr<InternetApi> make_wininet_api() {
    return std::make_unique<WinInetApi>();
}

} // namespace namer
