#pragma once
#include <vector>

#include "service/name_data.h"

namespace namer::service {

// The five grids (五格) of naming tradition, from the Kangxi strokes of the surname's and the given name's
// characters. A one-character surname or given name borrows one stroke (假一) where the tradition does: 天格 is the
// surname's strokes (+1 for one character), 人格 the last surname character and the first given one, 地格 the given
// name's strokes (+1 for one character), 总格 all strokes, 外格 what 总格 holds beyond 人格, plus the borrowed
// strokes.
struct FiveGrids {
    int heaven = 0; // 天格
    int person = 0; // 人格
    int earth = 0;  // 地格
    int outer = 0;  // 外格
    int total = 0;  // 总格
};

// Needs at least one stroke count on each side.
FiveGrids five_grids(const std::vector<int>& surname_strokes, const std::vector<int>& given_strokes);

// The element of a grid number by its last digit: 1 2 木, 3 4 火, 5 6 土, 7 8 金, 9 0 水.
Element grid_element(int number);

// The number whose traditional reading applies: numbers above 81 count again from 1 (82 reads as 2).
int grid_reading_number(int number);

} // namespace namer::service
