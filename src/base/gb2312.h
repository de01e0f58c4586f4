#pragma once
#include <string_view>

#include "base/text.h"

namespace namer {

// The GB2312 hanzi area of GBK: lead bytes 0xB0-0xF7, trail bytes 0xA1-0xFE. The 6,763 characters of GB2312 stand
// there (the five codes 0xD7FA-0xD7FE hold none); the client's pinyin column reads these characters only.
constexpr unsigned gb2312_first_lead = 0xB0;
constexpr unsigned gb2312_last_lead = 0xF7;
constexpr unsigned gb2312_first_trail = 0xA1;
constexpr unsigned gb2312_last_trail = 0xFE;

// True for a code of the area.
constexpr bool is_gb2312_hanzi_code(unsigned char lead, unsigned char trail) {
    return lead >= gb2312_first_lead && lead <= gb2312_last_lead && trail >= gb2312_first_trail &&
           trail <= gb2312_last_trail;
}

// True when the unit's first byte is 0xB0-0xF7 and its second 0xA1-0xFE (the GB2312 hanzi area).
bool is_gb2312_hanzi(const Text& unit);

// True when the text is one or more two-byte characters and every one is a code of the area.
bool is_gb2312_text(std::string_view gbk);

} // namespace namer
