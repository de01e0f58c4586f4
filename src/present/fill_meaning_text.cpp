#include "present/fill_meaning_text.h"

#include "platform/platform.h"
#include "protocol/naming_protocol.h"
#include "state/program_state.h"
#include "text/pattern.h"
#include "text/replace_all.h"
#include "ui/control_names.h"

namespace namer {
namespace {

const Text line_break_tag = "<br />";
const Text line_break = "\r\n";
const Text separator_hyphens(45, '-');

} // namespace

void fill_meaning_text() {
    ProgramState& state = program_state();
    if (!state.paragraph_pattern)
        state.paragraph_pattern = std::make_unique<Pattern>();
    if (!state.paragraph_matches)
        state.paragraph_matches = std::make_unique<MatchList>();

    // A copy: the page and the matches must stay together even if a window message replaces the stored page
    // while the edit box is being filled.
    const Text page = !state.meaning_page_main.empty() ? state.meaning_page_main : state.meaning_page_list;
    compile_pattern(*state.paragraph_pattern, protocol::paragraph_expression);
    WindowServices* windows = platform().windows;
    // A page of many megabytes takes a while to search: windows that other programs ask meanwhile are answered.
    const MatchList matches = search_all(*state.paragraph_pattern, page, [windows] {
        if (windows)
            windows->answer_sent_messages();
    });
    *state.paragraph_matches = matches;
    state.separator_line = separator_hyphens;
    if (!windows)
        return;

    const Text separator = state.separator_line + line_break;
    Text explanation;
    for (const Match& match : matches) {
        const Text lines = replace_all(group_text(match, page, 1), line_break_tag, line_break);
        explanation += replace_all(lines, "<", separator);
    }
    // In one piece: the box lays its text out once, not once per paragraph.
    windows->append_to_edit_box(WindowId::MeaningWindow, control_names::meaning_box, explanation);
    // Appending leaves the caret at the end; the reader starts at the name, not the last section.
    windows->scroll_to_start(WindowId::MeaningWindow, control_names::meaning_box);
}

} // namespace namer
