/*
 * Runs a NamingServer inside this process when the service address names this machine. The server
 * is kept only after it has started. start_for does nothing while one is held, and stop releases
 * it.
 */
#include "app/embedded_service.h"

#include "service/naming_server.h"
#include "web/url_parts.h"

namespace namer {

struct EmbeddedService::Server {
    service::NamingServer server;
};

bool is_loopback_base(const Text& base) {
    const Text host = host_from_url(base);
    return host == "localhost" || (host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == Text::npos);
}

EmbeddedService::EmbeddedService() = default;

EmbeddedService::~EmbeddedService() {
    stop();
}

void EmbeddedService::start_for(const Text& base) {
    if (!is_loopback_base(base) || server_)
        return;
    auto server = std::make_unique<Server>();
    const int port = port_from_url(base);
    const Text host = host_from_url(base);
    // A server that fails to start is not kept, so a later start_for tries again.
    if (server->server.start(host == "localhost" ? "127.0.0.1" : host, static_cast<std::uint16_t>(port)))
        return; // taken: whoever listens there answers
    server_ = std::move(server);
}

bool EmbeddedService::serving() const {
    return server_ && server_->server.port() != 0;
}

void EmbeddedService::stop() {
    // The server is stopped before it is released.
    if (server_)
        server_->server.stop();
    server_.reset();
}

} // namespace namer
