#include "service/name_data.h"

#include <algorithm>
#include <stdexcept>

#include "base/gb2312.h"
#include "base/gbk.h"
#include "base/utf8.h"
#include "service/name_rules.h"
#include "service/name_text.h"
#include "service/pinyin_syllable.h"
#include "service/table_lines.h"

namespace namer::service {
namespace {

constexpr std::string_view element_names[] = {u8"金", u8"木", u8"水", u8"火", u8"土"};

[[noreturn]] void malformed(std::string_view table, std::string_view line) {
    throw std::runtime_error(std::string(table) + " table: malformed line \"" + std::string(line) + "\"");
}

// The one code point of a field that must hold exactly one character.
char32_t single_character(std::string_view table, const TableLine& line, std::string_view field) {
    const std::u32string codes = code_points(field);
    if (codes.size() != 1 || !is_hanzi(codes.front()))
        malformed(table, line.text);
    return codes.front();
}

Element element_from_name(std::string_view table, const TableLine& line, std::string_view name) {
    for (int i = 0; i < 5; ++i)
        if (element_names[i] == name)
            return static_cast<Element>(i + 1);
    malformed(table, line.text);
}

int positive_number(std::string_view table, const TableLine& line, std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || value > 100000)
            malformed(table, line.text);
        value = value * 10 + (c - '0');
    }
    if (text.empty())
        malformed(table, line.text);
    return value;
}

std::vector<std::string> split_readings(std::string_view text, char separator) {
    std::vector<std::string> readings;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::string_view part = text.substr(start, end == text.npos ? text.npos : end - start);
        if (!part.empty())
            readings.emplace_back(part);
        if (end == text.npos)
            break;
        start = end + 1;
    }
    return readings;
}

// The two syllables of a reading such as "míng yuǎn", each read by make_syllable.
std::array<Syllable, 2> two_syllables(std::string_view table, const TableLine& line, std::string_view reading) {
    const std::vector<std::string> parts = split_readings(reading, ' ');
    if (parts.size() != 2)
        malformed(table, line.text);
    std::array<Syllable, 2> sounds{make_syllable(parts[0]), make_syllable(parts[1])};
    if (sounds[0].plain.empty() || sounds[1].plain.empty())
        malformed(table, line.text);
    return sounds;
}

Lean lean_from(std::string_view table, const TableLine& line, std::string_view text) {
    if (text == "m")
        return Lean::male;
    if (text == "f")
        return Lean::female;
    if (text != "n")
        malformed(table, line.text);
    return Lean::neutral;
}

// Two syllable keys as one non-zero number for the set of homophone openings.
std::uint64_t opening_key(std::uint64_t first, std::uint64_t second) {
    return ((first * 0x9E3779B97F4A7C15ULL) ^ (second + 0x632BE59BD9B4E019ULL)) * 0xBF58476D1CE4E5B9ULL | 1;
}

bool fits(Lean lean, Lean gender) {
    return lean == gender || lean == Lean::neutral;
}

} // namespace

std::string_view element_name(Element element) {
    return element_names[static_cast<int>(element) - 1];
}

Element overcoming_element(Element element) {
    switch (element) {
    case Element::metal:
        return Element::fire;
    case Element::wood:
        return Element::metal;
    case Element::water:
        return Element::earth;
    case Element::fire:
        return Element::water;
    case Element::earth:
        return Element::wood;
    }
    return Element::earth;
}

Element element_by_sound(const Syllable& syllable) {
    const std::string& plain = syllable.plain;
    const auto starts = [&](std::string_view initial) { return plain.compare(0, initial.size(), initial) == 0; };
    if (plain.empty())
        return Element::earth;
    if (starts("zh") || starts("ch") || starts("sh"))
        return Element::metal;
    switch (plain[0]) {
    case 'z':
    case 'c':
    case 's':
    case 'r':
    case 'j':
    case 'q':
    case 'x':
        return Element::metal;
    case 'g':
    case 'k':
        return Element::wood;
    case 'b':
    case 'p':
    case 'm':
    case 'f':
        return Element::water;
    case 'd':
    case 't':
    case 'n':
    case 'l':
        return Element::fire;
    default:
        return Element::earth; // h, y, w and syllables without an initial: throat sounds
    }
}

std::uint64_t name_key(std::u32string_view chars) {
    if (chars.size() > 4)
        return 0;
    std::uint64_t key = 0;
    for (char32_t code : chars)
        key = key << 16 | (code & 0xFFFF);
    return key;
}

