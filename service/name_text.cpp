#include "service/name_text.h"

#include "base/gbk.h"

namespace namer::service {

bool is_valid_gbk(std::string_view gbk) {
    // The conversion turns every byte sequence it cannot map into "?", so only valid text survives the round trip.
    return gbk_from_utf8(utf8_from_gbk(gbk)) == gbk;
}

std::u32string trim_blanks(std::u32string_view codes) {
    const auto blank = [](char32_t code) {
        return code == U' ' || code == U'\t' || code == U'\r' || code == U'\n' || code == 0x3000;
    };
    std::size_t start = 0;
    std::size_t end = codes.size();
    while (start < end && blank(codes[start]))
        ++start;
    while (end > start && blank(codes[end - 1]))
        --end;
    return std::u32string(codes.substr(start, end - start));
}

bool is_hanzi(char32_t code) {
    return (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x3400 && code <= 0x4DBF) ||
           (code >= 0xF900 && code <= 0xFAFF) || (code >= 0x20000 && code <= 0x3134F);
}

} // namespace namer::service
