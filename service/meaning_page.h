#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "service/name_data.h"

namespace namer::service {

// How a name divides into surname and given name.
struct NameParts {
    enum class Kind {
        listed_surname,   // a surname of the tables, then the given name (张子涵, 欧阳明轩, 爱新觉罗玄烨)
        unlisted_surname, // three characters or more, the first not a listed surname: taken as the surname
        pet_name,         // a doubled character, 小/阿 before one, or a pet name of the list (朵朵, 小满, 糖宝)
        given_only,       // a short name without a recognisable surname (明轩, 朝晖)
        surname_only,     // the name is just a surname (欧阳)
    };
    Kind kind = Kind::given_only;
    std::u32string surname;
    std::u32string given;
    const SurnameEntry* entry = nullptr;
    // For a two-character given name whose first character is also a rare surname (朝晖, 重阳): that surname.
    const SurnameEntry* also_surname = nullptr;
};

// The longest listed surname wins (爱新觉罗 before 爱); a two-character name is read as a given name when its
// first character is a surname outside the three hundred commonest (朝晖 is a name, not 朝 + 晖).
NameParts split_name(const NameData& data, std::u32string_view name);

// One line of a source: "唐·王维《山居秋暝》：明月松间照，清泉石上流。"
std::string cite(const Verse& verse);

// The verses a name's given characters come from, best first, at most three: the verse the name was taken from
// (for a name of the lexicon), then lines of the poetry table where the two given characters stand side by side in
// the name's order, one a poem; never a line with a blocked character or of grief, war or death. A one-character
// name has none.
std::vector<Verse> name_sources(const NameData& data, std::u32string_view given);

// The explanation page of a name (GBK): paragraphs <p id="..">, two-byte ids, line breaks as <br /> and no other
// tag inside them, each ending with a line break. They give the name with its pinyin (surnames read as surnames),
// the surname's own facts, each character's reading, strokes, element and meaning, what the name wishes for, the
// verses it comes from, the five grids of naming tradition, and notes on its sound. `name` holds Chinese
// characters only (1 to 8 of them); a character the tables lack is said to be unknown.
std::string render_meaning_page(const NameData& data, std::u32string_view name);

} // namespace namer::service
