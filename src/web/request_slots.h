#pragma once
#include <array>

#include "base/text.h"

namespace namer {

// The seven byte slots handed to the worker and back, indexed by name. Before the exchange: url, verb, proxy
// (empty), extra header text (empty), body, cookie text (empty), redirect permission ("真"). After it the url's
// slot holds the reply body and the cookie text's slot the raw response header text; the others are as they came.
struct RequestSlots {
    enum Index : std::size_t {
        url = 0,
        verb = 1,
        proxy = 2,
        extra_headers = 3,
        body = 4,
        cookie_text = 5,
        redirect_permission = 6,
        // After the exchange.
        reply_body = url,
        response_headers = cookie_text,
    };
    static constexpr std::size_t count = 7;
    std::array<Bytes, count> slot;
};

} // namespace namer
