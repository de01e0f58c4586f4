#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/gb2312.h"

namespace namer {

// The table covers every code of the GB2312 hanzi area, row by row.
constexpr std::size_t pinyin_area_cells = gb2312_last_trail - gb2312_first_trail + 1;
constexpr std::size_t pinyin_area_codes = (gb2312_last_lead - gb2312_first_lead + 1) * pinyin_area_cells;
constexpr std::size_t pinyin_max_readings = 3;

// Every syllable the table uses, lower-case a-z, sorted; index 0 is the empty syllable (no reading).
extern const std::size_t pinyin_syllable_count;
extern const std::string_view pinyin_syllables[];

// Per code of the area, row by row, the indices of its readings, most common first, 0 after the last one.
extern const std::uint16_t pinyin_readings[pinyin_area_codes][pinyin_max_readings];

// Reading `number` (from 1; below 1 counts as 1) of the code lead, trail of the hanzi area; empty outside the
// area, for a code without a reading and past the last reading. Points into the table: no copy is made.
std::string_view pinyin_syllable(unsigned char lead, unsigned char trail, std::int32_t number);

} // namespace namer
