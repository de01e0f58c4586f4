/*
 * Replaces the five HTML-special characters with character references, either into a new string or
 * appended to an existing one.
 */
#include "service/html_text.h"

namespace namer::service {

std::string html_escape(std::string_view text) {
    std::string out;
    // The input size is only a lower bound, since each escaped character grows to four to six
    // bytes.
    out.reserve(text.size());
    append_html_escaped(out, text);
    return out;
}

void append_html_escaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
}

} // namespace namer::service
