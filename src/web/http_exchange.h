#pragma once
#include <atomic>
#include <vector>

#include "platform/internet.h"
#include "web/request_slots.h"

namespace namer {

// Sent as the session's agent string, so WinInet puts it on the User-Agent line.
extern const char* const default_user_agent;

// A reply body is read up to this many bytes; past it the read stops and the reply holds what was read.
constexpr std::size_t reply_body_limit = 32u * 1024 * 1024;

// Redirects one exchange follows, as browsers do; the exchange ends at the next one as a failed exchange does.
constexpr int redirect_limit = 20;

// The give-up of one exchange, shared by the waiting side and the worker. Raising it never waits: the worker
// reads it before each WinInet call and, once it is raised, only closes what it has opened.
class ExchangeCancel {
public:
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

private:
    std::atomic<bool> cancelled_{false};
};

// The WinInet handles of one exchange, kept by its worker. The worker is the only thread that calls WinInet with
// them, opening, using and closing them, so a handle is never closed under a call nor used after its close; the
// waiting side only raises the ExchangeCancel. Whatever is still open is closed when the object goes, newest
// first, on every way out of the exchange.
class ExchangeHandles {
public:
    ExchangeHandles(InternetApi& api, const ExchangeCancel* cancel) : api_(api), cancel_(cancel) {}
    ~ExchangeHandles();
    ExchangeHandles(const ExchangeHandles&) = delete;
    ExchangeHandles& operator=(const ExchangeHandles&) = delete;

    // False once the exchange is given up: from then on the worker makes no WinInet call but the closing.
    bool live() const { return !cancel_ || !cancel_->cancelled(); }
    // Keeps a freshly opened handle; null stays null.
    InternetHandle adopt(InternetHandle handle);
    // Closes a handle of this exchange now (a handle it does not keep is left alone).
    void close(InternetHandle handle);

private:
    InternetApi& api_;
    const ExchangeCancel* cancel_;
    std::vector<InternetHandle> open_;
};

// One cookie of a Set-Cookie line: the name before the first "=", the data after it (attributes included).
struct SetCookie {
    Text name;
    Text data;
};

// The request header lines of one exchange, each ended by CR LF; no empty line is added.
Text request_header_text(const Text& url, const Text& verb, const Bytes& body);

// Every cookie set in raw response headers, line by line.
std::vector<SetCookie> parse_set_cookie_lines(const Text& raw_headers);

// "http://" + url unless it starts with "http://" or "https://" (exact case).
Text normalise_url(const Text& url);

// Carries out one HTTP request described by the slots and writes the reply into them. Reports no error: a
// failed exchange leaves an empty body. Redirects are followed here, up to redirect_limit, each after a look at
// `cancel`; null when nobody gives the exchange up.
void perform_http_exchange(RequestSlots& slots, InternetApi& api, const ExchangeCancel* cancel = nullptr);

} // namespace namer