NameData::NameData(const DataTables& tables) : poetry_(tables.poetry) {
    read_hanzi(tables.hanzi);
    read_blocklist(tables.blocklist);
    read_pool(tables.pool);
    read_surnames(tables.surnames);
    read_homophones(tables.homophones);
    read_verses(tables.verses);
    read_given_words(tables.given_words);
    read_pet_names(tables.pet_names);
    read_famous_names(tables.famous_names);
    read_grid_numbers(tables.grid_numbers);
    group_choices();
}

std::shared_ptr<const NameData> NameData::load_embedded() {
    return std::make_shared<const NameData>(embedded_tables());
}

void NameData::read_hanzi(std::string_view table) {
    const auto lines = table_lines(table);
    hanzi_.reserve(lines.size());
    for (const TableLine& line : lines) {
        if (line.fields.size() != 7)
            malformed("hanzi", line.text);
        Hanzi hanzi;
        hanzi.code = single_character("hanzi", line, line.fields[0]);
        hanzi.text = std::string(line.fields[0]);
        hanzi.gbk = gbk_from_utf8(hanzi.text);
        hanzi.readings = split_readings(line.fields[1], ',');
        hanzi.strokes = positive_number("hanzi", line, line.fields[2]);
        hanzi.traditional = std::string(line.fields[3]);
        hanzi.kangxi_strokes = positive_number("hanzi", line, line.fields[4]);
        if (hanzi.readings.empty() || hanzi.strokes == 0 || hanzi.kangxi_strokes == 0 ||
            code_points(hanzi.traditional).size() != 1)
            malformed("hanzi", line.text);
        const std::string_view basis = line.fields[6];
        if (basis == "-") {
            hanzi.basis = ElementBasis::sound;
            hanzi.element = element_by_sound(make_syllable(hanzi.readings.front()));
        } else {
            if (basis != u8"义" && basis != u8"部")
                malformed("hanzi", line.text);
            hanzi.basis = basis == u8"义" ? ElementBasis::meaning : ElementBasis::radical;
            hanzi.element = element_from_name("hanzi", line, line.fields[5]);
        }
        if (!hanzi_index_.emplace(hanzi.code, hanzi_.size()).second)
            malformed("hanzi", line.text);
        hanzi_.push_back(std::move(hanzi));
    }
}

void NameData::read_blocklist(std::string_view table) {
    for (const TableLine& line : table_lines(table))
        for (std::string_view word : split_words(line.text))
            for (char32_t code : code_points(word))
                if (is_hanzi(code))
                    blocked_.insert(code);
}

void NameData::read_pool(std::string_view table) {
    const auto lines = table_lines(table);
    pool_.reserve(lines.size());
    for (const TableLine& line : lines) {
        if (line.fields.size() != 6)
            malformed("name pool", line.text);
        PoolCharacter entry;
        const char32_t code = single_character("name pool", line, line.fields[0]);
        entry.hanzi = hanzi(code);
        entry.code = code;
        if (!entry.hanzi || entry.hanzi->gbk.size() != 2)
            malformed("name pool", line.text);
        entry.gbk[0] = entry.hanzi->gbk[0];
        entry.gbk[1] = entry.hanzi->gbk[1];
        entry.sound = make_syllable(line.fields[1]);
        if (entry.sound.plain.empty())
            malformed("name pool", line.text);
        entry.lean = lean_from("name pool", line, line.fields[2]);
        const std::string_view use = line.fields[3];
        entry.element = entry.hanzi->element;
        entry.element_known = entry.hanzi->basis != ElementBasis::sound;
        // A blocked character keeps its meaning for the meaning page but is never proposed; nor is one beyond
        // GB2312, whose reading the client's pinyin column cannot show.
        const bool usable = !is_blocked(code) && is_gb2312_text(std::string(entry.gbk, 2));
        entry.formal = usable && use.find('f') != use.npos;
        entry.single = entry.formal && use.find('s') != use.npos;
        entry.single_first = entry.single && use.find('g') != use.npos;
        entry.single_shortlisted = entry.single && use.find('p') != use.npos;
        entry.doubled_formal = usable && use.find('d') != use.npos;
        entry.doubled_shortlisted = entry.doubled_formal && use.find('q') != use.npos;
        entry.prefix = usable && use.find('a') != use.npos;
        entry.blocked = !usable;
        entry.meaning = std::string(line.fields[4]);
        entry.wish = std::string(line.fields[5]);
        if (!pool_index_.emplace(code, pool_.size()).second)
            malformed("name pool", line.text);
        pool_.push_back(std::move(entry));
    }
}

