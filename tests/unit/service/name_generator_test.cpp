#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "base/gb2312.h"
#include "base/utf8.h"
#include "service/name_generator.h"
#include "service/name_rules.h"
#include "service/surname_memo.h"
#include "service_test_support.h"

namespace namer::service {
namespace {

using testing::embedded_data;
using testing::gbk;

constexpr std::uint64_t seed = 20240611;

Surname surname_of(const char* text) {
    return read_surname_field(embedded_data(), gbk(text)).surname;
}

Lean lean_of(Gender gender) {
    return gender == Gender::male ? Lean::male : Lean::female;
}

// The given name as the rules saw it: a lexicon word, a doubled character, a pet name or one character.
GivenChars given_of(const ProposedName& name) {
    const std::u32string given = code_points(name.given());
    const NameData& data = embedded_data();
    if (given.size() == 1)
        return GivenChars::single(*data.pool_character(given[0]));
    if (name.surname_length == 0 && data.pet_name(given))
        return GivenChars::of(*data.pet_name(given));
    if (given[0] == given[1])
        return GivenChars::doubled(*data.pool_character(given[0]));
    const GivenWord* word = data.given_word(given);
    EXPECT_NE(word, nullptr) << name.full() << ": not a name of the lexicon";
    return word ? GivenChars::of(*word) : GivenChars{};
}

// What every list obeys: the count asked for, no name twice, GBK within GB2312, the surname asked for, every rule.
void expect_sound_list(const std::vector<ProposedName>& names, const Surname& surname, std::size_t count) {
    EXPECT_EQ(names.size(), count);
    std::set<std::string> seen;
    for (const ProposedName& name : names) {
        SCOPED_TRACE(name.full());
        EXPECT_TRUE(seen.insert(name.full()).second) << "twice in the list";
        EXPECT_EQ(name.surname(), surname.text);
        EXPECT_TRUE(is_gb2312_text(name.gbk)) << "the client shows no pinyin for it";
        EXPECT_TRUE(acceptable_name(embedded_data(), surname, given_of(name)));
    }
}

// A general given name fits the gender: a lexicon word or a single character leaning that way or neutral.
void expect_fits(const ProposedName& name, Gender gender) {
    SCOPED_TRACE(name.full());
    const std::u32string given = code_points(name.given());
    if (given.size() == 1) {
        const PoolCharacter* entry = embedded_data().pool_character(given[0]);
        EXPECT_TRUE(entry->single);
        EXPECT_TRUE(entry->lean == lean_of(gender) || entry->lean == Lean::neutral);
        return;
    }
    const GivenWord* word = embedded_data().given_word(given);
    ASSERT_NE(word, nullptr);
    EXPECT_TRUE(word->lean == lean_of(gender) || word->lean == Lean::neutral);
}

TEST(NameGenerator, FreeNamesHaveTheCountLengthAndGenderAsked) {
    struct Case {
        const char* surname;
        Gender gender;
        int full_length;
        int count;
    };
    const Case cases[] = {
        {u8"张", Gender::male, 2, 100},   {u8"张", Gender::female, 3, 200},   {u8"曾", Gender::female, 2, 100},
        {u8"欧阳", Gender::male, 3, 100}, {u8"欧阳", Gender::female, 2, 100}, {u8"李", Gender::female, 3, 200},
        {"", Gender::male, 3, 200},       {"", Gender::female, 2, 100},       {u8"诸葛", Gender::male, 3, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.surname) + (c.gender == Gender::male ? " male " : " female ") +
                     std::to_string(c.full_length));
        const Surname surname = surname_of(c.surname);
        const int given_length = given_length_for(c.full_length, surname);
        const auto names = NameGenerator(embedded_data(), seed).free_names(surname, c.gender, given_length, c.count);
        expect_sound_list(names, surname, static_cast<std::size_t>(c.count));
        for (const ProposedName& name : names) {
            EXPECT_EQ(code_points(name.given()).size(), static_cast<std::size_t>(given_length));
            expect_fits(name, c.gender);
        }
    }
}

TEST(NameGenerator, ManyListsForOneSurnameStayVaried) {
    // A parent who asks ten times for 200 names sees mostly new ones.
    const Surname surname = surname_of(u8"王");
    for (Gender gender : {Gender::male, Gender::female}) {
        std::set<std::string> seen;
        std::size_t drawn[name_rank_count] = {};
        for (std::uint64_t list = 1; list <= 10; ++list) {
            for (const ProposedName& name : NameGenerator(embedded_data(), list).free_names(surname, gender, 2, 200)) {
                seen.insert(name.full());
                ++drawn[static_cast<std::size_t>(embedded_data().given_word(code_points(name.given()))->rank)];
            }
        }
        EXPECT_GE(seen.size(), 1200u);
        // The better a rank, the more often its names come than their share of the lexicon.
        const GivenChoices& choices = embedded_data().choices(lean_of(gender), nullptr);
        std::size_t available = 0;
        for (const auto& words : choices.words)
            available += words.size();
        for (NameRank rank : {NameRank::shortlisted, NameRank::first}) {
            const auto at = static_cast<std::size_t>(rank);
            ASSERT_FALSE(choices.words[at].empty());
            const double share = static_cast<double>(choices.words[at].size()) / static_cast<double>(available);
            EXPECT_GT(drawn[at] / 2000.0, 1.5 * share) << at;
        }
    }
}

TEST(NameGenerator, ShortlistedNamesLeadEveryList) {
    // In every mode the names readers shortlisted fill the head of a list far beyond their share of the candidates.
    const NameData& data = embedded_data();
    const Surname surname = surname_of(u8"周");
    struct Mode {
        const char* what;
        std::function<std::vector<ProposedName>(NameGenerator&)> list;
        std::function<bool(const ProposedName&)> shortlisted;
        double candidates_shortlisted; // the share among all the mode could propose
    };
    const auto share = [](std::size_t part, std::size_t whole) { return static_cast<double>(part) / whole; };
    const GivenChoices& girls = data.choices(Lean::female, nullptr);
    std::size_t words = 0;
    std::size_t singles = 0;
    for (std::size_t rank = 0; rank < name_rank_count; ++rank) {
        words += girls.words[rank].size();
        singles += girls.singles[rank].size();
    }
    std::size_t pets = 0;
    std::size_t doubled = 0;
    std::size_t doubled_all = 0;
    for (const PetName& pet : data.pet_names())
        pets += pet.shortlisted;
    for (const PoolCharacter& entry : data.pool()) {
        doubled_all += entry.doubled_formal;
        doubled += entry.doubled_shortlisted;
    }
    const auto given = [&](const ProposedName& name) { return code_points(name.given()); };
    const Mode modes[] = {
        {"two characters", [&](NameGenerator& g) { return g.free_names(surname, Gender::female, 2, 100); },
         [&](const ProposedName& name) { return data.given_word(given(name))->rank == NameRank::shortlisted; },
         share(girls.words[0].size(), words)},
        {"one character", [&](NameGenerator& g) { return g.free_names(surname, Gender::female, 1, 100); },
         [&](const ProposedName& name) { return data.pool_character(given(name)[0])->single_shortlisted; },
         share(girls.singles[0].size(), singles)},
        {"doubled", [&](NameGenerator& g) { return g.doubled_names(surname, 10); },
         [&](const ProposedName& name) { return data.pool_character(given(name)[0])->doubled_shortlisted; },
         share(doubled, doubled_all)},
        {"pet", [&](NameGenerator& g) { return g.pet_names(20); },
         [&](const ProposedName& name) { return data.pet_name(given(name))->shortlisted; },
         share(pets, data.pet_names().size())},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.what);
        ASSERT_GT(mode.candidates_shortlisted, 0.0);
        std::size_t head = 0;
        std::size_t head_shortlisted = 0;
        for (std::uint64_t list = 1; list <= 50; ++list) {
            NameGenerator generator(data, list);
            const auto names = mode.list(generator);
            for (std::size_t place = 0; place < std::min<std::size_t>(names.size(), 10); ++place, ++head)
                head_shortlisted += mode.shortlisted(names[place]);
        }
        EXPECT_GT(share(head_shortlisted, head), std::min(0.9, 2 * mode.candidates_shortlisted));
    }
}

