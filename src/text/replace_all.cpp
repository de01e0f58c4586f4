/*
 * Replacement walks the text one character at a time. A match is tried only where a character
 * starts, so the search text can never match starting on the trail byte of a two-byte character.
 */
#include "text/replace_all.h"

namespace namer {

Text replace_all(const Text& text, const Text& search, const Text& replacement) {
    if (text.empty() || search.empty())
        return text;
    Text out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text.compare(pos, search.size(), search) == 0) {
            out += replacement;
            pos += search.size();
            continue;
        }
        // A lead byte in the last position has no trail to pair with, so it is copied on its own.
        const std::size_t step = is_lead_byte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
        out.append(text, pos, step);
        pos += step;
    }
    return out;
}

} // namespace namer
