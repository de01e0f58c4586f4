#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "service/data_tables.h"
#include "service/pinyin_syllable.h"
#include "service/poetry_index.h"

namespace namer::service {

// The five elements in the order the requests number them (wuxing=1 is 金 ... 5 is 土).
enum class Element { metal = 1, wood, water, fire, earth };

// "金", "木", "水", "火", "土" (UTF-8).
std::string_view element_name(Element element);

// The element that overcomes this one (金克木, 木克土, 土克水, 水克火, 火克金).
Element overcoming_element(Element element);

// What settles a character's element: its meaning, its Kangxi radical, or nothing convincing (then only the
// initial of its reading gives one, after the five sounds of the old rhyme tables, and no list relies on it).
enum class ElementBasis { meaning, radical, sound };

// The element of a syllable's initial: z c s zh ch sh r j q x 金, g k 木, b p m f 水, d t n l 火, h y w and none 土.
Element element_by_sound(const Syllable& syllable);

enum class Lean { male, female, neutral };

struct Hanzi {
    char32_t code = 0;
    std::string text;                  // UTF-8
    std::string gbk;                   // the same character in GBK
    std::vector<std::string> readings; // with tone marks, the usual one first
    int strokes = 0;                   // as written today
    std::string traditional;           // the traditional form naming books count (UTF-8; the same when unchanged)
    int kangxi_strokes = 0;            // of the traditional form, radicals counted in full (naming books' count)
    Element element = Element::earth;  // by meaning or radical; by the first reading's initial when basis is sound
    ElementBasis basis = ElementBasis::sound;
};

// A character of the curated pool, with what this project wrote about it. What name generation reads for every
// candidate comes first, so that it shares a cache line.
struct PoolCharacter {
    const Hanzi* hanzi = nullptr;
    char32_t code = 0;                // hanzi->code
    char gbk[2] = {};                 // hanzi->gbk
    Element element = Element::earth; // hanzi->element
    bool element_known = false;       // the element comes from the meaning or the radical
    Lean lean = Lean::neutral;
    bool formal = false;              // may stand in a formal given name
    bool single = false;              // may stand alone as a one-character given name
    bool single_first = false;        // one of our editors' first one-character given names: drawn often
    bool single_shortlisted = false;  // a one-character given name readers put on a shortlist: drawn most
    bool doubled_formal = false;      // may stand doubled in a formal name (婷婷)
    bool doubled_shortlisted = false; // doubled, a name readers put on a shortlist: drawn most
    bool prefix = false;              // a pet-name prefix (小, 阿)
    bool blocked = false;             // on the blocklist or beyond GB2312: never proposed
    Syllable sound;                   // its reading in names
    std::string meaning;              // glosses separated by "；"
    std::string wish;                 // what it wishes for, a short phrase
};

// Where a given name stands among the others, and so how often it is drawn: names that readers put on a shortlist,
// then our editors' first choices, then the plain rest.
enum class NameRank : std::uint8_t { shortlisted, first, plain };
constexpr std::size_t name_rank_count = 3;

// A verse a given name is taken from.
struct Verse {
    std::string collection; // 诗经 楚辞 论语 孟子 大学 中庸 唐诗 宋诗 宋词 五代词
    std::string dynasty;
    std::string author; // empty for the Book of Songs and the Four Books
    std::string title;
    std::string text; // the sentence, ending with its full stop
};

// A two-character given name of the lexicon: a real word with a meaning written by this project, and the verse it
// stands in when it comes from one.
struct GivenWord {
    std::array<const PoolCharacter*, 2> chars{};
    std::array<Syllable, 2> sounds; // as read in this name (朝阳 zhāo yáng)
    char gbk[4] = {};
    Lean lean = Lean::neutral;
    NameRank rank = NameRank::plain;
    const Verse* verse = nullptr;
    std::string text; // UTF-8
    std::string meaning;
};

// A pet name of the curated list (朵朵, 小满, 阿福).
struct PetName {
    std::u32string chars;
    std::array<Syllable, 2> sounds;
    char gbk[4] = {};
    Lean lean = Lean::neutral;
    bool shortlisted = false; // readers put it on a shortlist: drawn most
    std::string text;         // UTF-8
    std::string meaning;
};

enum class SurnameKind { common, rare, obscure };

struct SurnameEntry {
    std::string text; // UTF-8
    std::string gbk;
    std::u32string chars;
    std::vector<Syllable> sounds; // readings as a surname
    SurnameKind kind = SurnameKind::rare;
    int rank = 0;                    // its place among today's surnames by number of bearers; 0 when not known
    bool hundred_families = false;   // stands in the Hundred Family Surnames
    std::string origin;              // one sentence on where it comes from; empty when not known
    std::string other_reading;       // a reading some families use besides `sounds` (乐 lè), empty when none
    std::u32string traditional;      // the surname's own traditional form (范 stays 范, 钟 is 鍾)
    std::vector<int> kangxi_strokes; // of each character of `traditional`
};

// The traditional reading of a number of the five grids.
struct GridReading {
    std::string verdict; // 吉, 半吉 or 凶
    std::string phrase;
};

// A sound a name must not make: plain syllables (no tone marks, ü as v) and the word they are heard as.
struct Homophone {
    std::vector<std::string> syllables;
    std::vector<std::uint64_t> keys; // syllable_key of each
    std::string heard_as;
    std::string kind; // 粗俗, 骂人, 不吉 or 尴尬
};

// The given names a list for one gender draws from, best first. With an element asked for, only those with a
// character of that element and none of the element that overcomes it.
struct GivenChoices {
    std::vector<const GivenWord*> words[name_rank_count];       // by NameRank
    std::vector<const PoolCharacter*> singles[name_rank_count]; // by NameRank
};

// Everything the service knows about characters, surnames, names and poetry; immutable once built.
class NameData {
public:
    // Builds the data from the tables; throws std::runtime_error when a table is malformed.
    explicit NameData(const DataTables& tables);
    NameData(const NameData&) = delete;
    NameData& operator=(const NameData&) = delete;

