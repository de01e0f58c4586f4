#pragma once

namespace namer {

// Created handler of the ResultWindow: inserts the columns ID, 姓名, 拼音 of the list 超级列表框1 and one row per
// link text found in the first "<ul>" ... "</ul>" of result_page, numbered from 1, with the name byte for byte and
// its pinyin. Writes list_section and item_matches. The rows are handed to the list in one piece; their cells are
// made as the list shows them.
void fill_result_list();

} // namespace namer
