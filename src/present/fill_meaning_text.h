#pragma once

namespace namer {

// Created handler of the MeaningWindow: appends the paragraphs of the chosen meaning page (meaning_page_main when
// it is not empty, otherwise meaning_page_list), found by protocol::paragraph_expression, to the edit box 编辑框_显示,
// their "<br />" turned into line breaks and every other "<" into separator_line and a line break, in one append.
// Writes paragraph_matches and separator_line.
void fill_meaning_text();

} // namespace namer
