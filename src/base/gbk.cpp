/*
 * Converts between GBK and UTF-8 or UTF-16 through one double-byte table indexed by lead and trail
 * byte. Decoding passes bytes below 0x80 through and looks byte pairs up in the table. Encoding
 * builds a reverse table sorted by code point once and binary-searches it. Anything with no
 * mapping either way becomes '?', so these conversions never fail, but they can lose characters.
 */
#include "base/gbk.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/gbk_table.h"
#include "base/utf8.h"

namespace namer {
namespace {

// What a GBK sequence without a character, or a character GBK cannot hold, becomes. A malformed UTF-8 sequence
// decodes to replacement_character, which GBK has no code for: it becomes this as well.
constexpr char32_t replacement = U'?';

// Unicode code point of one GBK character starting at `i`; advances `i` past it.
char32_t decode_gbk(std::string_view gbk, std::size_t& i) {
    unsigned char lead = static_cast<unsigned char>(gbk[i++]);
    if (lead < 0x80)
        return lead;
    // 0x80 and 0xFF cannot lead, and a lead at the end of the input has no trail; only the lead
    // byte is consumed.
    if (lead == 0x80 || lead == 0xFF || i >= gbk.size())
        return replacement;
    unsigned char trail = static_cast<unsigned char>(gbk[i]);
    // With a bad trail only the lead is consumed, so the trail byte is read again as the next
    // character; an ASCII byte after a lone lead survives.
    if (trail < gbk_first_trail || trail == 0xFF)
        return replacement;
    ++i;
    // One row per lead byte and one column per trail byte; a zero entry means that code holds no
    // character.
    std::uint16_t cp = gbk_double_byte_table[(lead - gbk_first_lead) * gbk_trails_per_lead + (trail - gbk_first_trail)];
    return cp ? cp : replacement;
}

// Unicode -> GBK, sorted by code point, built once from the table.
const std::vector<std::pair<std::uint16_t, std::uint16_t>>& reverse_table() {
    // Built on first use; a function-local static is initialised once, even when threads race to
    // it.
    static const auto table = [] {
        std::vector<std::pair<std::uint16_t, std::uint16_t>> pairs;
        for (unsigned i = 0; i < gbk_table_size; ++i) {
            if (gbk_double_byte_table[i] == 0)
                continue;
            unsigned lead = gbk_first_lead + i / gbk_trails_per_lead;
            unsigned trail = gbk_first_trail + i % gbk_trails_per_lead;
            // Each pair is (code point, lead << 8 | trail). Sorting orders ties by GBK code, so
            // lower_bound with 0 finds the lowest code for a code point that maps twice.
            pairs.emplace_back(gbk_double_byte_table[i], static_cast<std::uint16_t>(lead << 8 | trail));
        }
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }();
    return table;
}

void append_gbk(Text& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    const auto& table = reverse_table();
    auto it =
        std::lower_bound(table.begin(), table.end(), std::make_pair(static_cast<std::uint16_t>(cp), std::uint16_t{0}));
    // The code point is cast to 16 bits for the search, so one above 0xFFFF is rejected here,
    // which stops a truncated value from matching.
    if (cp > 0xFFFF || it == table.end() || it->first != cp) {
        out += static_cast<char>(replacement);
        return;
    }
    out += static_cast<char>(it->second >> 8);
    out += static_cast<char>(it->second & 0xFF);
}

} // namespace

Text gbk_from_utf8(std::string_view utf8) {
    Text out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        append_gbk(out, decode_utf8(utf8, i));
    return out;
}

std::string utf8_from_gbk(std::string_view gbk) {
    std::string out;
    // Reserves for the case where every two GBK bytes become three UTF-8 bytes.
    out.reserve(gbk.size() * 3 / 2);
    for (std::size_t i = 0; i < gbk.size();)
        append_utf8(out, decode_gbk(gbk, i));
    return out;
}

std::u16string utf16_from_gbk(std::string_view gbk) {
    std::u16string out;
    out.reserve(gbk.size());
    for (std::size_t i = 0; i < gbk.size();)
        out += static_cast<char16_t>(decode_gbk(gbk, i));
    return out;
}

Text gbk_from_utf16(std::u16string_view utf16) {
    Text out;
    out.reserve(utf16.size() * 2);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        // A valid surrogate pair is combined into one code point, which always becomes '?' because
        // it is above 0xFFFF. A lone surrogate is looked up as it stands.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        append_gbk(out, cp);
    }
    return out;
}

} // namespace namer
