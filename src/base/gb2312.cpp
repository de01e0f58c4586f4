/*
 * Tests GBK bytes against the GB2312 hanzi area, one two-byte character at a time.
 */
#include "base/gb2312.h"

namespace namer {

bool is_gb2312_hanzi(const Text& unit) {
    return unit.size() >= 2 &&
           is_gb2312_hanzi_code(static_cast<unsigned char>(unit[0]), static_cast<unsigned char>(unit[1]));
}

bool is_gb2312_text(std::string_view gbk) {
    // Empty or odd-length text is false. Bytes are paired from the start, so a single ASCII byte
    // anywhere makes the test fail.
    if (gbk.empty() || gbk.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < gbk.size(); i += 2)
        if (!is_gb2312_hanzi_code(static_cast<unsigned char>(gbk[i]), static_cast<unsigned char>(gbk[i + 1])))
            return false;
    return true;
}

} // namespace namer
