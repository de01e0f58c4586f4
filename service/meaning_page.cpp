/*
 * Builds the GBK HTML page that explains one name. split_name first decides where the surname
 * ends, and which kind of name it is, by looking the name up in NameData. facts_of then gathers
 * each character's reading, traditional form and strokes, in name order. Each paragraph function
 * reads those facts and parts to write its own lines. render_meaning_page joins the paragraphs
 * under fixed ids, in a fixed order, and converts the whole UTF-8 page to GBK once at the end.
 * name_sources and cite pick and format the poetry lines that contain a given name.
 */
#include "service/meaning_page.h"

#include <algorithm>

#include "base/gb2312.h"
#include "base/gbk.h"
#include "base/utf8.h"
#include "protocol/naming_protocol.h"
#include "service/five_grids.h"
#include "service/html_text.h"
#include "service/name_rules.h"

namespace namer::service {
namespace {

// name_sources stops at this many lines, counting the lexicon's own verse.
constexpr std::size_t sources_shown = 3;
constexpr int common_surname_ranks = 300;        // a two-character name opening with one of these is a full name
constexpr int fairly_common_surname_ranks = 200; // "较常见的姓" up to this rank
// Indexed by tone - 1, so tones 1 to 5 map here, with 5 the neutral tone.
constexpr std::string_view tone_names[] = {u8"阴平", u8"阳平", u8"上声", u8"去声", u8"轻声"};
constexpr std::string_view br = "<br />";

// The ids of the page's paragraphs; the client reads paragraphs by ids of protocol::paragraph_id_width bytes.
constexpr std::string_view name_id = "xm";
constexpr std::string_view surname_id = "xs";
constexpr std::string_view wish_id = "yy";
constexpr std::string_view source_id = "cc";
constexpr std::string_view grids_id = "wg";
constexpr std::string_view sound_id = "sd";
// The build fails if any id breaks the protocol's id rule, so a renamed id cannot reach a client
// that cannot read it.
static_assert(protocol::is_paragraph_id(name_id) && protocol::is_paragraph_id(surname_id) &&
              protocol::is_paragraph_id(wish_id) && protocol::is_paragraph_id(source_id) &&
              protocol::is_paragraph_id(grids_id) && protocol::is_paragraph_id(sound_id));

// A line cited for a name never holds these: death, grief, war, illness, decay, parting, vice.
constexpr std::u32string_view mournful =
    U"死亡丧葬坟墓棺魂魄鬼哭泣泪啼悲哀愁恨怨苦痛病衰老残断离别孤寂寞凄惨憔悴伤兵战杀血戈戍虏贼囚狱罪刑灾祸难厄穷"
    U"贫饥骨尸朽腐凋零枯荒废灭尽绝恶毒妖魔醉酒娼妓嫖淫奸妾婢奴寡鳏孀弃逝殁卒夭殇贬谪忉怛忧惧";

// Wraps the characters in corner brackets, as every quoted character in the page's text is shown.
std::string quoted(std::u32string_view chars) {
    return u8"「" + utf8_from_code_points(chars) + u8"」";
}

std::string quoted(char32_t code) {
    return quoted(std::u32string_view(&code, 1));
}

// False for a character that is not in the pool.
bool is_pet_prefix(const NameData& data, char32_t code) {
    const PoolCharacter* entry = data.pool_character(code);
    return entry && entry->prefix;
}

// The paragraph's lines, each ending with a line break, so that the client's separator stands on a line of its own.
class Paragraph {
public:
    // Returns the paragraph, so that calls chain as out.line(...).text() for the early returns
    // below.
    Paragraph& line(const std::string& text) {
        text_ += text;
        text_ += br;
        return *this;
    }
    bool empty() const { return text_.empty(); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Everything known about one character of the name, in the order of the name.
struct CharacterFacts {
    char32_t code = 0;
    bool in_surname = false;
    // Null when the character is not in the table. Paragraph code checks this before reading the
    // element, strokes or readings.
    const Hanzi* hanzi = nullptr;
    const PoolCharacter* pool = nullptr;
    std::string reading;     // as read here; empty when unknown
    std::string traditional; // the form naming books count (a surname's own form: 范 stays 范)
    // A value of 0 makes grids_paragraph give up rather than count a wrong grid.
    int kangxi_strokes = 0;  // of that form; 0 when unknown
};

// The reading of the given name's characters: a name of the lexicon or of the pet list as written there.
std::vector<std::string> given_readings(const NameData& data, std::u32string_view given) {
    // The whole-word reading from the lexicon comes before the pet list, and both come before
    // reading each character alone. facts_of indexes the result by position, so every branch
    // returns one reading per given character.
    std::vector<std::string> readings;
    if (const GivenWord* word = given.size() == 2 ? data.given_word(given) : nullptr)
        return {word->sounds[0].marked, word->sounds[1].marked};
    if (const PetName* pet = given.size() == 2 ? data.pet_name(given) : nullptr)
        return {pet->sounds[0].marked, pet->sounds[1].marked};
    for (char32_t code : given)
        readings.push_back(data.reading_of(code));
    return readings;
}

std::vector<CharacterFacts> facts_of(const NameData& data, const NameParts& parts) {
    std::vector<CharacterFacts> facts;
    for (std::size_t i = 0; i < parts.surname.size(); ++i) {
        const char32_t code = parts.surname[i];
        CharacterFacts fact{code, true, data.hanzi(code), data.pool_character(code), std::string(), std::string(), 0};
        if (fact.hanzi) {
            fact.traditional = fact.hanzi->traditional;
            fact.kangxi_strokes = fact.hanzi->kangxi_strokes;
        }
        // A listed surname's own traditional form and Kangxi count override the character table's.
        // split_name sets entry for exactly the surname's prefix, so index i lines up.
        if (parts.entry) {
            fact.traditional = utf8_from_code_point(parts.entry->traditional[i]);
            fact.kangxi_strokes = parts.entry->kangxi_strokes[i];
        }
        // Reading preference: the listed surname's sound, then a one-character surname entry's
        // first sound, then the character's first reading, else empty, which is shown as "?".
        if (parts.entry)
            fact.reading = parts.entry->sounds[i].marked;
        else if (const SurnameEntry* single = data.surname(parts.surname.substr(i, 1)))
            fact.reading = single->sounds.front().marked;
        else
            fact.reading = fact.hanzi ? fact.hanzi->readings.front() : std::string();
        facts.push_back(std::move(fact));
    }
    const std::vector<std::string> readings = given_readings(data, parts.given);
    for (std::size_t i = 0; i < parts.given.size(); ++i) {
        const char32_t code = parts.given[i];
        const Hanzi* hanzi = data.hanzi(code);
        // Given characters follow the surname's, so facts matches the order of the name and the
        // numbering of the character paragraphs.
        facts.push_back({code, false, hanzi, data.pool_character(code), readings[i],
                         hanzi ? hanzi->traditional : std::string(), hanzi ? hanzi->kangxi_strokes : 0});
    }
    return facts;
}

// The element shown for a character as read here, and what it rests on.
std::string element_text(const CharacterFacts& fact) {
    // Requires fact.hanzi, which character_paragraph checks before calling. The meaning and
    // radical bases show the table's element. Only the sound basis is worked out from the reading,
    // below.
    switch (fact.hanzi->basis) {
    case ElementBasis::meaning:
        return u8"五行属" + std::string(element_name(fact.hanzi->element)) + u8"（按字义）";
    case ElementBasis::radical:
        return u8"五行属" + std::string(element_name(fact.hanzi->element)) + u8"（按部首）";
    case ElementBasis::sound:
        break;
    }
    // Without a reading, the sound basis falls back to the table's element.
    const Element by_sound = fact.reading.empty() ? fact.hanzi->element : element_by_sound(make_syllable(fact.reading));
    return u8"五行属" + std::string(element_name(by_sound)) + u8"（按字义、部首均无定论，依字音归属）";
}

// The same choice as element_text without the explanation, for the one-line list in
// name_paragraph, which calls it only for characters with hanzi.
std::string short_element(const CharacterFacts& fact) {
    if (fact.hanzi->basis != ElementBasis::sound || fact.reading.empty())
        return std::string(element_name(fact.hanzi->element));
    return std::string(element_name(element_by_sound(make_syllable(fact.reading))));
}

// Tested in order: more than two characters, then two, then the common kind, then rank. A single,
// non-common surname of rank 150 is fairly common, while rank 0 (unranked) or above 200 is rare.
std::string surname_kind_text(const SurnameEntry& entry) {
    std::string text;
    if (entry.chars.size() > 2)
        text = u8"满族姓氏";
    else if (entry.chars.size() > 1)
        text = u8"复姓";
    else if (entry.kind == SurnameKind::common)
        text = u8"常见姓";
    else if (entry.rank > 0 && entry.rank <= fairly_common_surname_ranks)
        text = u8"较常见的姓";
    else
        text = u8"少见姓";
    if (entry.hundred_families)
        text += u8"，见于《百家姓》";
    return text;
}

// Unknown characters show "?" for their reading and strokes and are left out of the element list.
// One unknown character also suppresses the stroke total.
std::string name_paragraph(const NameParts& parts, const std::vector<CharacterFacts>& facts) {
    std::string pinyin;
    std::string strokes;
    std::string elements;
    int total_strokes = 0;
    bool strokes_known = true;
    for (const CharacterFacts& fact : facts) {
        const std::string text = utf8_from_code_point(fact.code);
        pinyin += (pinyin.empty() ? "" : " ") + (fact.reading.empty() ? std::string("?") : fact.reading);
        if (!strokes.empty())
            strokes += " + ";
        if (fact.hanzi) {
            strokes += text + " " + std::to_string(fact.hanzi->strokes);
            total_strokes += fact.hanzi->strokes;
            elements += (elements.empty() ? "" : u8"　") + text + short_element(fact);
        } else {
            strokes += text + " ?";
            strokes_known = false;
        }
    }
    Paragraph out;
    out.line(u8"姓名：" + utf8_from_code_points(parts.surname) + utf8_from_code_points(parts.given));
    out.line(u8"拼音：" + pinyin);
    const std::string surname = utf8_from_code_points(parts.surname);
    // listed_surname and surname_only dereference parts.entry, which split_name always sets for
    // those two kinds.
    switch (parts.kind) {
    case NameParts::Kind::listed_surname:
    case NameParts::Kind::surname_only:
        out.line(u8"姓氏：" + surname + u8"（" + surname_kind_text(*parts.entry) + u8"）");
        break;
    case NameParts::Kind::unlisted_surname:
        out.line(u8"姓氏：" + surname + u8"（本服务的姓氏表未收录，按常用读音解释）");
        break;
    case NameParts::Kind::pet_name:
        out.line(u8"这是一个小名，没有姓氏。");
        break;
    case NameParts::Kind::given_only:
        // also_surname is set only when split_name took a lexicon word whose first character is a
        // rare surname as a given name.
        if (parts.also_surname)
            out.line(u8"没有识别出姓氏：" + quoted(parts.given.substr(0, 1)) + u8"虽也是姓（读 " +
                     parts.also_surname->sounds.front().marked + u8"），但" + quoted(parts.given) +
                     u8"更常作名字，这里按名字解释。");
        else
            out.line(u8"没有识别出姓氏，下面按名字解释。");
        break;
    }
    // The given name gets its own line only when a surname was also shown.
    if (!parts.given.empty() && parts.kind != NameParts::Kind::given_only && parts.kind != NameParts::Kind::pet_name)
        out.line(u8"名字：" + utf8_from_code_points(parts.given));
    std::string stroke_line = u8"笔画：" + strokes;
    // A total is added only when every count is known and there is more than one character.
    if (strokes_known && facts.size() > 1)
        stroke_line += u8"，共 " + std::to_string(total_strokes) + u8" 画";
    out.line(stroke_line);
    if (!elements.empty())
        out.line(u8"五行（民间说法，仅供参考）：" + elements);
    return out.text();
}

// Called only when the name has a surname. Without a surname entry, the surname is unlisted and
// only the caveat is written.
std::string surname_paragraph(const NameData& data, const NameParts& parts) {
    Paragraph out;
    const std::string surname = quoted(parts.surname);
    if (!parts.entry) {
        out.line(u8"姓氏" + surname + u8"：本服务的姓氏表没有收录，读音按各字的常用读音给出，仅供参考。");
        return out.text();
    }
    std::string reading;
    std::string differs;  // the characters read otherwise as a surname, with their usual reading
    bool several = false; // a character with more than one reading
    // Walks the entry's sounds and reads chars[i] at the same index, so the two must be equally
    // long.
    for (std::size_t i = 0; i < parts.entry->sounds.size(); ++i) {
        reading += (i ? " " : "") + parts.entry->sounds[i].marked;
        const Hanzi* hanzi = data.hanzi(parts.entry->chars[i]);
        several = several || (hanzi && hanzi->readings.size() > 1);
        // Compares only each character's first, everyday reading with its reading as a surname.
        if (hanzi && hanzi->readings.front() != parts.entry->sounds[i].marked)
            differs += (differs.empty() ? "" : u8"，") + quoted(parts.entry->chars[i]) + u8"字平常多读 " +
                       hanzi->readings.front();
    }
    std::string line = u8"姓氏" + surname + (several ? u8"：作姓时读 " : u8"：读 ") + reading;
    // A family's other reading takes precedence, so the everyday-reading note is shown only when
    // there is none.
    if (!parts.entry->other_reading.empty())
        line += u8"，也有人家读 " + parts.entry->other_reading + u8"，以本家读法为准";
    else if (!differs.empty())
        line += u8"（" + differs + u8"）";
    out.line(line + u8"。");
    if (!parts.entry->origin.empty())
        out.line(u8"来源（旧时姓氏书的说法）：" + parts.entry->origin + u8"。");
    if (parts.entry->hundred_families)
        out.line(u8"此姓见于宋代蒙学读物《百家姓》。");
    else
        out.line(u8"此姓不见于《百家姓》。");
    return out.text();
}

// Returns early for an unknown character, for a surname character (explained in the surname
// paragraph) and for a pet prefix inside a pet name. Any other character gets its lean, meaning
// and, at most, one reason it is not used for names.
std::string character_paragraph(const NameData& data, const NameParts& parts, const CharacterFacts& fact) {
    Paragraph out;
    const std::string text = utf8_from_code_point(fact.code);
    if (!fact.hanzi) {
        out.line(text);
        out.line(u8"本服务未收录这个字的读音和字义。");
        return out.text();
    }
    std::string head = text + " " + (fact.reading.empty() ? std::string("?") : fact.reading);
    // For a listed surname, the traditional form is the entry's own, so 范 gets no traditional
    // note.
    if (fact.traditional != text)
        head += u8"（繁体" + fact.traditional + u8"）";
    head += std::string(u8"　") + std::to_string(fact.hanzi->strokes) + u8" 画（康熙笔画 " +
            std::to_string(fact.kangxi_strokes) + u8"）　" + element_text(fact);
    if (fact.in_surname) {
        out.line(head);
        out.line(u8"姓氏用字，见上文姓氏一节。");
        return out.text();
    }
    if (fact.pool && fact.pool->prefix && parts.kind == NameParts::Kind::pet_name) {
        out.line(head);
        out.line(u8"小名常用的亲昵前缀。");
        return out.text();
    }
    if (fact.pool) {
        switch (fact.pool->lean) {
        case Lean::male:
            head += u8"　多用于男孩";
            break;
        case Lean::female:
            head += u8"　多用于女孩";
            break;
        case Lean::neutral:
            head += u8"　男女皆宜";
            break;
        }
    }
    out.line(head);
    if (fact.pool)
        out.line(u8"字义：" + fact.pool->meaning);
    else
        out.line(u8"本服务未收录这个字的字义。");
    // Blocked is tested first, so a blocked character outside GB2312 gets only the blocking note.
    if (data.is_blocked(fact.code))
        out.line(u8"这个字含义不吉，本服务不用它起名。");
    else if (!is_gb2312_text(fact.hanzi->gbk))
        out.line(u8"这个字不在 GB2312 字符集中，有些软件和证件系统显示不了，本服务不用它起名。");
    return out.text();
}

// The wish is drawn from the first source that applies: the lexicon word, then the pet list, then
// a doubled character, then each character's own wish.
std::string wish_paragraph(const NameData& data, const NameParts& parts, const std::vector<CharacterFacts>& facts) {
    Paragraph out;
    std::vector<const CharacterFacts*> given;
    // Surname characters, and pet prefixes inside pet names, carry no wish and are left out.
    for (const CharacterFacts& fact : facts)
        if (!fact.in_surname && !(parts.kind == NameParts::Kind::pet_name && fact.pool && fact.pool->prefix))
            given.push_back(&fact);
    if (given.empty())
        return out.line(u8"寓意：这个名字只有姓氏，没有可解释的名字用字。").text();
    if (const GivenWord* word = parts.given.size() == 2 ? data.given_word(parts.given) : nullptr)
        return out.line(u8"寓意：" + word->meaning + u8"。").text();
    if (const PetName* pet = parts.given.size() == 2 ? data.pet_name(parts.given) : nullptr)
        return out.line(u8"寓意：" + pet->meaning + u8"。").text();

    // A doubled name such as 欣欣 takes its one character's wish once.
    const bool doubled = parts.given.size() == 2 && parts.given[0] == parts.given[1];
    if (doubled) {
        if (!given.front()->pool)
            return out.line(u8"寓意：本服务未收录" + quoted(parts.given[0]) + u8"的字义，无法给出寓意。").text();
        const std::string& wish = given.front()->pool->wish;
        // An empty wish or "-" both mean the character has no wish of its own.
        if (wish.empty() || wish == "-")
            return out.line(u8"寓意：叠字" + quoted(parts.given) + u8"读来亲切，取其字义。").text();
        return out.line(u8"寓意：叠字" + quoted(parts.given) + u8"读来亲切，有" + wish + u8"之意。").text();
    }
    std::vector<char32_t> unknown;
    std::string line;
    bool known = false;
    for (const CharacterFacts* fact : given) {
        if (!fact->pool) {
            unknown.push_back(fact->code);
            continue;
        }
        known = true;
        // A character without a wish of its own (a function word, a plain object) is taken for its meaning.
        if (fact->pool->wish.empty() || fact->pool->wish == "-")
            continue;
        line += (line.empty() ? "" : u8"，") + quoted(fact->code) + u8"有" + fact->pool->wish + u8"之意";
    }
    // Only when no given character is in the pool is there no wish line at all. Otherwise, unknown
    // characters are listed after the wishes.
    if (!known)
        return out.line(u8"寓意：本服务未收录这些字的字义，无法给出寓意。").text();
    out.line(line.empty() ? std::string(u8"寓意：这些字没有特别的寓意，取其字义。") : u8"寓意：" + line + u8"。");
    if (!unknown.empty())
        out.line(u8"本服务未收录" + quoted(std::u32string(unknown.begin(), unknown.end())) + u8"的字义。");
    return out.text();
}

// Every collection other than the three tested maps to 宋.
std::string dynasty_of(const std::string& collection) {
    if (collection == u8"诗经")
        return u8"先秦";
    if (collection == u8"楚辞")
        return u8"战国";
    if (collection == u8"唐诗")
        return u8"唐";
    return u8"宋";
}

// The sentence ending with its full stop, whatever the table left at its end.
std::string with_full_stop(std::string text) {
    // At most one trailing separator is removed. Full-width marks are three UTF-8 bytes, which is
    // why the sizes are compared. "春风又绿江南岸，" becomes "春风又绿江南岸。".
    for (std::string_view end : {u8"，", u8"；", u8"、", u8"：", ",", ";"}) {
        if (text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0) {
            text.erase(text.size() - end.size());
            break;
        }
    }
    // A line already ending in a full stop, exclamation or question mark is kept as it is.
    for (std::string_view stop : {u8"。", u8"！", u8"？"})
        if (text.size() >= stop.size() && text.compare(text.size() - stop.size(), stop.size(), stop) == 0)
            return text;
    return text + u8"。";
}

// One blocked or mournful character anywhere in the text rules it out.
bool fit_to_cite(const NameData& data, std::string_view text) {
    for (char32_t code : code_points(text))
        if (data.is_blocked(code) || mournful.find(code) != std::u32string_view::npos)
            return false;
    return true;
}

// Repeated characters and pet prefixes are dropped, so 欣欣 leaves one character and gets the
// doubled-name line rather than a verse.
std::string source_paragraph(const NameData& data, const NameParts& parts) {
    Paragraph out;
    std::u32string given;
    for (char32_t code : parts.given)
        if (!(parts.kind == NameParts::Kind::pet_name && is_pet_prefix(data, code)) && given.find(code) == given.npos)
            given += code;
    if (given.empty())
        return out.line(u8"出处：没有名字用字，无从查考。").text();
    if (given.size() == 1) {
        const bool doubled = parts.given.size() == 2 && parts.given[0] == parts.given[1];
        return out.line(doubled ? u8"出处：叠字名取字义，不另引诗句。" : u8"出处：单字名取字义，不另引诗句。").text();
    }
    const std::vector<Verse> sources = name_sources(data, given);
    // With no line found, a lexicon meaning that names a book (it holds 《) points the reader there
    // instead.
    if (sources.empty()) {
        const GivenWord* word = data.given_word(given);
        if (word && word->meaning.find(u8"《") != std::string::npos)
            return out.line(u8"出处：见寓意所说的典籍；本服务收录的诗文中没有这两个字连用的句子。").text();
        std::string chars;
        for (char32_t code : given)
            chars += quoted(code);
        return out.line(u8"出处：本服务收录的诗文中没有找到" + chars + u8"连用的句子。").text();
    }
    // The name's own verse was read by an editor; the other lines only hold the two characters side by side, in a
    // sense that may not be the name's.
    const GivenWord* word = data.given_word(given);
    std::size_t first_example = 0;
    if (word && word->verse) {
        out.line(u8"出处：");
        out.line(cite(sources.front()));
        first_example = 1;
    }
    if (first_example < sources.size()) {
        out.line(first_example ? u8"诗文中连用的其他例句（字义未必与名字相同）："
                               : u8"出处：名字没有考定的出处；诗文中连用的例句（字义未必与名字相同）：");
        for (std::size_t i = first_example; i < sources.size(); ++i)
            out.line(cite(sources[i]));
    }
    return out.text();
}

// The tests are directional, so the argument order matters: grids_paragraph passes heaven and
// person, then person and earth. Any other pair of distinct elements is reported as 相生.
std::string relation_text(Element from, Element to) {
    if (from == to)
        return u8"比和";
    if (overcoming_element(to) == from)
        return u8"相克";
    if (overcoming_element(from) == to)
        return u8"受克";
    return u8"相生";
}

// The early returns ensure that five_grids gets at least one stroke count on each side and at most
// a two-character surname. They also stop the count when any character lacks a Kangxi number.
std::string grids_paragraph(const NameData& data, const NameParts& parts, const std::vector<CharacterFacts>& facts) {
    Paragraph out;
    out.line(u8"三才五格：民间姓名学的传统算法，按繁体字的康熙笔画计数，仅供参考。");
    if (parts.kind == NameParts::Kind::pet_name)
        return out.line(u8"这是小名，没有姓氏，不计算五格。").text();
    if (parts.surname.empty())
        return out.line(u8"没有识别出姓氏，不计算五格。").text();
    if (parts.given.empty())
        return out.line(u8"只有姓氏，没有名字，不计算五格。").text();
    if (parts.surname.size() > 2)
        return out.line(u8"这种算法只为单姓和复姓而设，多字的姓氏不计算五格。").text();
    std::vector<int> surname_strokes;
    std::vector<int> given_strokes;
    std::string counted;
    for (const CharacterFacts& fact : facts) {
        if (!fact.hanzi || fact.kangxi_strokes == 0)
            return out.line(u8"有字未收录，无法计算五格。").text();
        (fact.in_surname ? surname_strokes : given_strokes).push_back(fact.kangxi_strokes);
        counted += (counted.empty() ? "" : u8"、") + fact.traditional + " " + std::to_string(fact.kangxi_strokes);
    }
    out.line(u8"康熙笔画：" + counted + u8"（偏旁按本字计，如氵作水 4 画、扌作手 4 画、艹作艸 6 画）");
    const FiveGrids grids = five_grids(surname_strokes, given_strokes);
    // The display order (heaven, person, earth, outer, total) is used both for the numbers line
    // and for the readings.
    const std::pair<const char*, int> named[] = {{u8"天格", grids.heaven},
                                                 {u8"人格", grids.person},
                                                 {u8"地格", grids.earth},
                                                 {u8"外格", grids.outer},
                                                 {u8"总格", grids.total}};
    std::string numbers;
    for (const auto& [name, number] : named)
        numbers += (numbers.empty() ? "" : u8"　") + std::string(name) + " " + std::to_string(number) + u8"（" +
                   std::string(element_name(grid_element(number))) + u8"）";
    out.line(numbers);
    // The three talents are the elements of heaven, person and earth.
    const Element heaven = grid_element(grids.heaven), person = grid_element(grids.person),
                  earth = grid_element(grids.earth);
    out.line(u8"三才：" + std::string(element_name(heaven)) + std::string(element_name(person)) +
             std::string(element_name(earth)) + u8"（天格与人格" + relation_text(heaven, person) + u8"，人格与地格" +
             relation_text(person, earth) + u8"）");
    bool folded = false;
    for (const auto& [name, number] : named) {
        // A number above 81 is folded before its reading is looked up, and the note about folding
        // is added after the readings.
        const GridReading& reading = data.grid_reading(grid_reading_number(number));
        out.line(std::string(name) + " " + std::to_string(number) + u8"：" + reading.verdict + u8"，" + reading.phrase);
        folded = folded || number > 81;
    }
    if (folded)
        out.line(u8"数理只有 1 到 81，超过 81 的数按旧例减去 80 再看。");
    out.line(u8"八十一数的吉凶是旧时的说法，各家不尽相同，不宜当作取名的依据。");
    return out.text();
}

// Collects the syllables that have readings into a NameSound, then adds warnings for flat tones,
// three third tones, repeated syllables, an unlucky homophone, a given character repeating the
// surname and a famous name. It praises the sound only when none of these apply.
std::string sound_paragraph(const NameData& data, const NameParts& parts, const std::vector<CharacterFacts>& facts) {
    Paragraph out;
    NameSound sound;
    std::string tones;
    for (const CharacterFacts& fact : facts) {
        // A missing reading leaves sound shorter than facts. The repeated-syllable loop therefore
        // runs only when sound.complete, so positions in sound match positions in facts.
        if (fact.reading.empty()) {
            sound.complete = false;
            continue;
        }
        const Syllable syllable = make_syllable(fact.reading);
        sound.add(syllable);
        // Assumes make_syllable gives a tone from 1 to 5.
        tones += (tones.empty() ? "" : u8"　") + syllable.marked + u8"（" +
                 std::string(tone_names[static_cast<std::size_t>(syllable.tone - 1)]) + u8"）";
    }
    out.line(u8"声调：" + tones);
    bool warned = false;
    if (tones_all_same(sound)) {
        out.line(u8"三个字声调相同，读来略显平板。");
        warned = true;
    }
    if (sound.complete && three_third_tones(sound)) {
        out.line(u8"提示：连着三个上声，读时要连续变调，不太顺口。");
        warned = true;
    }
    bool adjacent_same_tone = false;
    // This only decides the closing praise; repeated tones alone raise no warning.
    for (std::size_t i = 1; i < sound.size; ++i)
        adjacent_same_tone = adjacent_same_tone || sound.tone[i] == sound.tone[i - 1];
    for (std::size_t i = 1; i < sound.size && sound.complete; ++i) {
        // Two different characters with the same syllable are warned about. A doubled character
        // such as 欣欣 is not, since its codes are equal.
        if (sound.key[i] == sound.key[i - 1] && facts[i].code != facts[i - 1].code) {
            const bool same_tone = sound.tone[i] == sound.tone[i - 1];
            out.line(u8"提示：" + quoted(facts[i - 1].code) + quoted(facts[i].code) +
                     (same_tone ? u8"同音（" + facts[i].reading + u8"），连读重复，不够清爽。"
                                : u8"音节相同（" + facts[i - 1].reading + u8"、" + facts[i].reading +
                                      u8"），只是声调不同，连读拗口。"));
            warned = true;
        }
    }
    if (const Homophone* homophone = unfortunate_sound(data, sound)) {
        // Where in the name the sound stands: the characters of those syllables.
        std::u32string heard;
        // Finds the first position where the homophone's keys match consecutive syllables, and
        // collects those characters. heard becoming non-empty ends the search.
        for (std::size_t start = 0; start + homophone->keys.size() <= sound.size && heard.empty(); ++start) {
            bool same = true;
            for (std::size_t k = 0; k < homophone->keys.size() && same; ++k)
                same = sound.key[start + k] == homophone->keys[k];
            if (same)
                for (std::size_t k = 0; k < homophone->keys.size(); ++k)
                    heard += facts[start + k].code;
        }
        out.line(u8"提示：" + quoted(heard) + u8"读来像「" + homophone->heard_as + u8"」（不计声调），起名时宜避开。");
        warned = true;
    }
    // Each given character that also appears in the surname is reported once, however often it
    // repeats.
    std::u32string repeated;
    for (const CharacterFacts& fact : facts)
        if (!fact.in_surname && parts.surname.find(fact.code) != std::u32string::npos &&
            repeated.find(fact.code) == std::u32string::npos)
            repeated += fact.code;
    for (char32_t code : repeated) {
        out.line(u8"提示：名字重复了姓氏的" + quoted(code) + u8"字。");
        warned = true;
    }
    // The full name is checked first. Only if it is not famous is the surname plus the first given
    // character checked, for a two-character given name. A "重名极多" entry is ignored for that
    // opening.
    if (!parts.surname.empty() && !parts.given.empty()) {
        const std::u32string full = parts.surname + parts.given;
        if (const std::string* who = data.famous_person(full)) {
            if (*who == u8"重名极多")
                out.line(u8"提示：" + quoted(full) + u8"是全国重名最多的姓名之一。");
            else
                out.line(u8"提示：与" + quoted(full) + u8"同名（" + *who + u8"之一）。");
            warned = true;
        } else if (parts.given.size() == 2) {
            // The name opens with a famous name (周瑜涵): a reader hears that first.
            const std::u32string opening = parts.surname + parts.given.substr(0, 1);
            if (const std::string* who = data.famous_person(opening); who && *who != u8"重名极多") {
                out.line(u8"提示：前两个字是" + quoted(opening) + u8"（" + *who + u8"之一），读来容易联想到此人。");
                warned = true;
            }
        }
    }
    // Praise requires no warning, every reading known, more than one syllable and no two
    // neighbouring syllables with the same tone.
    if (!warned && sound.complete && sound.size > 1 && !adjacent_same_tone)
        out.line(u8"声调有起伏，读来顺口。");
    return out.text();
}

// The id and the content are written as given; the paragraph functions build their content in
// advance.
void add_paragraph(std::string& page, std::string_view id, const std::string& content) {
    page += "<p id=\"";
    page += id;
    page += "\">" + content + "</p>\n";
}

} // namespace

// Rules in order: a two-character pet name first (a doubled character, a pet prefix, or a listed
// pet name that is not a lexicon word). Then the longest listed surname prefix, up to four
// characters. Then, for three or more characters, the first character as an unlisted surname.
// Otherwise the whole name is a given name. 欧阳娜娜 finds 欧阳 at length 2, giving a listed surname and
// the given name 娜娜. An empty name becomes given_only with an empty given name.
NameParts split_name(const NameData& data, std::u32string_view name) {
    NameParts parts;
    // A pet name of the list that is also a given name of the lexicon (朝晖) is explained as a given name.
    const bool listed_pet = name.size() == 2 && data.pet_name(name) && !data.given_word(name);
    if (name.size() == 2 && (name[0] == name[1] || is_pet_prefix(data, name[0]) || listed_pet)) {
        parts.kind = NameParts::Kind::pet_name;
        parts.given = name;
        return parts;
    }
    for (std::size_t length = std::min<std::size_t>(4, name.size()); length >= 1; --length) {
        const SurnameEntry* entry = data.surname(name.substr(0, length));
        if (!entry)
            continue;
        // Counts as common by kind or by a rank of at most 300. Rank 0, unranked, is never common.
        const bool common =
            entry->kind == SurnameKind::common || (entry->rank > 0 && entry->rank <= common_surname_ranks);
        // A name that is entirely a surname has an empty given name.
        if (length == name.size()) {
            parts.kind = NameParts::Kind::surname_only;
        } else if (name.size() == 2 && !common && data.given_word(name)) {
            // Two characters that make a given name of the lexicon, the first only a rare surname (朝晖).
            parts.kind = NameParts::Kind::given_only;
            parts.given = name;
            parts.also_surname = entry;
            return parts;
        } else {
            parts.kind = NameParts::Kind::listed_surname;
        }
        parts.entry = entry;
        parts.surname = name.substr(0, length);
        parts.given = name.substr(length);
        return parts;
    }
    if (name.size() >= 3) {
        parts.kind = NameParts::Kind::unlisted_surname;
        parts.surname = name.substr(0, 1);
        parts.given = name.substr(1);
        return parts;
    }
    parts.kind = NameParts::Kind::given_only;
    parts.given = name;
    return parts;
}

// Single poems from 唐诗, 宋诗, 宋词 and 五代词 are cited as dynasty, author and title, with 佚名 for an
// unknown author. Other collections put the collection before the title, and without an author
// they drop the dynasty too.
std::string cite(const Verse& verse) {
    std::string source;
    if (verse.collection == u8"唐诗" || verse.collection == u8"宋诗" || verse.collection == u8"宋词" ||
        verse.collection == u8"五代词")
        source =
            verse.dynasty + u8"·" + (verse.author.empty() ? u8"佚名" : verse.author) + u8"《" + verse.title + u8"》";
    else if (!verse.author.empty())
        source = verse.dynasty + u8"·" + verse.author + u8"《" + verse.collection + u8"·" + verse.title + u8"》";
    else
        source = u8"《" + verse.collection + u8"·" + verse.title + u8"》";
    return source + u8"：" + with_full_stop(verse.text);
}

// Only a two-character name gets sources. The lexicon's verse comes first. Then come poetry lines
// that hold both characters, kept only when the two stand together in order and neither the line
// nor the title is unfit. At most one line is kept per text or per poem, and the list stops at
// sources_shown.
std::vector<Verse> name_sources(const NameData& data, std::u32string_view given) {
    std::vector<Verse> sources;
    if (given.size() != 2)
        return sources; // a one-character name is explained by its meaning, not by a line that merely holds it
    if (const GivenWord* word = data.given_word(given))
        if (word->verse)
            sources.push_back(*word->verse);
    const PoetryIndex& poetry = data.poetry();
    const std::string together = utf8_from_code_points(given);
    for (std::size_t line : poetry.lines_with_all(given, 400)) {
        if (sources.size() == sources_shown)
            break;
        const PoetryLine& verse = poetry.lines()[line];
        const Poem& poem = poetry.poems()[verse.poem];
        // The name itself stands in the line, and neither the line nor its poem's title is grim.
        if (verse.text.find(together) == std::string::npos || !fit_to_cite(data, verse.text) ||
            !fit_to_cite(data, poem.title))
            continue;
        Verse found{poem.collection, dynasty_of(poem.collection), poem.author, poem.title, verse.text};
        // One line a poem is enough (甫田 says it twice, 忉忉 and 怛怛).
        const bool seen = std::any_of(sources.begin(), sources.end(), [&](const Verse& cited) {
            // Comparing texts after with_full_stop treats lines that differ only in their final
            // punctuation as the same line.
            return with_full_stop(cited.text) == with_full_stop(found.text) ||
                   (cited.title == found.title && cited.author == found.author);
        });
        if (!seen)
            sources.push_back(std::move(found));
    }
    return sources;
}

// Paragraph order is fixed: name, surname (only when there is one), one per character with ids
// numbered from 1 in name order, then wish, source, grids and sound. The name in the title is
// HTML-escaped. The whole page is assembled in UTF-8 and converted to GBK in one step.
std::string render_meaning_page(const NameData& data, std::u32string_view name) {
    const NameParts parts = split_name(data, name);
    const std::vector<CharacterFacts> facts = facts_of(data, parts);
    const std::string title = html_escape(utf8_from_code_points(name));

    std::string page = u8"<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"GBK\">\n<title>";
    page += title + u8" - 名字释义</title>\n</head>\n<body>\n<h1>" + title + "</h1>\n";
    add_paragraph(page, name_id, name_paragraph(parts, facts));
    if (!parts.surname.empty())
        add_paragraph(page, surname_id, surname_paragraph(data, parts));
    for (std::size_t i = 0; i < facts.size(); ++i)
        add_paragraph(page, protocol::character_paragraph_id(static_cast<int>(i) + 1),
                      character_paragraph(data, parts, facts[i]));
    add_paragraph(page, wish_id, wish_paragraph(data, parts, facts));
    add_paragraph(page, source_id, source_paragraph(data, parts));
    add_paragraph(page, grids_id, grids_paragraph(data, parts, facts));
    add_paragraph(page, sound_id, sound_paragraph(data, parts, facts));
    page += "</body>\n</html>\n";
    return gbk_from_utf8(page);
}

} // namespace namer::service