void NameData::read_surnames(std::string_view table) {
    for (const TableLine& line : table_lines(table)) {
        if (line.fields.size() != 9)
            malformed("surname", line.text);
        SurnameEntry entry;
        entry.text = std::string(line.fields[0]);
        entry.gbk = gbk_from_utf8(entry.text);
        entry.chars = code_points(entry.text);
        for (const std::string& reading : split_readings(line.fields[1], ' '))
            entry.sounds.push_back(make_syllable(reading));
        const std::string_view kind = line.fields[2];
        if (entry.chars.empty() || entry.chars.size() > 4 || entry.sounds.size() != entry.chars.size() ||
            (kind != "c" && kind != "r" && kind != "o") || (line.fields[4] != "y" && line.fields[4] != "n"))
            malformed("surname", line.text);
        entry.kind = kind == "c" ? SurnameKind::common : kind == "r" ? SurnameKind::rare : SurnameKind::obscure;
        entry.rank = positive_number("surname", line, line.fields[3]);
        entry.hundred_families = line.fields[4] == "y";
        if (line.fields[5] != "-")
            entry.origin = std::string(line.fields[5]);
        if (line.fields[6] != "-")
            entry.other_reading = std::string(line.fields[6]);
        entry.traditional = code_points(line.fields[7]);
        for (std::string_view strokes : split_words(line.fields[8]))
            entry.kangxi_strokes.push_back(positive_number("surname", line, strokes));
        if (entry.traditional.size() != entry.chars.size() || entry.kangxi_strokes.size() != entry.chars.size())
            malformed("surname", line.text);
        if (!surname_index_.emplace(entry.chars, surnames_.size()).second)
            malformed("surname", line.text);
        surnames_.push_back(std::move(entry));
    }
}