    // The data of the tables compiled into the library.
    static std::shared_ptr<const NameData> load_embedded();

    const Hanzi* hanzi(char32_t code) const;
    const PoolCharacter* pool_character(char32_t code) const;
    const SurnameEntry* surname(std::u32string_view chars) const;
    bool is_blocked(char32_t code) const { return blocked_.count(code) != 0; }

    const std::vector<PoolCharacter>& pool() const { return pool_; }
    const std::vector<SurnameEntry>& surnames() const { return surnames_; }
    const std::vector<GivenWord>& given_words() const { return words_; }
    const std::vector<PetName>& pet_names() const { return pets_; }
    const std::vector<Homophone>& homophones() const { return homophones_; }

    // The lexicon entry of a two-character given name, or null.
    const GivenWord* given_word(std::u32string_view given) const;
    // The curated pet name, or null.
    const PetName* pet_name(std::u32string_view name) const;

    // True when some homophone begins with these two syllables (keys from syllable_key): the quick test before
    // homophones_starting. Every homophone has at least two syllables.
    bool may_begin_homophone(std::uint64_t first, std::uint64_t second) const;

    // The homophones whose first syllable has this key (syllable_key): a range of (key, homophone) pairs.
    std::pair<const std::pair<std::uint64_t, const Homophone*>*, const std::pair<std::uint64_t, const Homophone*>*>
    homophones_starting(std::uint64_t key) const;

    // What a famous person of this full name is known as (唐代诗人, 历史人物 …), or null.
    const std::string* famous_person(std::u32string_view full_name) const;
    // The same for a name of at most four characters packed by name_key: the generator's quick test.
    bool is_famous(std::uint64_t key) const { return famous_keys_.count(key) != 0; }

    const PoetryIndex& poetry() const { return poetry_; }

    // The traditional reading of a grid number from 1 to 81.
    const GridReading& grid_reading(int number) const {
        return grid_readings_.at(static_cast<std::size_t>(number - 1));
    }

    // The given names for a gender (Lean::male or Lean::female), with or without an element asked for. Every
    // entry passes the rules that do not involve a surname.
    const GivenChoices& choices(Lean gender, const Element* element) const;
    // The given names for fiction: the shortlisted first, then names with a classical source, then the other
    // first-rank ones.
    const GivenChoices& novel_choices(Lean gender) const { return novel_[gender == Lean::female ? 1 : 0]; }
    // The characters that may be doubled in a formal name, and the pet names, by NameRank (shortlisted or plain);
    // every entry passes the rules that do not involve a surname.
    const std::vector<const PoolCharacter*> (&doubled_choices() const)[name_rank_count] { return doubled_; }
    const std::vector<const PetName*> (&pet_choices() const)[name_rank_count] { return pet_choices_; }

    // The usual reading of a character: its name reading for a pool character, else its first reading; empty
    // when the character is not in the tables.
    std::string reading_of(char32_t code) const;

private:
    void read_hanzi(std::string_view table);
    void read_pool(std::string_view table);
    void read_surnames(std::string_view table);
    void read_blocklist(std::string_view table);
    void read_homophones(std::string_view table);
    void read_verses(std::string_view table);
    void read_given_words(std::string_view table);
    void read_pet_names(std::string_view table);
    void read_famous_names(std::string_view table);
    void read_grid_numbers(std::string_view table);
    void group_choices();

    std::vector<Hanzi> hanzi_;
    std::unordered_map<char32_t, std::size_t> hanzi_index_;
    std::vector<PoolCharacter> pool_;
    std::unordered_map<char32_t, std::size_t> pool_index_;
    std::vector<SurnameEntry> surnames_;
    std::unordered_map<std::u32string, std::size_t> surname_index_;
    std::unordered_set<char32_t> blocked_;
    std::vector<Homophone> homophones_;
    std::vector<std::pair<std::uint64_t, const Homophone*>> homophone_starts_; // by first syllable, sorted
    std::vector<std::uint64_t> homophone_openings_; // open-addressed set of the first two syllables, mixed
    std::vector<Verse> verses_;
    std::vector<GivenWord> words_;
    std::unordered_map<std::u32string, std::size_t> word_index_;
    std::vector<PetName> pets_;
    std::unordered_map<std::u32string, std::size_t> pet_index_;
    std::unordered_map<std::u32string, std::string> famous_;
    std::unordered_set<std::uint64_t> famous_keys_;
    GivenChoices choices_[2][6]; // [male, female][no element, 金 ... 土]
    GivenChoices novel_[2];      // [male, female]
    std::vector<const PoolCharacter*> doubled_[name_rank_count];
    std::vector<const PetName*> pet_choices_[name_rank_count];
    std::vector<GridReading> grid_readings_;
    PoetryIndex poetry_;
};

// A name of at most four characters (all within GBK, so below 0x10000) as one number, sixteen bits each; 0 for a
// longer name.
std::uint64_t name_key(std::u32string_view chars);

} // namespace namer::service
