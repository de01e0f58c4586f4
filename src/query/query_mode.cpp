/*
 * A table of the six query modes, indexed by QueryMode value, that says how each mode reads the
 * MainWindow's controls and builds its request. compose_request first applies the mode's rules,
 * which write the control values into ProgramState. It then joins the body fields from those same
 * ProgramState values. The meaning mode has no rules or body and instead puts the encoded name
 * into the URL's query.
 */
#include "query/query_mode.h"

#include "platform/platform.h"
#include "protocol/naming_protocol.h"
#include "query/percent_encode.h"
#include "query/service_address.h"
#include "ui/control_names.h"

namespace namer {
namespace {

using S = ProgramState;
using R = ControlRule;

// Entries must stay in QueryMode order, because query_mode_info indexes this array by the enum
// value. For FreeNaming with male and two characters checked and hundred unchecked, the body is
// "xing=", the encoded surname, then "&gender=male&num=1&limit=200".
const QueryModeInfo modes[query_mode_count] = {
    {QueryMode::FreeNaming,
     control_names::free_button,
     1,
     protocol::path::free_naming,
     {{R::edit_box, &S::surname_param, {{control_names::free_surname, ""}}},
      {R::two_buttons, &S::gender_param, {{control_names::free_male, "male"}}, "female"},
      {R::two_buttons, &S::length_param, {{control_names::free_two_characters, "1"}}, "2"},
      {R::two_buttons, &S::limit_param, {{control_names::free_hundred, "100"}}, "200"}},
     {{"xing=", &S::surname_param},
      {"&gender=", &S::gender_param},
      {"&num=", &S::length_param},
      {"&limit=", &S::limit_param}},
     WindowId::ResultWindow},
    {QueryMode::Reduplicated,
     control_names::reduplicated_button,
     1,
     protocol::path::reduplicated,
     {{R::edit_box, &S::surname_param, {{control_names::reduplicated_surname, ""}}}},
     {{"xing=", &S::surname_param}},
     WindowId::ResultWindow},
    {QueryMode::FiveElements,
     control_names::elements_button,
     1,
     protocol::path::five_elements,
     {{R::edit_box, &S::surname_param, {{control_names::elements_surname, ""}}},
      {R::two_buttons, &S::gender_param, {{control_names::elements_male, "male"}}, "female"},
      {R::two_buttons, &S::length_param, {{control_names::elements_two_characters, "1"}}, "2"},
      {R::button_set,
       &S::element_param,
       {{control_names::element_metal, "1"},
        {control_names::element_wood, "2"},
        {control_names::element_water, "3"},
        {control_names::element_fire, "4"},
        {control_names::element_earth, "5"}}}},
     {{"xing=", &S::surname_param},
      {"&gender=", &S::gender_param},
      {"&num=", &S::length_param},
      {"&wuxing=", &S::element_param}},
     WindowId::ResultWindow},
    {QueryMode::Nickname, control_names::nickname_button, 0, protocol::path::nickname, {}, {}, WindowId::ResultWindow},
    {QueryMode::NovelNames,
     control_names::novel_button,
     1,
     protocol::path::novel_names,
     {{R::two_buttons, &S::novel_gender_param, {{control_names::novel_genders_mixed, "mix"}}, "part"},
      {R::two_buttons, &S::frequency_param, {{control_names::novel_common_surnames, "1"}}, "0"},
      {R::two_buttons, &S::limit_param, {{control_names::novel_hundred, "100"}}, "200"},
      {R::button_set,
       &S::length_param,
       {{control_names::novel_two_characters, "1"},
        {control_names::novel_three_characters, "2"},
        {control_names::novel_mixed_lengths, "3"}}}},
     {{"num=", &S::length_param},
      {"&gender=", &S::novel_gender_param},
      {"&pinlv=", &S::frequency_param},
      {"&limit=", &S::limit_param}},
     WindowId::ResultWindow},
    {QueryMode::Meaning, control_names::meaning_button, 0, protocol::path::meaning, {}, {}, WindowId::MeaningWindow},
};

// The rule names its target as a pointer to a ProgramState member and writes through it, so
// several modes share variables such as length_param.
void apply_rule(const ControlRule& rule) {
    WindowServices& windows = *platform().windows;
    ProgramState& state = program_state();
    const WindowId main = WindowId::MainWindow;
    switch (rule.kind) {
    case ControlRule::edit_box:
        // percent_encode answers window events, so the MainWindow can close here; run_query checks
        // for that after compose_request returns.
        state.*rule.variable = percent_encode(windows.edit_text(main, rule.options[0].control));
        break;
    case ControlRule::two_buttons:
        state.*rule.variable =
            windows.is_checked(main, rule.options[0].control) ? rule.options[0].value : rule.otherwise;
        break;
    case ControlRule::button_set:
        // The last checked button wins. With none checked, the variable keeps its old value, which
        // can be one another mode set: a NovelNames query with no length checked sends whatever
        // length_param a FreeNaming query left, or empty at start.
        for (const ControlRule::Option& option : rule.options)
            if (windows.is_checked(main, option.control))
                state.*rule.variable = option.value;
        break;
    }
}

} // namespace

const QueryModeInfo& query_mode_info(QueryMode mode) {
    // There is no range check: mode must be one of the six values.
    return modes[static_cast<int>(mode)];
}

WebRequest compose_request(QueryMode mode) {
    const QueryModeInfo& info = query_mode_info(mode);
    WebRequest request;
    request.method = info.method;
    // The meaning name is escaped byte by byte with percent_encode, whereas the row lookup in the
    // ResultWindow uses escape_request_target.
    if (mode == QueryMode::Meaning) {
        const Text name = platform().windows->edit_text(WindowId::MainWindow, control_names::meaning_name);
        request.url = service_base + protocol::meaning_target(percent_encode(name));
        return request;
    }
    request.url = service_base + info.path;
    for (const ControlRule& rule : info.reads)
        apply_rule(rule);
    // Each literal carries its own "&" and "=", so plain concatenation in table order gives the
    // form body.
    for (const BodyField& field : info.body)
        request.body += field.literal + program_state().*field.variable;
    return request;
}

} // namespace namer
