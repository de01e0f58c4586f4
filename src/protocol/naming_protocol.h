#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// What the client and the naming service share: the requests, the form of the pages the client reads, and the
// limits that tie the two together. Both include this header; neither writes these names anywhere else.
namespace namer::protocol {

// The paths of the six requests, after the service's address.
namespace path {
inline constexpr char free_naming[] = "/showName.php";
inline constexpr char reduplicated[] = "/showDiezi.php";
inline constexpr char five_elements[] = "/showWuxing.php";
inline constexpr char nickname[] = "/showXiaoming.php";
inline constexpr char novel_names[] = "/showXiaoshuo.php";
inline constexpr char meaning[] = "/showMeaning.php";
} // namespace path

// The meaning request carries the name in its query: the path, "?", this field, "=" and the name.
inline constexpr char meaning_name_field[] = "name";

// The request target of the meaning request for a name already escaped for it.
inline std::string meaning_target(std::string_view escaped_name) {
    return std::string(path::meaning) + "?" + meaning_name_field + "=" + std::string(escaped_name);
}

// A name-list page holds its names in its first <ul> ... </ul>, each the text of a link that opens in a new
// window and ends its list item; the client reads group 1 of this expression there. The engine reads \x22 as the
// double quote.
inline constexpr char item_expression[] = R"(target=\x22_blank\x22>(.*?)</a></li>)";

// An explanation page is paragraphs <p id="..">, and every id has this many bytes.
inline constexpr std::size_t paragraph_id_width = 2;

constexpr bool is_paragraph_id(std::string_view id) {
    return id.size() == paragraph_id_width;
}

// The client reads group 1 of this expression, an opening tag <p id="..."> with an id of paragraph_id_width bytes
// and nothing else in it; group 1 runs up to the next "/p>", so it ends with the "<" of "</p>".
inline const std::string paragraph_expression =
    R"(<p id=\x22.{)" + std::to_string(paragraph_id_width) + R"(}\x22>(.*?)/p>)";

// The longest name the service explains, in characters.
inline constexpr int max_meaning_name_length = 8;

// Each character of an explained name has a paragraph of its own: this prefix and the character's number from 1.
inline constexpr char character_paragraph_prefix[] = "z";

constexpr std::size_t decimal_digits(int number) {
    return number < 10 ? 1 : 1 + decimal_digits(number / 10);
}

static_assert(sizeof character_paragraph_prefix - 1 + decimal_digits(max_meaning_name_length) == paragraph_id_width,
              "the paragraph id of the last character of the longest name must have the width the client reads");

// The id of the paragraph of character `number` (1 to max_meaning_name_length).
inline std::string character_paragraph_id(int number) {
    return character_paragraph_prefix + std::to_string(number);
}

} // namespace namer::protocol
