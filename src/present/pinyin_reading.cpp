/*
 * Looks up pinyin readings of GB2312 hanzi in the tables, by character code and reading number.
 */
#include "present/pinyin.h"
#include "present/pinyin_table.h"

namespace namer {

std::string_view pinyin_syllable(unsigned char lead, unsigned char trail, std::int32_t number) {
    if (!is_gb2312_hanzi_code(lead, trail))
        return {};
    // The hanzi area is indexed row by row: each lead byte is a row of pinyin_area_cells cells,
    // and the trail byte picks the cell within it.
    const std::size_t code = (lead - gb2312_first_lead) * pinyin_area_cells + (trail - gb2312_first_trail);
    // Number 1 and anything below it give slot 0; number 3 gives slot 2.
    const std::size_t slot = number <= 1 ? 0 : static_cast<std::size_t>(number) - 1;
    if (slot >= pinyin_max_readings)
        return {};
    return pinyin_syllables[pinyin_readings[code][slot]];
}

Text pinyin_reading(const Text& unit, std::int32_t number) {
    // Only the first two bytes of the unit are read.
    if (unit.size() < 2)
        return Text();
    return Text(pinyin_syllable(static_cast<unsigned char>(unit[0]), static_cast<unsigned char>(unit[1]), number));
}

} // namespace namer