TEST(NameGenerator, ElementNamesHoldTheElementAndNotItsEnemy) {
    for (int number = 1; number <= 5; ++number) {
        for (Gender gender : {Gender::male, Gender::female}) {
            for (int given_length : {1, 2}) {
                const auto element = static_cast<Element>(number);
                SCOPED_TRACE(std::string(element_name(element)) + std::to_string(given_length) +
                             (gender == Gender::male ? " male" : " female"));
                const Surname surname = surname_of(u8"李");
                const auto names =
                    NameGenerator(embedded_data(), seed).element_names(surname, gender, given_length, element, 20);
                // Twenty, unless the element has fewer names for this surname (few earth characters lean female).
                const GivenChoices& choices = embedded_data().choices(lean_of(gender), &element);
                std::size_t available = 0;
                for (std::size_t rank = 0; rank < name_rank_count; ++rank) {
                    if (given_length == 1) {
                        for (const PoolCharacter* entry : choices.singles[rank])
                            available += acceptable_with_surname(embedded_data(), surname, GivenChars::single(*entry));
                    } else {
                        for (const GivenWord* word : choices.words[rank])
                            available += acceptable_with_surname(embedded_data(), surname, GivenChars::of(*word));
                    }
                }
                expect_sound_list(names, surname, std::min<std::size_t>(20, available));
                EXPECT_GE(names.size(), given_length == 2 ? 20u : 5u);
                for (const ProposedName& name : names) {
                    SCOPED_TRACE(name.full());
                    expect_fits(name, gender);
                    bool has_element = false;
                    for (char32_t code : code_points(name.given())) {
                        const PoolCharacter* entry = embedded_data().pool_character(code);
                        // Only an element settled by meaning or radical counts; the initial alone never does.
                        has_element = has_element || (entry->element_known && entry->element == element);
                        EXPECT_FALSE(entry->element_known && entry->element == overcoming_element(element));
                    }
                    EXPECT_TRUE(has_element);
                }
            }
        }
    }
}

