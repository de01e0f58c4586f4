#include "web/http_exchange.h"

#include <algorithm>
#include <cstring>

#include "web/url_parts.h"

namespace namer {

const char* const default_user_agent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727; "
                                       ".NET CLR 3.0.04506.648; .NET CLR 3.5.21022)";

namespace {

constexpr std::uint32_t read_chunk = 1024;
constexpr std::uint32_t raw_header_buffer = 2048;
// A Location longer than this is not followed.
constexpr std::uint32_t location_limit = 64 * 1024;
// Plain characters, not std::string objects: an abandoned worker may still read them while the process ends.
constexpr char set_cookie_prefix[] = "Set-Cookie: ";
constexpr std::size_t set_cookie_prefix_length = sizeof set_cookie_prefix - 1;

const char* const accept_line = "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, "
                                "application/x-shockwave-flash, application/vnd.ms-excel, "
                                "application/vnd.ms-powerpoint, application/msword, */*";

void add_header_line(Text& headers, const Text& field, const Text& line) {
    if (find_text_ignore_case(headers, field) < 0)
        headers += line + "\r\n";
}

bool is_secure(const Text& url) {
    return find_text(ascii_lower(url), "https://") > 0;
}

// One request of an exchange: the first, or one a redirect leads to.
struct Hop {
    Text url;
    Text verb;
    Bytes body;
};

// Where a request goes, from its URL.
struct Target {
    bool secure = false;
    Text host;
    Text path;
    int port = 0;
};

Target target_of(const Text& url) {
    const bool secure = is_secure(url);
    return Target{secure, host_from_url(url), path_from_url(url), secure ? 443 : port_from_url(url)};
}

// WinInet does not follow redirects itself: the exchange follows them, so that it can count them and stop when
// it is given up.
std::uint32_t request_flags(bool secure) {
    return wininet::flag_no_auto_redirect |
           (secure ? wininet::flag_secure
                   : wininet::flag_reload | wininet::flag_need_file | wininet::flag_ignore_redirect_to_https);
}

bool is_redirect(std::uint32_t status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The request a redirect leads to. A 303, and a 301 or 302 after anything but GET and HEAD, become a GET without
// a body, as browsers have it; a 307 or 308 repeats the request at the new place.
Hop next_hop(const Hop& hop, std::uint32_t status, const Text& location) {
    Hop next{resolve_location(hop.url, location), hop.verb, hop.body};
    if (status == 303 || ((status == 301 || status == 302) && hop.verb != "GET" && hop.verb != "HEAD")) {
        next.verb = "GET";
        next.body.clear();
    }
    return next;
}

// What one exchange brought back; `ok` is false when it failed or was given up.
struct Reply {
    bool ok = false;
    Bytes body;
    Text raw_headers;
};

// The exchange on the worker: every WinInet call is made only while the exchange is live, and the handles are
// closed when it returns, whichever way.
class Exchange {
public:
    Exchange(InternetApi& api, const ExchangeCancel* cancel) : api_(api), handles_(api, cancel) {}

    Reply run(Hop hop, const Text& referer) {
        if (handles_.live())
            session_ = handles_.adopt(api_.open(default_user_agent, wininet::open_type_direct, "", "", 0));
        if (!session_)
            return Reply();
        for (int redirects = 0;; ++redirects) {
            const InternetHandle request = send(hop, referer);
            if (!request)
                return Reply();
            const std::uint32_t status = status_code(request);
            const Text location = is_redirect(status) ? location_of(request) : Text();
            if (location.empty())
                return receive(request);
            if (redirects == redirect_limit)
                return Reply(); // a redirect too many: the exchange fails
            hop = next_hop(hop, status, location);
            handles_.close(request);
        }
    }

private:
    // Opens the request of one hop (on a connection to its host, reused while the host stays) and sends it.
    InternetHandle send(const Hop& hop, const Text& referer) {
        const Target target = target_of(hop.url);
        if (!connection_ || target.host != connected_host_ || target.port != connected_port_) {
            handles_.close(connection_);
            connection_ = nullptr;
            if (handles_.live())
                connection_ = handles_.adopt(
                    api_.connect(session_, target.host, target.port, "", "", wininet::service_http, 0, 0));
            connected_host_ = target.host;
            connected_port_ = target.port;
        }
        if (!connection_ || !handles_.live())
            return nullptr;
        const InternetHandle request = handles_.adopt(
            api_.open_request(connection_, hop.verb, target.path, "HTTP/1.1", request_flags(target.secure)));
        if (!request || !handles_.live())
            return request;
        const Text headers = request_header_text(referer, hop.verb, hop.body);
        if (hop.verb == "GET")
            api_.send_request(request, headers, nullptr, 0);
        else if (hop.verb == "POST")
            api_.send_request(request, headers, hop.body.data(), static_cast<std::uint32_t>(hop.body.size()));
        return request;
    }

    // The status code of the response, 0 when WinInet cannot tell.
    std::uint32_t status_code(InternetHandle request) {
        char number[sizeof(std::uint32_t)] = {};
        std::uint32_t length = sizeof number;
        if (!handles_.live() ||
            !api_.query_info(request, wininet::query_status_code | wininet::query_flag_number, number, length))
            return 0;
        std::uint32_t status = 0;
        std::memcpy(&status, number, sizeof status);
        return status;
    }

    // The Location of a redirect, empty when it has none (or one too long to follow).
    Text location_of(InternetHandle request) {
        std::uint32_t length = raw_header_buffer;
        for (int attempt = 0; attempt < 2 && handles_.live(); ++attempt) {
            Text buffer(static_cast<std::size_t>(length) + 1, '\0');
            if (api_.query_info(request, wininet::query_location, buffer.data(), length))
                return text_from_bytes(buffer);
            if (length + 1 <= buffer.size() || length > location_limit)
                return Text(); // no Location, or one not worth following
        }
        return Text();
    }

    Reply receive(InternetHandle request) {
        Reply reply;
        reply.body = read_body(request);
        reply.raw_headers = raw_response_headers(request);
        reply.ok = handles_.live();
        return reply;
    }

    Bytes read_body(InternetHandle request) {
        Bytes body;
        char buffer[read_chunk];
        while (body.size() < reply_body_limit && handles_.live()) {
            const std::uint32_t count = api_.read_file(request, buffer, read_chunk);
            if (count == 0)
                break;
            body.append(buffer, std::min<std::size_t>({count, read_chunk, reply_body_limit - body.size()}));
        }
        return body;
    }

    Text raw_response_headers(InternetHandle request) {
        Text buffer(raw_header_buffer, ' ');
        buffer.push_back('\0');
        std::uint32_t length = raw_header_buffer;
        if (!handles_.live() || !api_.query_info(request, wininet::query_raw_headers_crlf, buffer.data(), length))
            return Text(raw_header_buffer, ' ');
        return text_from_bytes(buffer);
    }

    InternetApi& api_;
    ExchangeHandles handles_;
    InternetHandle session_ = nullptr;
    InternetHandle connection_ = nullptr;
    Text connected_host_;
    int connected_port_ = 0;
};

} // namespace

ExchangeHandles::~ExchangeHandles() {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        api_.close_handle(*it);
}

InternetHandle ExchangeHandles::adopt(InternetHandle handle) {
    if (handle)
        open_.push_back(handle);
    return handle;
}

void ExchangeHandles::close(InternetHandle handle) {
    auto it = std::find(open_.begin(), open_.end(), handle);
    if (handle == nullptr || it == open_.end())
        return;
    open_.erase(it);
    api_.close_handle(handle);
}

Text normalise_url(const Text& url) {
    if (url.compare(0, 7, "http://") == 0 || url.compare(0, 8, "https://") == 0)
        return url;
    return "http://" + url;
}

Text request_header_text(const Text& url, const Text& verb, const Bytes& body) {
    Text headers;
    add_header_line(headers, "Accept", accept_line);
    add_header_line(headers, "Referer", "Referer: " + url);
    add_header_line(headers, "Accept-Language", "Accept-Language: zh-cn");
    if (verb == "POST" && !body.empty()) {
        add_header_line(headers, "Content-Type", "Content-Type: application/x-www-form-urlencoded");
        add_header_line(headers, "Content-Length", "Content-Length: " + std::to_string(body.size()));
    }
    return headers;
}

std::vector<SetCookie> parse_set_cookie_lines(const Text& raw_headers) {
    std::vector<SetCookie> cookies;
    const Text prefix = set_cookie_prefix;
    if (find_text_ignore_case(raw_headers, prefix) < 0)
        return cookies;
    std::size_t start = 0;
    while (start < raw_headers.size()) {
        std::size_t end = raw_headers.find('\n', start);
        if (end == Text::npos)
            end = raw_headers.size();
        Text line = raw_headers.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (find_text_ignore_case(line, prefix) < 0)
            continue;
        const Text rest = line.substr(std::min(line.size(), set_cookie_prefix_length));
        const std::size_t equals = rest.find('=');
        if (equals == Text::npos)
            cookies.push_back({Text(), rest});
        else
            cookies.push_back({rest.substr(0, equals), rest.substr(equals + 1)});
    }
    return cookies;
}

void perform_http_exchange(RequestSlots& slots, InternetApi& api, const ExchangeCancel* cancel) {
    const Text url = normalise_url(text_from_bytes(slots.slot[RequestSlots::url]));
    const Text host = host_from_url(url); // cookies are filed under the host first asked, whatever redirects did
    slots.slot[RequestSlots::url].clear();
    Hop first{url, text_from_bytes(slots.slot[RequestSlots::verb]), slots.slot[RequestSlots::body]};
    Reply reply = Exchange(api, cancel).run(std::move(first), url);
    if (!reply.ok)
        return;
    for (const SetCookie& cookie : parse_set_cookie_lines(reply.raw_headers)) {
        if (cancel && cancel->cancelled())
            return;
        api.set_cookie("http://" + host, cookie.name, cookie.data);
    }
    slots.slot[RequestSlots::reply_body] = std::move(reply.body);
    slots.slot[RequestSlots::response_headers] = reply.raw_headers;
}

} // namespace namer