void NameData::read_homophones(std::string_view table) {
    for (const TableLine& line : table_lines(table)) {
        if (line.fields.size() != 3)
            malformed("sound word", line.text);
        Homophone entry;
        for (std::string_view syllable : split_words(line.fields[0])) {
            entry.syllables.push_back(plain_syllable(syllable));
            entry.keys.push_back(syllable_key(entry.syllables.back()));
        }
        entry.heard_as = std::string(line.fields[1]);
        entry.kind = std::string(line.fields[2]);
        if (entry.syllables.size() < 2)
            malformed("sound word", line.text);
        homophones_.push_back(std::move(entry));
    }
    homophone_openings_.assign(256, 0);
    while (homophone_openings_.size() < homophones_.size() * 4)
        homophone_openings_.assign(homophone_openings_.size() * 2, 0);
    for (const Homophone& homophone : homophones_) {
        homophone_starts_.emplace_back(homophone.keys.front(), &homophone);
        const std::uint64_t opening = opening_key(homophone.keys[0], homophone.keys[1]);
        const std::size_t mask = homophone_openings_.size() - 1;
        std::size_t at = static_cast<std::size_t>(opening >> 20) & mask;
        while (homophone_openings_[at] != 0 && homophone_openings_[at] != opening)
            at = (at + 1) & mask;
        homophone_openings_[at] = opening;
    }
    std::sort(homophone_starts_.begin(), homophone_starts_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
}

void NameData::read_verses(std::string_view table) {
    for (const TableLine& line : table_lines(table)) {
        if (line.fields.size() != 6 ||
            static_cast<std::size_t>(positive_number("verse", line, line.fields[0])) != verses_.size() + 1)
            malformed("verse", line.text);
        verses_.push_back(Verse{std::string(line.fields[1]), std::string(line.fields[2]), std::string(line.fields[3]),
                                std::string(line.fields[4]), std::string(line.fields[5])});
    }
}

void NameData::read_given_words(std::string_view table) {
    const auto lines = table_lines(table);
    words_.reserve(lines.size());
    for (const TableLine& line : lines) {
        if (line.fields.size() != 6)
            malformed("given name", line.text);
        GivenWord word;
        word.text = std::string(line.fields[0]);
        const std::u32string chars = code_points(word.text);
        if (chars.size() != 2)
            malformed("given name", line.text);
        for (std::size_t i = 0; i < 2; ++i) {
            word.chars[i] = pool_character(chars[i]);
            if (!word.chars[i])
                malformed("given name", line.text);
            word.gbk[2 * i] = word.chars[i]->gbk[0];
            word.gbk[2 * i + 1] = word.chars[i]->gbk[1];
        }
        word.sounds = two_syllables("given name", line, line.fields[1]);
        word.lean = lean_from("given name", line, line.fields[2]);
        const std::string_view rank = line.fields[3];
        if (rank == "S")
            word.rank = NameRank::shortlisted;
        else if (rank == "A")
            word.rank = NameRank::first;
        else if (rank == "B")
            word.rank = NameRank::plain;
        else
            malformed("given name", line.text);
        if (line.fields[4] != "-") {
            const int verse = positive_number("given name", line, line.fields[4]);
            if (verse < 1 || static_cast<std::size_t>(verse) > verses_.size())
                malformed("given name", line.text);
            word.verse = &verses_[static_cast<std::size_t>(verse) - 1];
        }
        word.meaning = std::string(line.fields[5]);
        if (!word_index_.emplace(chars, words_.size()).second)
            malformed("given name", line.text);
        words_.push_back(std::move(word));
    }
}

void NameData::read_pet_names(std::string_view table) {
    for (const TableLine& line : table_lines(table)) {
        if (line.fields.size() != 5)
            malformed("pet name", line.text);
        PetName pet;
        pet.text = std::string(line.fields[0]);
        pet.chars = code_points(pet.text);
        const std::string gbk = gbk_from_utf8(pet.text);
        if (pet.chars.size() != 2 || gbk.size() != 4)
            malformed("pet name", line.text);
        std::copy(gbk.begin(), gbk.end(), pet.gbk);
        pet.sounds = two_syllables("pet name", line, line.fields[1]);
        pet.lean = lean_from("pet name", line, line.fields[2]);
        pet.meaning = std::string(line.fields[3]);
        if (line.fields[4] != "y" && line.fields[4] != "n")
            malformed("pet name", line.text);
        pet.shortlisted = line.fields[4] == "y";
        if (!pet_index_.emplace(pet.chars, pets_.size()).second)
            malformed("pet name", line.text);
        pets_.push_back(std::move(pet));
    }
}

void NameData::read_famous_names(std::string_view table) {
    for (const TableLine& line : table_lines(table)) {
        if (line.fields.size() != 2)
            malformed("famous name", line.text);
        const std::u32string chars = code_points(line.fields[0]);
        if (chars.size() < 2 || !std::all_of(chars.begin(), chars.end(), is_hanzi))
            malformed("famous name", line.text);
        famous_.emplace(chars, std::string(line.fields[1]));
        if (const std::uint64_t key = name_key(chars))
            famous_keys_.insert(key);
    }
}

void NameData::read_grid_numbers(std::string_view table) {
    for (const TableLine& line : table_lines(table)) {
        if (line.fields.size() != 3 ||
            static_cast<std::size_t>(positive_number("grid number", line, line.fields[0])) != grid_readings_.size() + 1)
            malformed("grid number", line.text);
        grid_readings_.push_back(GridReading{std::string(line.fields[1]), std::string(line.fields[2])});
    }
    if (!table.empty() && grid_readings_.size() != 81)
        throw std::runtime_error("grid number table: the numbers 1 to 81 are needed");
}

bool NameData::may_begin_homophone(std::uint64_t first, std::uint64_t second) const {
    const std::uint64_t opening = opening_key(first, second);
    const std::size_t mask = homophone_openings_.size() - 1;
    for (std::size_t at = static_cast<std::size_t>(opening >> 20) & mask;; at = (at + 1) & mask) {
        if (homophone_openings_[at] == opening)
            return true;
        if (homophone_openings_[at] == 0)
            return false;
    }
}

std::pair<const std::pair<std::uint64_t, const Homophone*>*, const std::pair<std::uint64_t, const Homophone*>*>
NameData::homophones_starting(std::uint64_t key) const {
    const auto* begin = homophone_starts_.data();
    const auto* end = begin + homophone_starts_.size();
    const auto* low =
        std::lower_bound(begin, end, key, [](const auto& entry, std::uint64_t k) { return entry.first < k; });
    const auto* high = low;
    while (high != end && high->first == key)
        ++high;
    return {low, high};
}

void NameData::group_choices() {
    for (int side = 0; side < 2; ++side) {
        const Lean gender = side == 0 ? Lean::male : Lean::female;
        for (int number = 0; number <= 5; ++number) {
            GivenChoices& set = choices_[side][number];
            const auto element_fits = [&](std::initializer_list<const PoolCharacter*> chars) {
                if (number == 0)
                    return true;
                const auto wanted = static_cast<Element>(number);
                bool has = false;
                for (const PoolCharacter* entry : chars) {
                    if (entry->element_known && entry->element == overcoming_element(wanted))
                        return false;
                    has = has || (entry->element_known && entry->element == wanted);
                }
                return has;
            };
            for (const GivenWord& word : words_) {
                if (fits(word.lean, gender) && word.chars[0]->formal && word.chars[1]->formal &&
                    element_fits({word.chars[0], word.chars[1]}) && acceptable_given(*this, GivenChars::of(word)))
                    set.words[static_cast<std::size_t>(word.rank)].push_back(&word);
            }
            for (const PoolCharacter& entry : pool_) {
                // A one-character name says its gender plainly: our editors' first choices lean the child's way.
                if (entry.single && fits(entry.lean, gender) && element_fits({&entry}) &&
                    acceptable_given(*this, GivenChars::single(entry))) {
                    const NameRank rank = entry.single_shortlisted                     ? NameRank::shortlisted
                                          : entry.single_first && entry.lean == gender ? NameRank::first
                                                                                       : NameRank::plain;
                    set.singles[static_cast<std::size_t>(rank)].push_back(&entry);
                }
            }
        }
        GivenChoices& novel = novel_[side];
        for (std::size_t rank = 0; rank < name_rank_count; ++rank)
            novel.singles[rank] = choices_[side][0].singles[rank];
        // A novel's names: the shortlisted first, then those with a verse, then our editors' other first choices.
        for (const auto& words : choices_[side][0].words)
            for (const GivenWord* word : words) {
                if (word->rank == NameRank::shortlisted)
                    novel.words[0].push_back(word);
                else if (word->verse)
                    novel.words[1].push_back(word);
                else if (word->rank == NameRank::first)
                    novel.words[2].push_back(word);
            }
    }
    const auto rank_of = [](bool shortlisted) {
        return static_cast<std::size_t>(shortlisted ? NameRank::shortlisted : NameRank::plain);
    };
    for (const PoolCharacter& entry : pool_)
        if (entry.doubled_formal && acceptable_given(*this, GivenChars::doubled(entry)))
            doubled_[rank_of(entry.doubled_shortlisted)].push_back(&entry);
    for (const PetName& pet : pets_)
        if (acceptable_given(*this, GivenChars::of(pet)))
            pet_choices_[rank_of(pet.shortlisted)].push_back(&pet);
}

const GivenChoices& NameData::choices(Lean gender, const Element* element) const {
    return choices_[gender == Lean::female ? 1 : 0][element ? static_cast<int>(*element) : 0];
}

const Hanzi* NameData::hanzi(char32_t code) const {
    const auto found = hanzi_index_.find(code);
    return found == hanzi_index_.end() ? nullptr : &hanzi_[found->second];
}

const PoolCharacter* NameData::pool_character(char32_t code) const {
    const auto found = pool_index_.find(code);
    return found == pool_index_.end() ? nullptr : &pool_[found->second];
}

const GivenWord* NameData::given_word(std::u32string_view given) const {
    const auto found = word_index_.find(std::u32string(given));
    return found == word_index_.end() ? nullptr : &words_[found->second];
}

const PetName* NameData::pet_name(std::u32string_view name) const {
    const auto found = pet_index_.find(std::u32string(name));
    return found == pet_index_.end() ? nullptr : &pets_[found->second];
}

const std::string* NameData::famous_person(std::u32string_view full_name) const {
    const auto found = famous_.find(std::u32string(full_name));
    return found == famous_.end() ? nullptr : &found->second;
}

const SurnameEntry* NameData::surname(std::u32string_view chars) const {
    const auto found = surname_index_.find(std::u32string(chars));
    return found == surname_index_.end() ? nullptr : &surnames_[found->second];
}

std::string NameData::reading_of(char32_t code) const {
    if (const PoolCharacter* entry = pool_character(code))
        return entry->sound.marked;
    if (const Hanzi* entry = hanzi(code))
        return entry->readings.front();
    return std::string();
}

} // namespace namer::service
