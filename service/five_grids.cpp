/*
 * Computes the five grid numbers from stroke counts. It also maps a grid number to an element and
 * to the 1 to 81 range its readings cover.
 */
#include "service/five_grids.h"

#include <numeric>

namespace namer::service {

// Both vectors must be non-empty, because back() and front() are read unchecked. Example: surname
// {11} and given {6, 9} give heaven 12, person 17, earth 15, total 26 and outer 26 - 17 + 1 + 0 =
// 10.
FiveGrids five_grids(const std::vector<int>& surname_strokes, const std::vector<int>& given_strokes) {
    const int surname_sum = std::accumulate(surname_strokes.begin(), surname_strokes.end(), 0);
    const int given_sum = std::accumulate(given_strokes.begin(), given_strokes.end(), 0);
    const int borrowed_surname = surname_strokes.size() == 1 ? 1 : 0;
    const int borrowed_given = given_strokes.size() == 1 ? 1 : 0;
    FiveGrids grids;
    grids.heaven = surname_sum + borrowed_surname;
    grids.person = surname_strokes.back() + given_strokes.front();
    grids.earth = given_sum + borrowed_given;
    grids.total = surname_sum + given_sum;
    grids.outer = grids.total - grids.person + borrowed_surname + borrowed_given;
    return grids;
}

Element grid_element(int number) {
    // A last digit of 9 or 0 falls through to the default.
    switch (number % 10) {
    case 1:
    case 2:
        return Element::wood;
    case 3:
    case 4:
        return Element::fire;
    case 5:
    case 6:
        return Element::earth;
    case 7:
    case 8:
        return Element::metal;
    default:
        return Element::water;
    }
}

int grid_reading_number(int number) {
    // Subtracts 80 until the number is at most 81: 162 becomes 82 and then 2. Anything below 1
    // reads as 1.
    while (number > 81)
        number -= 80;
    return number < 1 ? 1 : number;
}

} // namespace namer::service
