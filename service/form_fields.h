#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace namer::service {

// The fields of a form body or a query string ("a=1&b=2"), each name and value percent-decoded, in order.
class FormFields {
public:
    // Empty when a name or value holds a malformed escape.
    static std::optional<FormFields> parse(std::string_view text);

    // The value of the first field with this name; empty when there is none.
    std::optional<std::string> value(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

} // namespace namer::service
