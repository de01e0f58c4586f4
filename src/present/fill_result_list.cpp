#include "present/fill_result_list.h"

#include <string>

#include "platform/platform.h"
#include "present/pinyin.h"
#include "protocol/naming_protocol.h"
#include "state/program_state.h"
#include "text/pattern.h"
#include "text/text_between.h"
#include "ui/control_names.h"

namespace namer {
namespace {

struct Column {
    const char* title;
    int width;
};
const Column columns[] = {
    {"ID", 35},
    {"\xD0\xD5\xC3\xFB", 70},  // 姓名
    {"\xC6\xB4\xD2\xF4", 125}, // 拼音
};

// The rows of the result list: the running number, the name and its pinyin of each match, made when the list
// shows or reads a cell, so that a page of any length fills the list at once.
class NameRows : public ListRows {
public:
    NameRows(Text section, MatchList matches) : section_(std::move(section)), matches_(std::move(matches)) {}

    const MatchList& matches() const { return matches_; }
    int row_count() const override { return static_cast<int>(matches_.size()); }
    Text cell(int row, int column) const override {
        if (column == 0)
            return std::to_string(row + 1);
        const Text name = group_text(matches_[static_cast<std::size_t>(row)], section_, 1);
        if (column == 1)
            return name;
        return column == 2 ? name_pinyin(name, true) : Text();
    }

private:
    // Copies: the section and the matches stay together even when a later fill replaces the stored ones.
    const Text section_;
    const MatchList matches_;
};

} // namespace

void fill_result_list() {
    ProgramState& state = program_state();
    if (!state.item_pattern)
        state.item_pattern = std::make_unique<Pattern>();
    if (!state.item_matches)
        state.item_matches = std::make_unique<MatchList>();
    WindowServices* windows = platform().windows;

    if (windows)
        for (const Column& column : columns)
            windows->insert_column(WindowId::ResultWindow, control_names::result_list, column.title, column.width);

    state.list_section = text_between(state.result_page, "<ul>", "</ul>");
    compile_pattern(*state.item_pattern, protocol::item_expression);
    // A page of many megabytes takes a while to search: windows that other programs ask meanwhile are answered.
    const auto answer = [windows] {
        if (windows)
            windows->answer_sent_messages();
    };
    auto rows =
        std::make_shared<NameRows>(state.list_section, search_all(*state.item_pattern, state.list_section, answer));
    *state.item_matches = rows->matches();
    if (windows)
        windows->set_rows(WindowId::ResultWindow, control_names::result_list, std::move(rows));
}

} // namespace namer
