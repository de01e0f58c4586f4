#include "service/name_generator.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>
#include <unordered_set>

#include "base/gb2312.h"
#include "base/gbk.h"
#include "base/utf8.h"

namespace namer::service {
namespace {

// How much likelier an entry of each rank is drawn than a plain one, in the first places of a list and after them.
struct RankWeights {
    std::size_t lead[name_rank_count];
    std::size_t rest[name_rank_count];
};
constexpr std::size_t lead_length = 20;
// Given names: the first places go mostly to the shortlisted; after them the ranks mix more evenly, so that ten
// lists for one surname do not repeat each other.
constexpr RankWeights given_name_weights = {{200, 5, 1}, {2, 2, 1}};
// Pet and doubled names have a short list of their own: the shortlisted lead it without filling every list.
constexpr RankWeights short_list_weights = {{20, 1, 1}, {20, 1, 1}};

// Copies a short part of a name to `out` and returns the end of the copy.
char* put_short(char* out, std::string_view part) {
    switch (part.size()) {
    case 2:
        std::memcpy(out, part.data(), 2);
        break;
    case 4:
        std::memcpy(out, part.data(), 4);
        break;
    default:
        std::memcpy(out, part.data(), part.size());
        break;
    }
    return out + part.size();
}

Lean lean_of(Gender gender) {
    return gender == Gender::male ? Lean::male : Lean::female;
}

// Visits every item of a list once, in an order of its own for each walk: a random start and a random step
// coprime with the list's size. A list built by walking never holds an item twice.
template <typename T> class Walk {
public:
    Walk(const std::vector<T>& items, NameRandom& random) : items_(&items) {
        const std::size_t size = items.size();
        if (size == 0)
            return;
        step_ = 1 + random.below(size);
        while (std::gcd(step_, size) != 1)
            ++step_;
        step_ %= size; // the same walk, with a step below the size
        at_ = random.below(size);
    }

    std::size_t left() const { return items_->size() - visited_; }

    const T& next() {
        const T& item = (*items_)[at_];
        at_ += step_;
        if (at_ >= items_->size())
            at_ -= items_->size();
        ++visited_;
        return item;
    }

private:
    const std::vector<T>* items_;
    std::size_t step_ = 1;
    std::size_t at_ = 0;
    std::size_t visited_ = 0;
};

// A walk per rank: each entry left is drawn with its rank's weight.
template <typename T> class RankedWalk {
public:
    RankedWalk(const std::vector<T> (&ranks)[name_rank_count], const RankWeights& weights, NameRandom& random)
        : walks_{Walk<T>(ranks[0], random), Walk<T>(ranks[1], random), Walk<T>(ranks[2], random)}, weights_(&weights),
          random_(&random) {}

    // The entry for the given place in the list, or nothing when every walk is done.
    std::optional<T> next(std::size_t place) {
        const std::size_t* weight = place < lead_length ? weights_->lead : weights_->rest;
        std::size_t total = 0;
        for (std::size_t rank = 0; rank < name_rank_count; ++rank)
            total += weight[rank] * walks_[rank].left();
        if (total == 0)
            return std::nullopt;
        std::size_t draw = random_->below(total);
        std::size_t rank = 0;
        while (draw >= weight[rank] * walks_[rank].left()) {
            draw -= weight[rank] * walks_[rank].left();
            ++rank;
        }
        return walks_[rank].next();
    }

private:
    Walk<T> walks_[name_rank_count];
    const RankWeights* weights_;
    NameRandom* random_;
};

} // namespace

std::string ProposedName::full() const {
    return utf8_from_gbk(gbk);
}

std::string ProposedName::surname() const {
    return utf8_from_code_points(code_points(full()).substr(0, surname_length));
}

std::string ProposedName::given() const {
    return utf8_from_code_points(code_points(full()).substr(surname_length));
}

NameGenerator::NameGenerator(const NameData& data, std::uint64_t seed, SurnameMemo* memo)
    : data_(data), random_(seed), memo_(memo && &memo->data() == &data ? memo : nullptr) {}

void NameGenerator::append_name(const Surname& surname, std::string_view given_gbk, Gender gender,
                                std::vector<ProposedName>& names) {
    ProposedName& name = names.emplace_back();
    name.surname_length = surname.chars.size();
    name.gender = gender;
    // Most names fit the string's own buffer: built in one go, they cost no allocation. Parts of two and four bytes
    // (one or two characters) are copied as such, without a call to a copying routine for a few bytes.
    char gbk[16];
    if (surname.gbk.size() + given_gbk.size() <= sizeof gbk) {
        char* end = put_short(gbk, surname.gbk);
        end = put_short(end, given_gbk);
        name.gbk.assign(gbk, static_cast<std::size_t>(end - gbk));
    } else {
        name.gbk = surname.gbk;
        name.gbk += given_gbk;
    }
}

void NameGenerator::append_name(const Surname& surname, const GivenChars& given, Gender gender,
                                std::vector<ProposedName>& names) {
    char gbk[4];
    for (std::size_t i = 0; i < given.size; ++i) {
        gbk[2 * i] = given.gbk[i][0];
        gbk[2 * i + 1] = given.gbk[i][1];
    }
    append_name(surname, std::string_view(gbk, 2 * given.size), gender, names);
}

std::vector<ProposedName> NameGenerator::given_names(const Surname& surname, Gender gender, int given_length,
                                                     const GivenChoices& choices, int count) {
    std::vector<ProposedName> names;
    names.reserve(static_cast<std::size_t>(std::max(count, 0)));
    // The one list-filling loop: walk the entries, keep those the surname allows, until the list is full.
    std::optional<SurnameMemo::Answers> answers;
    if (memo_)
        answers = memo_->answers_for(surname);
    const auto fill = [&](auto& walk, auto given_of, auto gbk_of) {
        while (static_cast<int>(names.size()) < count) {
            const auto entry = walk.next(names.size());
            if (!entry)
                break;
            const auto& item = **entry;
            if (answers ? answers->fits(item) : acceptable_with_surname(data_, surname, given_of(item)))
                append_name(surname, gbk_of(item), gender, names);
        }
    };
    if (given_length == 1) {
        RankedWalk<const PoolCharacter*> walk(choices.singles, given_name_weights, random_);
        fill(
            walk, [](const PoolCharacter& entry) { return GivenChars::single(entry); },
            [](const PoolCharacter& entry) { return std::string_view(entry.gbk, 2); });
    } else {
        RankedWalk<const GivenWord*> walk(choices.words, given_name_weights, random_);
        fill(
            walk, [](const GivenWord& word) { return GivenChars::of(word); },
            [](const GivenWord& word) { return std::string_view(word.gbk, 4); });
    }
    return names;
}

std::vector<ProposedName> NameGenerator::free_names(const Surname& surname, Gender gender, int given_length,
                                                    int count) {
    return given_names(surname, gender, given_length, data_.choices(lean_of(gender), nullptr), count);
}

std::vector<ProposedName> NameGenerator::element_names(const Surname& surname, Gender gender, int given_length,
                                                       Element element, int count) {
    return given_names(surname, gender, given_length, data_.choices(lean_of(gender), &element), count);
}

std::vector<ProposedName> NameGenerator::doubled_names(const Surname& surname, int count) {
    std::vector<ProposedName> names;
    names.reserve(static_cast<std::size_t>(std::max(count, 0)));
    RankedWalk<const PoolCharacter*> walk(data_.doubled_choices(), short_list_weights, random_);
    while (static_cast<int>(names.size()) < count) {
        const auto next = walk.next(names.size());
        if (!next)
            break;
        const PoolCharacter* entry = *next;
        const GivenChars given = GivenChars::doubled(*entry);
        if (!acceptable_with_surname(data_, surname, given))
            continue;
        append_name(surname, given, gender_for(entry->lean), names);
    }
    return names;
}

std::vector<ProposedName> NameGenerator::pet_names(int count) {
    std::vector<ProposedName> names;
    names.reserve(static_cast<std::size_t>(std::max(count, 0)));
    RankedWalk<const PetName*> walk(data_.pet_choices(), short_list_weights, random_);
    while (static_cast<int>(names.size()) < count) {
        const auto next = walk.next(names.size());
        if (!next)
            break;
        const PetName* pet = *next;
        names.push_back(ProposedName{std::string(pet->gbk, 4), 0, gender_for(pet->lean)});
    }
    return names;
}

std::vector<ProposedName> NameGenerator::novel_names(NovelLength length, bool common_surnames, bool genders_apart,
                                                     int count) {
    const SurnameKind wanted = common_surnames ? SurnameKind::common : SurnameKind::rare;
    std::vector<const SurnameEntry*> single_surnames;
    std::vector<const SurnameEntry*> compound_surnames;
    for (const SurnameEntry& entry : data_.surnames()) {
        const bool pleasant =
            std::none_of(entry.chars.begin(), entry.chars.end(), [&](char32_t code) { return data_.is_blocked(code); });
        // A rare surname that is also a character of given names (文, 秋) would read as a given name.
        const PoolCharacter* as_given = entry.chars.size() == 1 ? data_.pool_character(entry.chars[0]) : nullptr;
        const bool reads_as_given = entry.kind == SurnameKind::rare && as_given && as_given->formal;
        // The client's pinyin column reads GB2312 characters only.
        if (entry.kind == wanted && pleasant && !reads_as_given && is_gb2312_text(entry.gbk))
            (entry.chars.size() == 1 ? single_surnames : compound_surnames).push_back(&entry);
    }
    std::vector<ProposedName> names;
    names.reserve(static_cast<std::size_t>(std::max(count, 0)));
    if (single_surnames.empty())
        return names;

    // One walk per gender and given-name length, kept for the whole list: no given name comes twice.
    std::optional<RankedWalk<const GivenWord*>> words[2];
    std::optional<RankedWalk<const PoolCharacter*>> singles[2];
    for (int side = 0; side < 2; ++side) {
        const Lean gender = side == 0 ? Lean::male : Lean::female;
        words[side].emplace(data_.novel_choices(gender).words, given_name_weights, random_);
        singles[side].emplace(data_.novel_choices(gender).singles, given_name_weights, random_);
    }
    // A neutral name can come from both genders' walks: the full names already listed.
    std::unordered_set<std::uint64_t> listed;
    const auto add = [&](const Surname& surname, const GivenChars& given, Gender gender) {
        std::uint64_t key = 0;
        for (char32_t code : surname.chars)
            key = key << 16 | (code & 0xFFFF);
        for (std::size_t i = 0; i < given.size; ++i)
            key = key << 16 | (given.codes[i] & 0xFFFF);
        if (acceptable_with_surname(data_, surname, given) && listed.insert(key).second)
            append_name(surname, given, gender, names);
    };
    const int male_count = genders_apart ? (count + 1) / 2 : 0;
    for (int attempts = count * 8 + 100; attempts > 0 && static_cast<int>(names.size()) < count; --attempts) {
        Gender gender;
        if (genders_apart)
            gender = static_cast<int>(names.size()) < male_count ? Gender::male : Gender::female;
        else
            gender = chance(0.5) ? Gender::male : Gender::female;
        const int side = gender == Gender::male ? 0 : 1;
        const int full_length = length == NovelLength::two     ? 2
                                : length == NovelLength::three ? 3
                                                               : (chance(0.5) ? 2 : 3);
        // A three-character name has a compound surname now and then.
        const bool compound = full_length == 3 && !compound_surnames.empty() && chance(0.15);
        const auto& surnames = compound ? compound_surnames : single_surnames;
        const Surname surname = surname_from_entry(*surnames[random_.below(surnames.size())]);
        const int given_length = full_length - static_cast<int>(surname.chars.size());
        if (given_length == 1) {
            const auto entry = singles[side]->next(names.size());
            if (!entry)
                continue;
            add(surname, GivenChars::single(**entry), gender);
        } else {
            const auto word = words[side]->next(names.size());
            if (!word)
                continue;
            add(surname, GivenChars::of(**word), gender);
        }
    }
    return names;
}

} // namespace namer::service
