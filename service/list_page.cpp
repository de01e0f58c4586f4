#include "service/list_page.h"

#include <algorithm>
#include <array>

#include "base/gbk.h"
#include "base/percent_encoding.h"
#include "protocol/naming_protocol.h"
#include "service/html_text.h"

namespace namer::service {
namespace {

// Each name links to its explanation: the meaning request with the name percent-encoded.
const std::string item_start = "<li><a href=\"" + protocol::meaning_target("");
constexpr std::string_view item_middle = "\" target=\"_blank\">";
constexpr std::string_view item_end = "</a></li>\n";

bool needs_escape(std::string_view text) {
    for (char c : text)
        if (c == '&' || c == '<' || c == '>' || c == '"' || c == '\'')
            return true;
    return false;
}

// A name short enough to be written by write_list_item: every name the generator makes.
constexpr std::size_t short_name_bytes = 16;

// What writing a short item needs, made once: the bytes of a list item before the name, padded to a fixed block
// that is copied in one piece (`start_size` of them count), and the "%XX" escape of every byte as four bytes.
struct ItemParts {
    std::array<char, 64> start{};
    std::size_t start_size = 0;
    std::array<std::array<char, 4>, 256> escapes{};
    std::array<bool, 256> plain{}; // bytes that need no HTML escape

    static const ItemParts& get() {
        static const ItemParts parts = [] {
            ItemParts made;
            made.start_size = std::min(item_start.size(), made.start.size());
            std::copy_n(item_start.begin(), made.start_size, made.start.begin());
            for (std::size_t byte = 0; byte < 256; ++byte) {
                write_percent_escape(made.escapes[byte].data(), static_cast<unsigned char>(byte));
                const char c = static_cast<char>(byte);
                made.plain[byte] = !needs_escape(std::string_view(&c, 1));
            }
            return made;
        }();
        return parts;
    }
};

bool writes_short(const ItemParts& parts, std::string_view gbk) {
    if (gbk.size() > short_name_bytes)
        return false;
    bool plain = true;
    for (char c : gbk)
        plain &= parts.plain[static_cast<unsigned char>(c)];
    return plain;
}

// The size of a list item that write_list_item writes.
std::size_t short_item_size(std::string_view gbk) {
    return item_start.size() + 3 * gbk.size() + item_middle.size() + gbk.size() + item_end.size();
}

// Writes one list item at `at`, which has room for short_item_size(gbk) bytes and 64 more: the start is copied as
// its whole padded block, of which only its own bytes stay, and each escape as four bytes, the fourth overwritten
// next.
char* write_list_item(const ItemParts& parts, char* at, std::string_view gbk) {
    std::copy(parts.start.begin(), parts.start.end(), at);
    at += parts.start_size;
    for (char c : gbk) {
        std::copy_n(parts.escapes[static_cast<unsigned char>(c)].data(), 4, at);
        at += 3;
    }
    at = std::copy(item_middle.begin(), item_middle.end(), at);
    // A name is a few bytes: copied one by one, they cost less than a call.
    for (char c : gbk)
        *at++ = c;
    return std::copy(item_end.begin(), item_end.end(), at);
}

// One list item of any name.
void append_list_item(std::string& out, std::string_view gbk) {
    out += item_start;
    append_percent_encoded(out, gbk);
    out += item_middle;
    append_html_escaped(out, gbk);
    out += item_end;
}

// The items of the list. Names of Chinese characters (all the generator makes) are written straight into the page,
// sized once.
void append_list_items(std::string& out, const std::vector<ProposedName>& names) {
    const ItemParts& parts = ItemParts::get();
    const bool start_fits = item_start.size() <= parts.start.size();
    std::size_t size = 0;
    for (const ProposedName& name : names) {
        if (!start_fits || !writes_short(parts, name.gbk)) {
            for (const ProposedName& each : names)
                append_list_item(out, each.gbk);
            return;
        }
        size += short_item_size(name.gbk);
    }
    const std::size_t begin = out.size();
    out.resize(begin + size + parts.start.size()); // room for the last padded block
    char* at = out.data() + begin;
    for (const ProposedName& name : names)
        at = write_list_item(parts, at, name.gbk);
    out.resize(static_cast<std::size_t>(at - out.data()));
}

} // namespace

std::string render_list_page(const ListPage& page) {
    std::string head = u8"<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"GBK\">\n<title>";
    head += html_escape(page.title);
    head += u8" - 起名</title>\n</head>\n<body>\n<h1>";
    head += html_escape(page.title);
    head += "</h1>\n<p>" + html_escape(page.query) + "</p>\n";
    for (const std::string& note : page.notes)
        head += "<p>" + html_escape(note) + "</p>\n";

    std::string out = gbk_from_utf8(head);
    out.reserve(out.size() + page.names.size() * 90 + 200);
    out += "<ul>\n";
    append_list_items(out, page.names);
    out += "</ul>\n";
    static const std::string count_before = gbk_from_utf8(u8"<p>共 ");
    static const std::string count_after =
        gbk_from_utf8(u8" 个名字，点击名字可查看读音、字义、寓意和出处。</p>\n</body>\n</html>\n");
    out += count_before;
    out += std::to_string(page.names.size());
    out += count_after;
    return out;
}

} // namespace namer::service