TEST(NameGenerator, DoubledNamesRepeatOneCharacter) {
    for (const char* text : {u8"王", u8"欧阳", ""}) {
        SCOPED_TRACE(text);
        const Surname surname = surname_of(text);
        const auto names = NameGenerator(embedded_data(), seed).doubled_names(surname, 10);
        expect_sound_list(names, surname, 10);
        for (const ProposedName& name : names) {
            const std::u32string given = code_points(name.given());
            ASSERT_EQ(given.size(), 2u);
            EXPECT_EQ(given[0], given[1]);
            EXPECT_TRUE(embedded_data().pool_character(given[0])->doubled_formal);
        }
    }
}

TEST(NameGenerator, PetNamesComeFromTheCuratedList) {
    const auto names = NameGenerator(embedded_data(), seed).pet_names(20);
    expect_sound_list(names, Surname{}, 20);
    for (const ProposedName& name : names)
        EXPECT_NE(embedded_data().pet_name(code_points(name.full())), nullptr) << name.full();
}

TEST(NameGenerator, NovelNamesFollowLengthSurnameKindAndGenderOrder) {
    struct Case {
        NovelLength length;
        bool common;
        bool apart;
        int count;
    };
    const Case cases[] = {
        {NovelLength::two, true, false, 100},    {NovelLength::three, true, true, 200},
        {NovelLength::mixed, false, false, 200}, {NovelLength::two, false, true, 100},
        {NovelLength::three, false, false, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.length)) + (c.common ? " common" : " rare") +
                     (c.apart ? " apart" : " mixed"));
        const auto names = NameGenerator(embedded_data(), seed).novel_names(c.length, c.common, c.apart, c.count);
        ASSERT_EQ(static_cast<int>(names.size()), c.count);
        std::set<std::string> seen;
        std::set<std::size_t> lengths;
        bool compound = false;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const ProposedName& name = names[i];
            SCOPED_TRACE(name.full());
            EXPECT_TRUE(is_gb2312_text(name.gbk)) << "the client shows no pinyin for it";
            EXPECT_TRUE(seen.insert(name.full()).second);
            const SurnameEntry* entry = embedded_data().surname(code_points(name.surname()));
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->kind, c.common ? SurnameKind::common : SurnameKind::rare);
            compound = compound || entry->chars.size() == 2;
            const std::size_t length = code_points(name.full()).size();
            lengths.insert(length);
            if (c.length != NovelLength::mixed) {
                EXPECT_EQ(length, c.length == NovelLength::two ? 2u : 3u);
            }
            if (c.apart) {
                EXPECT_EQ(name.gender, i < names.size() - names.size() / 2 ? Gender::male : Gender::female);
            }
            expect_fits(name, name.gender);
            EXPECT_TRUE(acceptable_name(embedded_data(), surname_from_entry(*entry), given_of(name)));
        }
        if (c.length == NovelLength::mixed) {
            EXPECT_EQ(lengths, (std::set<std::size_t>{2, 3}));
        }
        if (!c.common && c.length != NovelLength::two) {
            EXPECT_TRUE(compound) << "rare surnames include compound ones";
        }
    }
}

