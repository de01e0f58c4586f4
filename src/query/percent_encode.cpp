/*
 * Turns text into the form the requests carry. percent_encode escapes every byte and answers
 * pending window events as it goes; escape_request_target escapes only the bytes that would break
 * a request target.
 */
#include "query/percent_encode.h"

#include <cstring>

#include "base/percent_encoding.h"
#include "platform/platform.h"

namespace namer {
namespace {

bool unsafe_in_target(unsigned char byte) {
    // Byte 0 is caught by the first test, before strchr, which would otherwise find the string's
    // terminator and count it as one of the listed characters.
    return byte <= 0x20 || byte == 0x7F || std::strchr("\"#%&+<>", byte) != nullptr;
}

} // namespace

Text percent_encode(const Text& text) {
    Text out;
    out.reserve(text.size() * 3);
    for (unsigned char byte : text) {
        append_percent_escape(out, byte);
        if (WindowServices* windows = platform().windows)
            windows->process_pending_events();
    }
    return out;
}

Text escape_request_target(const Text& name) {
    Text out;
    out.reserve(name.size());
    for (unsigned char byte : name) {
        if (!unsafe_in_target(byte))
            out += static_cast<char>(byte);
        else
            append_percent_escape(out, byte);
    }
    return out;
}

} // namespace namer
