#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "service/name_data.h"
#include "service/name_random.h"
#include "service/name_rules.h"
#include "service/surname.h"
#include "service/surname_memo.h"

namespace namer::service {

enum class Gender { male, female };

// One proposed name, kept in GBK as the page needs it: the surname (possibly empty) and then the given name.
struct ProposedName {
    std::string gbk;
    std::size_t surname_length = 0; // characters of the surname at the start
    Gender gender = Gender::male;

    // The name, its surname and its given name in UTF-8.
    std::string full() const;
    std::string surname() const;
    std::string given() const;
};

// How long the names of a fiction list are: two characters, three, or a mix of both.
enum class NovelLength { two, three, mixed };

// Proposes names from the curated lists: two-character given names from the lexicon of given names, one-character
// ones from the characters parents use alone, doubled names, pet names. Every list holds no name twice and only
// names that pass acceptable_name; the best-rated entries come most often; a list holds fewer names than asked
// only when the lists cannot give more. The same seed and the same calls give the same names, with a memo of
// surnames or without one.
class NameGenerator {
public:
    // `memo`, when given, must be built on the same data; it saves asking the rules again for a surname's names.
    NameGenerator(const NameData& data, std::uint64_t seed, SurnameMemo* memo = nullptr);

    // General names: a given name of `given_length` (1 or 2) characters for the gender.
    std::vector<ProposedName> free_names(const Surname& surname, Gender gender, int given_length, int count);

    // Names for a child whose chart lacks an element: a given character of that element and none of the element
    // that overcomes it, elements settled by meaning or radical only.
    std::vector<ProposedName> element_names(const Surname& surname, Gender gender, int given_length, Element element,
                                            int count);

    // A doubled given name (婷婷, 思思), girls' and boys' mixed.
    std::vector<ProposedName> doubled_names(const Surname& surname, int count);

    // Pet names of the curated list (朵朵, 小满, 阿福).
    std::vector<ProposedName> pet_names(int count);

    // Names for fiction: common or rare surnames (compound ones among the rare), given names of classical flavour,
    // the gender mixed or the male names first and then the female ones.
    std::vector<ProposedName> novel_names(NovelLength length, bool common_surnames, bool genders_apart, int count);

private:
    std::vector<ProposedName> given_names(const Surname& surname, Gender gender, int given_length,
                                          const GivenChoices& choices, int count);
    static void append_name(const Surname& surname, std::string_view given_gbk, Gender gender,
                            std::vector<ProposedName>& names);
    static void append_name(const Surname& surname, const GivenChars& given, Gender gender,
                            std::vector<ProposedName>& names);
    bool chance(double probability) { return random_.chance(probability); }
    // The gender a name of this leaning is proposed for; a neutral one goes either way.
    Gender gender_for(Lean lean) {
        return lean == Lean::male     ? Gender::male
               : lean == Lean::female ? Gender::female
                                      : (chance(0.5) ? Gender::female : Gender::male);
    }

    const NameData& data_;
    NameRandom random_;
    SurnameMemo* memo_;
};

} // namespace namer::service