TEST(NameGenerator, EveryListOfManySeedsKeepsEveryRule) {
    // Many lists, surnames of every kind and both genders: the rules hold, no name comes twice, the count is
    // what was asked.
    const NameData& data = embedded_data();
    std::vector<const SurnameEntry*> surnames;
    for (const SurnameEntry& entry : data.surnames())
        if (is_gb2312_text(entry.gbk) && entry.chars.size() <= 2)
            surnames.push_back(&entry);
    for (std::uint64_t list = 0; list < 300; ++list) {
        NameRandom pick(list);
        const Surname surname = surname_from_entry(*surnames[pick.below(surnames.size())]);
        const Gender gender = list % 2 ? Gender::male : Gender::female;
        const int given_length = list % 3 ? 2 : 1;
        SCOPED_TRACE(surname.text + std::to_string(given_length) + (list % 2 ? " male" : " female"));
        NameGenerator generator(data, list);
        const auto names = generator.free_names(surname, gender, given_length, 100);
        expect_sound_list(names, surname, 100);
        const auto element = static_cast<Element>(1 + list % 5);
        const auto element_list = generator.element_names(surname, gender, 2, element, 20);
        expect_sound_list(element_list, surname, 20);
        expect_sound_list(generator.doubled_names(surname, 10), surname, 10);
    }
}

TEST(NameGenerator, SameSeedSameNamesOtherSeedOtherNames) {
    const Surname surname = surname_of(u8"陈");
    const auto first = NameGenerator(embedded_data(), 7).free_names(surname, Gender::female, 2, 50);
    const auto again = NameGenerator(embedded_data(), 7).free_names(surname, Gender::female, 2, 50);
    const auto other = NameGenerator(embedded_data(), 8).free_names(surname, Gender::female, 2, 50);
    auto texts = [](const std::vector<ProposedName>& names) {
        std::vector<std::string> out;
        for (const ProposedName& name : names)
            out.push_back(name.full());
        return out;
    };
    EXPECT_EQ(texts(first), texts(again));
    EXPECT_NE(texts(first), texts(other));
}

TEST(NameGenerator, AMemoOfSurnamesChangesNoName) {
    // Whole lists (every entry visited) drawn with a shared memo, twice so that the second draw reads only
    // remembered verdicts, equal the lists drawn by asking the rules. A surname that is not the listed one as it
    // stands (an unlisted character; a listed entry read another way) must not get the listed one's verdicts.
    const NameData& data = embedded_data();
    Surname misread = surname_of(u8"张");
    misread.sounds = {make_syllable(u8"lǐ")};
    const struct {
        Surname surname;
        Gender gender;
        int given_length;
    } cases[] = {
        {surname_of(u8"张"), Gender::male, 2},
        {surname_of(u8"欧阳"), Gender::female, 2},
        {surname_of(u8"乐"), Gender::female, 1},
        {surname_of(u8"李"), Gender::female, 2},
        {misread, Gender::female, 2},
        {surname_of(u8"猫"), Gender::male, 2},
    };
    SurnameMemo memo(data);
    auto texts = [](const std::vector<ProposedName>& names) {
        std::vector<std::string> out;
        for (const ProposedName& name : names)
            out.push_back(name.full());
        return out;
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.surname.text + " " + c.surname.sounds.at(0).marked + " pass " + std::to_string(pass));
            const std::uint64_t list_seed = seed + static_cast<std::uint64_t>(pass);
            EXPECT_EQ(
                texts(NameGenerator(data, list_seed, &memo).free_names(c.surname, c.gender, c.given_length, 9999)),
                texts(NameGenerator(data, list_seed).free_names(c.surname, c.gender, c.given_length, 9999)));
            const Element element = Element::water;
            EXPECT_EQ(texts(NameGenerator(data, list_seed, &memo).element_names(c.surname, c.gender, 2, element, 9999)),
                      texts(NameGenerator(data, list_seed).element_names(c.surname, c.gender, 2, element, 9999)));
        }
    }
    // The misread surname differs from the listed one somewhere, or the case above shows nothing.
    EXPECT_NE(texts(NameGenerator(data, seed).free_names(misread, Gender::female, 2, 9999)),
              texts(NameGenerator(data, seed).free_names(cases[0].surname, Gender::female, 2, 9999)));
}

TEST(NameGenerator, ReturnsWhatTheListsAllowWhenAskedForTooMany) {
    // Doubled names come from a few dozen characters: asking for a thousand gives each usable one once.
    const auto names = NameGenerator(embedded_data(), seed).doubled_names(surname_of(u8"刘"), 1000);
    std::size_t doubled = 0;
    for (const PoolCharacter& entry : embedded_data().pool())
        doubled += entry.doubled_formal;
    EXPECT_LT(names.size(), 1000u);
    EXPECT_LE(names.size(), doubled);
    EXPECT_GT(names.size(), doubled / 2);
}

} // namespace
} // namespace namer::service
