// search_all with the item and the paragraph expression over pages built from the pieces those expressions look
// for, each compared with a plain scanner that finds the same matches; then the text routines the fills apply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <iterator>
#include <string>
#include <vector>

#include "protocol/naming_protocol.h"
#include "text/pattern.h"
#include "text/replace_all.h"
#include "text/text_between.h"

namespace {

using Span = std::pair<std::size_t, std::size_t>; // start, length

// The pieces are the opening and closing texts of both expressions plus near misses, such as
// single quotes, "</a>" without "</li>", "/p>" alone, and a lone lead byte. Partial, overlapping
// and split matches therefore turn up often.
const char* const pieces[] = {
    "<ul>",
    "</ul>",
    "<li><a href=\"x\" target=\"_blank\">",
    "target=\"_blank\">",
    "target='_blank'>",
    "</a></li>",
    "</a>",
    "</li>",
    "<p id=\"",
    "\">",
    "\"",
    "/p>",
    "</p>",
    "<br />",
    "<",
    ">",
    "\r\n",
    "\xD5\xC5",
    "\xD5",
    "m1",
    "x",
};

std::string build_page(FuzzedDataProvider& input) {
    std::string page;
    while (input.remaining_bytes() > 0) {
        // Each pass consumes at least the byte of this choice, so the loop ends once the input
        // runs out. The piece index and raw lengths take further bytes.
        if (input.ConsumeBool())
            page += pieces[input.ConsumeIntegralInRange<std::size_t>(0, std::size(pieces) - 1)];
        else
            page += input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(1, 4));
    }
    return page;
}

// target="_blank">(.*?)</a></li>: the opening text, then the nearest closing text; no closing text, no more.
std::vector<std::pair<Span, Span>> scan_items(const std::string& page) {
    const std::string open = "target=\"_blank\">", close = "</a></li>";
    std::vector<std::pair<Span, Span>> found;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = page.find(open, from);
        // This finds the opening text from the end of the previous match, so matches never
        // overlap.
        if (at == std::string::npos)
            break;
        const std::size_t inner = at + open.size();
        const std::size_t end = page.find(close, inner);
        // Once one opening text has no closing text after it, none of the later ones can have one
        // either, so the scan stops.
        if (end == std::string::npos)
            break;
        // For example, the page target="_blank">A</a></li> gives an opening at 0, inner 16 and end
        // 17, so the whole span is {0, 26} and the group is {16, 1}.
        found.push_back({{at, end + close.size() - at}, {inner, end - inner}});
        from = end + close.size();
    }
    return found;
}

// <p id="..">(.*?)/p>: an opening tag with any two bytes as id, then the nearest "/p>".
std::vector<std::pair<Span, Span>> scan_paragraphs(const std::string& page) {
    const std::string open = "<p id=\"", close = "/p>";
    std::vector<std::pair<Span, Span>> found;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = page.find(open, from);
        if (at == std::string::npos)
            break;
        // The group starts after the 7-byte "<p id=\"", two id bytes of any value, and the closing
        // "\">". For example, <p id="m1">A/p> gives inner 11, end 12, whole {0, 15} and group {11,
        // 1}.
        const std::size_t inner = at + open.size() + 4;
        // The size check keeps the compare inside the page. When the two bytes before inner are
        // not "\">", only the next byte position is retried, so a later opening text can still
        // match.
        if (inner > page.size() || page.compare(inner - 2, 2, "\">") != 0) {
            from = at + 1;
            continue;
        }
        const std::size_t end = page.find(close, inner);
        // As with items, a missing "/p>" after this opening means none exists after any later one.
        if (end == std::string::npos)
            break;
        found.push_back({{at, end + close.size() - at}, {inner, end - inner}});
        from = end + close.size();
    }
    return found;
}

// The expression must compile, and each match must carry exactly the whole match and one group,
// both marked matched. Their spans must equal the scanner's, and group_text must return the same
// bytes as a plain substring.
void check(const std::string& expression, const std::string& page, const std::vector<std::pair<Span, Span>>& expected) {
    namer::Pattern pattern;
    if (!namer::compile_pattern(pattern, expression))
        std::abort();
    const namer::MatchList matches = namer::search_all(pattern, page);
    if (matches.size() != expected.size())
        std::abort();
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const namer::Match& m = matches[i];
        if (m.size() != 2 || !m[0].matched || !m[1].matched)
            std::abort();
        const Span whole(static_cast<std::size_t>(m[0].start), static_cast<std::size_t>(m[0].length));
        const Span group(static_cast<std::size_t>(m[1].start), static_cast<std::size_t>(m[1].length));
        if (whole != expected[i].first || group != expected[i].second)
            std::abort();
        if (namer::group_text(m, page, 1) != page.substr(group.first, group.second))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string page = build_page(input);

    // Items are checked both in the <ul> section and across the whole page, so text_between's cut
    // is exercised along with the search.
    const std::string section = namer::text_between(page, "<ul>", "</ul>");
    check(namer::protocol::item_expression, section, scan_items(section));
    check(namer::protocol::item_expression, page, scan_items(page));
    check(namer::protocol::paragraph_expression, page, scan_paragraphs(page));

    // The meaning text of every paragraph: no "<" survives, every line-break tag is gone.
    namer::Pattern paragraphs;
    namer::compile_pattern(paragraphs, namer::protocol::paragraph_expression);
    for (const namer::Match& match : namer::search_all(paragraphs, page)) {
        // Line-break tags become CRLF first, then every other "<" becomes a line of 45 dashes, so
        // no "<" should remain at a character start.
        const std::string lines = namer::replace_all(namer::group_text(match, page, 1), "<br />", "\r\n");
        const std::string text = namer::replace_all(lines, "<", std::string(45, '-') + "\r\n");
        // The walk skips the second byte of any character whose lead byte is 0x80 or above.
        // replace_all steps the same way, so a "<" in that trailing position is neither replaced
        // nor checked.
        for (std::size_t at = 0; at < text.size(); at += static_cast<unsigned char>(text[at]) >= 0x80 ? 2 : 1)
            if (text[at] == '<')
                std::abort();
    }
    return 0;
}
