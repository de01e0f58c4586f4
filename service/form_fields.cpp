/*
 * Splits form text on & into percent-decoded name and value pairs, kept in their order, and looks
 * up values by exact name.
 */
#include "service/form_fields.h"

#include "base/percent_encoding.h"

namespace namer::service {

std::optional<FormFields> FormFields::parse(std::string_view text) {
    FormFields form;
    while (!text.empty()) {
        const std::size_t end = text.find('&');
        const std::string_view field = text.substr(0, end);
        // The separator goes with its field; the last field takes the rest of the text.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Empty fields, as in "a=1&&b=2" or after a trailing &, are skipped.
        if (field.empty())
            continue;
        const std::size_t equals = field.find('=');
        auto name = percent_decode(field.substr(0, equals));
        // A field without '=' gets an empty value. A bad escape in any one field rejects the whole
        // text.
        auto value = percent_decode(equals == std::string_view::npos ? std::string_view() : field.substr(equals + 1));
        if (!name || !value)
            return std::nullopt;
        form.fields_.emplace_back(std::move(*name), std::move(*value));
    }
    return form;
}

std::optional<std::string> FormFields::value(std::string_view name) const {
    // Duplicate names are all kept; the first one wins.
    for (const auto& [field_name, field_value] : fields_)
        if (field_name == name)
            return field_value;
    return std::nullopt;
}

} // namespace namer::service
