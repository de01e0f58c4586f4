#!/usr/bin/env python3
"""Writes the naming service's tables into service/data/.

Sources:
  ../shared/data/characters/char_base.json   readings, strokes, radicals, frequency tiers (MIT, 码谱)
  ../shared/data/poetry/*.json                the Book of Songs, the Songs of Chu, 300 Tang poems, 300 Song lyrics,
                                              the Hundred Family Surnames (MIT, chinese-poetry)
  /usr/share/unicode/Unihan_*.txt.bz2         kGB0 (the GB2312 hanzi), readings, kTotalStrokes, kRSKangXi
                                              (Unicode licence)
  tools/service/derived/                      tables mined from the whole chinese-poetry corpus by
                                              mine_poetry_words.py: the words of verse and their verses, the poets
  tools/service/curated/                      what this project writes itself: the name pool with its meanings, the
                                              lexicon of given names, pet names, famous names, word sounds a name
                                              must not make, surnames and their ranks, element overrides
  service/data/blocklist.txt                  hand-written; checked against the pool

Traditional characters are converted with Debian's opencc (t2s.json); the traditional form of a character, whose
Kangxi radical and strokes naming books count, comes from opencc's s2t.json.

Run from the project root: python3 tools/service/gen_service_data.py [--shared ../shared/data]
The build never runs this; its outputs are committed.
"""

import argparse
import bz2
import json
import re
import subprocess
import sys
import unicodedata
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from poetry_corpus import MOURNFUL, gbk_ok  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
CURATED = ROOT / "tools" / "service" / "curated"
DERIVED = ROOT / "tools" / "service" / "derived"
OUT = ROOT / "service" / "data"
UNIHAN = Path("/usr/share/unicode")

ELEMENTS = "金木水火土"

# The element of a character by the Kangxi radical of its traditional form (radical numbers), as naming books
# reckon it: 金 metal, jade, blades; 木 plants, grain, silk, cloth; 水 water, ice, rain, fish, black; 火 fire, sun,
# heart, red; 土 earth, mountain, stone, field, mound, yellow, shelter.
RADICAL_ELEMENT = {
    "金": (167, 96, 18, 62, 69, 106),
    "木": (75, 140, 118, 115, 119, 120, 145, 97, 199),
    "水": (85, 15, 173, 195, 203),
    "火": (86, 72, 61, 155),
    "土": (32, 46, 112, 102, 170, 201, 27, 53),
}

# Shown, never used to choose: the element of the initial of a reading after the five sounds of the old rhyme
# tables (齿音 金, 牙音 木, 唇音 水, 舌音 火, 喉音 土). The service computes it at run time for the reading it shows.

# Strokes of the 214 Kangxi radicals in their full form, by radical number: (first, last, strokes).
RADICAL_STROKES = [(1, 6, 1), (7, 29, 2), (30, 60, 3), (61, 94, 4), (95, 117, 5), (118, 146, 6), (147, 166, 7),
                   (167, 175, 8), (176, 186, 9), (187, 194, 10), (195, 200, 11), (201, 204, 12), (205, 208, 13),
                   (209, 210, 14), (211, 211, 15), (212, 213, 16), (214, 214, 17)]

# In the five grids the numerals count as the number they write.
NUMERAL_STROKES = {"一": 1, "二": 2, "三": 3, "四": 4, "五": 5, "六": 6, "七": 7, "八": 8, "九": 9, "十": 10}

TONE_MARKS = "āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜńňǹḿ"
COLLECTIONS = ("诗经", "楚辞", "论语", "孟子", "大学", "中庸", "唐诗", "宋诗", "宋词", "五代词")


def fail(message):
    sys.exit(f"gen_service_data: {message}")


def clean_reading(reading):
    reading = unicodedata.normalize("NFC", reading.strip().replace("ɡ", "g").replace("ɑ", "a"))
    if not re.fullmatch(r"[a-zü" + TONE_MARKS + "]+", reading):
        return None
    return reading


def toneless(reading):
    table = str.maketrans("āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜńňǹ", "aaaaeeeeiiiioooouuuuüüüünnn")
    return reading.translate(table).replace("ü", "v")


def read_char_base(shared):
    text = (shared / "characters" / "char_base.json").read_text(encoding="utf-8").strip()
    if not text.startswith("["):
        text = "[" + text.rstrip(",") + "]"
    table = {}
    for entry in json.loads(text):
        readings = [r for r in (clean_reading(p) for p in entry["pinyin"]) if r]
        table[entry["char"]] = {
            "readings": readings,
            "strokes": entry["strokes"],
            "frequency": entry["frequency"],
        }
    return table


def read_unihan(file_name, fields):
    values = {}
    with bz2.open(UNIHAN / file_name, "rt", encoding="utf-8") as source:
        for line in source:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field in fields:
                values.setdefault(field, {})[chr(int(code[2:], 16))] = value
    return values


def unihan_readings(char, unihan):
    """Every reading Unihan knows for the character, its kMandarin reading first."""
    found = []
    for field in ("kMandarin", "kTGHZ2013", "kXHC1983", "kHanyuPinyin"):
        for token in unihan.get(field, {}).get(char, "").split():
            for reading in token.split(":")[-1].split(","):
                reading = clean_reading(reading.rstrip("*"))
                if reading and reading not in found:
                    found.append(reading)
    return found


def checked_readings(char, readings, unihan):
    """char_base's readings, unless Unihan does not know the first one (char_base has a few slips such as 琤 jùn
    or a toneless 耐 nai): then Unihan's kMandarin reading comes first."""
    known = unihan_readings(char, unihan)
    if known and (not readings or readings[0] not in known):
        readings = [known[0]] + [r for r in readings if r in known and r != known[0]]
    return readings


def gb2312_ok(text):
    try:
        text.encode("gb2312")
        return True
    except UnicodeEncodeError:
        return False


def opencc(config, texts):
    """Converts strings with opencc (t2s.json or s2t.json), in one run."""
    joined = "\n".join(t.replace("\n", " ") for t in texts)
    result = subprocess.run(["opencc", "-c", config], input=joined, capture_output=True, text=True, check=True)
    lines = result.stdout.split("\n")
    if lines and lines[-1] == "" and len(lines) == len(texts) + 1:
        lines.pop()
    if len(lines) != len(texts):
        fail("opencc changed the number of lines")
    return lines


def t2s(texts):
    return opencc("t2s.json", texts)


def curated_lines(name, folder=CURATED):
    for raw in (folder / name).read_text(encoding="utf-8").splitlines():
        line = raw.strip()
        if line and not line.startswith("#"):
            yield line


def radical_strokes(number):
    for first, last, strokes in RADICAL_STROKES:
        if first <= number <= last:
            return strokes
    fail(f"no Kangxi radical {number}")


def kangxi_facts(char, traditional, unihan):
    """(Kangxi strokes, Kangxi radical number) of a character, counted on its traditional form with the radical
    in its full form (氵 4, 扌 4, 忄 4, 艹 6, 王 as 玉 5, 礻 5, 衤 6, 月 as 肉 6, 阝 8 or 7 …)."""
    for form in (traditional, char):
        value = unihan["kRSKangXi"].get(form)
        if not value:
            continue
        radical, extra = value.split()[0].split(".")
        radical, extra = int(radical.rstrip("'")), int(extra)
        total = int(unihan["kTotalStrokes"][form].split()[0])
        # A character that is its radical (王, 月, 黄) counts as written; otherwise the radical counts in full, and
        # never fewer strokes than the character has as written (the dictionary places 露 under 雨 + 12).
        strokes = total if extra <= 0 else max(radical_strokes(radical) + extra, total)
        return NUMERAL_STROKES.get(char, strokes), radical
    return None, None


def element_of(char, radical, overrides):
    """(element, basis): by meaning (义) where the override table settles it, else by the Kangxi radical (部);
    otherwise no element (the service shows the sound rule's element, marked as such)."""
    if char in overrides:
        # "-": the radical would give one, but the character's meaning belongs to no element.
        return (overrides[char], "义") if overrides[char] != "-" else ("-", "-")
    for element, radicals in RADICAL_ELEMENT.items():
        if radical in radicals:
            return element, "部"
    return "-", "-"


def read_char_tables(shared):
    chars = read_char_base(shared)
    unihan = read_unihan("Unihan_OtherMappings.txt.bz2", {"kGB0"})
    unihan.update(read_unihan("Unihan_Readings.txt.bz2", {"kMandarin", "kHanyuPinyin", "kXHC1983", "kTGHZ2013"}))
    unihan.update(read_unihan("Unihan_IRGSources.txt.bz2", {"kTotalStrokes"}))
    unihan.update(read_unihan("Unihan_RadicalStrokeCounts.txt.bz2", {"kRSKangXi"}))
    for char, info in chars.items():
        if char in unihan["kGB0"] or info["frequency"] <= 3:
            info["readings"] = checked_readings(char, info["readings"], unihan)
    return chars, unihan


def read_blocklist():
    chars = set()
    for raw in (OUT / "blocklist.txt").read_text(encoding="utf-8").splitlines():
        if not raw.startswith("#"):
            chars.update(raw.split())
    return {c for word in chars for c in word}


def read_pool(chars, unihan, blocked):
    pool = []
    seen = set()
    for line in curated_lines("name_pool.txt"):
        fields = line.split()
        if len(fields) not in (5, 6):
            fail(f"name_pool.txt: malformed line {line!r}")
        char, lean, use, meaning, wish = fields[:5]
        if char in seen:
            fail(f"name_pool.txt: {char} twice")
        seen.add(char)
        if lean not in ("m", "f", "n") or not set(use) <= set("fdsga-"):
            fail(f"name_pool.txt: bad lean or use in {line!r}")
        if char in blocked and use != "-":
            fail(f"name_pool.txt: {char} is on the blocklist but marked for use")
        if not gbk_ok(char + meaning + wish):
            fail(f"name_pool.txt: {char} line has text outside GBK")
        known = chars[char]["readings"] if char in chars else unihan_readings(char, unihan)
        reading = clean_reading(fields[5]) if len(fields) == 6 else (known[0] if known else None)
        if not reading:
            fail(f"name_pool.txt: no reading for {line!r}")
        if use != "-" and not gb2312_ok(char):
            fail(f"name_pool.txt: {char} is proposed but lies outside GB2312 (the client shows no pinyin for it)")
        pool.append((char, reading, lean, use, meaning, wish))
    return pool


SHORTLIST_KINDS = {"名": "two-character given name", "单": "one-character given name", "叠": "doubled given name",
                   "小": "pet name"}


def read_shortlist():
    """The names readers put on a shortlist (curated/shortlist.txt), by kind: {kind: set of names}."""
    shortlist = {kind: set() for kind in SHORTLIST_KINDS}
    for line in curated_lines("shortlist.txt"):
        fields = line.split("\t")
        if len(fields) != 2 or fields[0] not in SHORTLIST_KINDS:
            fail(f"shortlist.txt: malformed line {line!r}")
        kind, name = fields
        if name in shortlist[kind]:
            fail(f"shortlist.txt: {kind} {name} twice")
        shortlist[kind].add(name)
    return shortlist


def mark_shortlisted_pool(pool, shortlist):
    """Adds p (alone) and q (doubled) to the use of pool characters readers shortlisted that way."""
    marked = []
    for char, reading, lean, use, meaning, wish in pool:
        extra = ""
        if char in shortlist["单"]:
            if "s" not in use:
                fail(f"shortlist.txt: {char} is shortlisted alone but may not stand alone")
            extra += "p"
        if char * 2 in shortlist["叠"]:
            if "d" not in use:
                fail(f"shortlist.txt: {char}{char} is shortlisted but {char} may not be doubled")
            extra += "q"
        marked.append((char, reading, lean, use + extra, meaning, wish))
    known = {row[0] for row in pool}
    for name in shortlist["单"] | {n[0] for n in shortlist["叠"]}:
        if name not in known:
            fail(f"shortlist.txt: {name} is not in the pool")
    return marked


def read_surnames(shared, chars):
    text = json.loads((shared / "poetry" / "baijiaxing.json").read_text(encoding="utf-8"))["paragraphs"]
    text = "".join(t2s(text))
    text = text[: text.index("百家姓终")]
    compounds = {}
    for line in curated_lines("compound_surnames.txt"):
        name, *syllables = line.split()
        if name not in text:
            fail(f"compound surname {name} is not in the Hundred Family Surnames")
        compounds[name] = " ".join(clean_reading(s) for s in syllables)
    readings = {}
    alternates = {}
    for line in curated_lines("surname_readings.txt"):
        main, _, other = line.partition("/")
        name, *syllables = main.split()
        if len(syllables) != len(name) or not all(clean_reading(s) for s in syllables + other.split()):
            fail(f"surname_readings.txt: malformed line {line!r}")
        readings[name] = " ".join(syllables)
        if other.strip():
            alternates[name] = " ".join(other.split())
    notes = {}
    for line in curated_lines("surname_notes.txt"):
        name, note = line.split("\t")
        if not gbk_ok(note) or note.endswith("。"):
            fail(f"surname_notes.txt: bad note for {name}")
        notes[name] = note
    ranked = [c for line in curated_lines("surname_ranks.txt") for c in line.split()]
    if len(ranked) != len(set(ranked)):
        fail("surname_ranks.txt lists a surname twice")
    rank = {name: i + 1 for i, name in enumerate(ranked)}

    listed = []
    i = 0
    while i < len(text):
        if text[i : i + 2] in compounds:
            listed.append(text[i : i + 2])
            i += 2
        elif "\u4e00" <= text[i] <= "\u9fff":
            listed.append(text[i])
            i += 1
        else:
            i += 1
    in_text = set(listed)

    def reading_of(name):
        if name in compounds:
            return compounds[name]
        info = chars.get(name)
        if not info and name not in readings:
            fail(f"surname {name} has no reading")
        return readings.get(name) or info["readings"][0]

    def kind_of(name):
        # Common: the hundred largest today. Rare (for fiction): in the old text, outside the 300 largest, written
        # with familiar characters. Everything else is recognised, never proposed.
        if rank.get(name, 10**6) <= 100:
            return "c"
        # A one-character surname that is one of the 500 commonest characters (水, 家, 能, 空) reads as a word.
        familiar = all(c in chars and chars[c]["frequency"] <= 3 for c in name)
        wordlike = len(name) == 1 and chars[name]["frequency"] == 0
        if name in in_text and rank.get(name, 10**6) > 300 and familiar and not wordlike:
            return "r"
        return "o"

    rows = []
    seen = set()
    for name in ranked + listed + list(readings):
        # Two old surnames can share one simplified character (鬱 and 郁); the first stands.
        if name in seen:
            continue
        seen.add(name)
        rows.append((name, reading_of(name), kind_of(name), rank.get(name, 0), "y" if name in in_text else "n",
                     notes.get(name, "-"), alternates.get(name, "-")))
    return rows


def split_sentences(text):
    text = re.sub(r"[(（][^)）]*[)）]", "", text).strip()
    return [s for s in re.findall(r"[^。！？；]+[。！？；]?", text) if s.strip()]


def read_poetry(shared):
    poems = []  # (collection, title, author, [paragraphs])
    for poem in json.loads((shared / "poetry" / "shijing.json").read_text(encoding="utf-8")):
        place = poem["section"] if poem["chapter"] == "国风" else poem["chapter"]
        title, content = poem["title"], poem["content"]
        # The source writes 著 (the court before the gate) as 着 in 《齐风·著》.
        if place == "齐风" and title == "着":
            title, content = "著", [line.replace("着", "著") for line in content]
        poems.append(("诗经", f"{place}·{title}", "", content))
    for poem in json.loads((shared / "poetry" / "chuci.json").read_text(encoding="utf-8")):
        title = poem["title"] if poem["section"] == poem["title"] else f"{poem['section']}·{poem['title']}"
        poems.append(("楚辞", title, poem.get("author", ""), poem["content"]))
    tang = json.loads((shared / "poetry" / "tangshi300.json").read_text(encoding="utf-8"))
    for group in tang["content"]:
        for poem in group["content"]:
            poems.append(("唐诗", poem["chapter"], poem["author"], poem["paragraphs"]))
    for poem in json.loads((shared / "poetry" / "songci300.json").read_text(encoding="utf-8")):
        poems.append(("宋词", poem["rhythmic"], poem["author"], poem["paragraphs"]))

    # Convert the titles, authors and lines of the Tang poems and Song lyrics in one opencc run.
    pending = []
    for collection, title, author, paragraphs in poems:
        if collection in ("唐诗", "宋词"):
            pending += [title, author] + paragraphs
    converted = iter(t2s(pending))
    result = []
    for collection, title, author, paragraphs in poems:
        if collection in ("唐诗", "宋词"):
            title, author = next(converted), next(converted)
            paragraphs = [next(converted) for _ in paragraphs]
        # Middle dots come in several code points; GBK has the one of U+00B7. A series and its poem take one too.
        title, author = (re.sub("[\u30fb\u2027\u2022\uff65]", "·", t) for t in (title, author))
        title = re.sub(r"\s+", "·", title.strip())
        if not gbk_ok(title + author):
            fail(f"poem title or author outside GBK: {title} {author}")
        sentences = [s for p in paragraphs for s in split_sentences(p) if "[" not in s and gbk_ok(s)]
        if sentences:
            result.append((collection, title, author, sentences))
    return result


def read_mined_verses():
    """Every verse mine_poetry_words.py found for a word: {word: [verse key, ...]}."""
    verses = {}
    for line in curated_lines("poetry_words.tsv", DERIVED):
        word, _count, *found = line.split("\t")
        verses[word] = found
    return verses


def syllables_of(reading, count, what):
    syllables = reading.split(" ")
    if len(syllables) != count or not all(clean_reading(s) for s in syllables):
        fail(f"{what}: bad reading {reading!r}")
    return syllables


def check_reading(char, syllable, hanzi_readings, what):
    if syllable not in hanzi_readings.get(char, []):
        fail(f"{what}: {char} is not read {syllable} (known: {', '.join(hanzi_readings.get(char, []))})")


def read_sound_words():
    rows = []
    seen = set()
    for line in curated_lines("sound_words.txt"):
        fields = line.split("\t")
        if len(fields) != 3 or fields[2] not in ("粗俗", "骂人", "不吉", "尴尬"):
            fail(f"sound_words.txt: malformed line {line!r}")
        syllables, word, kind = fields
        if not re.fullmatch(r"[a-z]+( [a-z]+){1,2}", syllables) or len(syllables.split()) != len(word):
            fail(f"sound_words.txt: bad syllables in {line!r}")
        if syllables in seen:
            continue  # one word per sound is enough
        seen.add(syllables)
        rows.append((syllables, word, kind))
    return rows


def sound_hits(syllables, sounds):
    """The sound word heard in a run of toneless syllables, or None."""
    for length in (2, 3):
        for start in range(len(syllables) - length + 1):
            heard = sounds.get(" ".join(syllables[start : start + length]))
            if heard:
                return heard
    return None


def read_lexicon(pool_by_char, hanzi_readings, mined, sounds, shortlisted):
    """The given names of two characters (curated/given_words.txt) and the verses they cite."""
    verses = []
    verse_ids = {}
    rows = []
    seen = set()
    for line in curated_lines("given_words.txt"):
        fields = line.split("\t")
        if len(fields) != 6:
            fail(f"given_words.txt: malformed line {line!r}")
        word, lean, tier, reading, meaning, source = fields
        what = f"given_words.txt: {word}"
        if word in seen:
            fail(f"{what} twice")
        seen.add(word)
        if len(word) != 2 or lean not in "mfn" or tier not in ("A", "B"):
            fail(f"{what}: bad word, lean or tier")
        for char in word:
            entry = pool_by_char.get(char)
            if not entry or "f" not in entry[3]:
                fail(f"{what}: {char} is not a formal character of the pool")
        syllables = syllables_of(reading, 2, what)
        for char, syllable in zip(word, syllables):
            check_reading(char, syllable, hanzi_readings, what)
        if toneless(syllables[0]) == toneless(syllables[1]):
            fail(f"{what}: the same syllable twice")
        heard = sound_hits([toneless(s) for s in syllables], sounds)
        if heard:
            fail(f"{what}: sounds like {heard}")
        if not (4 <= len(meaning) <= 30) or not gbk_ok(meaning) or meaning.endswith("。"):
            fail(f"{what}: the meaning must be 4 to 30 GBK characters without a final full stop")
        verse = "-"
        if source != "-":
            if source not in mined.get(word, []):
                fail(f"{what}: the verse is not one mine_poetry_words.py found for the word")
            if source not in verse_ids:
                verse_ids[source] = len(verses) + 1
                verses.append(source)
            verse = verse_ids[source]
        rows.append((word, reading, lean, "S" if word in shortlisted else tier, verse, meaning))
    for word in shortlisted - seen:
        fail(f"shortlist.txt: {word} is not in given_words.txt")
    verse_rows = []
    for number, key in enumerate(verses, 1):
        collection, dynasty, author, title, sentence = key.split("|")
        if collection not in COLLECTIONS or not sentence.endswith(("。", "！", "？")):
            fail(f"verse {key!r}: unknown collection or no full stop")
        if re.search("[《》。○]", title):
            fail(f"verse {key!r}: a title with marks of its own is not cited")
        if any(c in MOURNFUL for c in title + sentence):
            fail(f"verse {key!r}: a line of grief is never cited for a name")
        # A title of a series and its poem ("辋川集 竹里馆") is written with a middle dot.
        title = re.sub(r"\s+", "·", title.strip())
        # The corpus files anonymous poems under 无名氏 and ritual songs under their collection: cite them by title.
        if author in ("无名氏", "佚名", "不详"):
            author = ""
        elif author.endswith(("歌辞", "乐章", "曲辞")):
            author, title = "", f"{author}·{title}"
        verse_rows.append((number, collection, dynasty, author, title, sentence))
    return rows, verse_rows


def read_pet_names(hanzi_readings, sounds, shortlisted):
    rows = []
    seen = set()
    for line in curated_lines("pet_names.txt"):
        fields = line.split("\t")
        if len(fields) != 4:
            fail(f"pet_names.txt: malformed line {line!r}")
        name, lean, reading, meaning = fields
        what = f"pet_names.txt: {name}"
        if name in seen or len(name) != 2 or lean not in "mfn" or not gb2312_ok(name):
            fail(f"{what}: twice, not two GB2312 characters, or a bad lean")
        seen.add(name)
        syllables = syllables_of(reading, 2, what)
        for char, syllable in zip(name, syllables):
            check_reading(char, syllable, hanzi_readings, what)
        if sound_hits([toneless(s) for s in syllables], sounds):
            fail(f"{what}: sounds like a word to avoid")
        if not gbk_ok(meaning) or not (4 <= len(meaning) <= 30):
            fail(f"{what}: bad meaning")
        rows.append((name, reading, lean, meaning, "y" if name in shortlisted else "n"))
    for name in shortlisted - seen:
        fail(f"shortlist.txt: {name} is not in pet_names.txt")
    return rows


def read_famous_names():
    """Full names of famous people with what they are known as: curated groups and the poets of the corpus."""
    rows = {}
    label = None
    for raw in (CURATED / "famous_names.txt").read_text(encoding="utf-8").splitlines():
        line = raw.strip()
        if line.startswith("## "):
            label = line[3:].strip()
            continue
        if not line or line.startswith("#"):
            continue
        if not label or not re.fullmatch(r"[\u4e00-\u9fff]{2,6}", line):
            fail(f"famous_names.txt: {line!r} outside a group or not a name")
        rows.setdefault(line, label)
    for line in curated_lines("famous_authors.tsv", DERIVED):
        name, label = line.split("\t")
        rows.setdefault(name, label)
    return sorted(rows.items(), key=lambda item: item[0].encode("gbk"))


def write_table(name, sources, header, rows):
    lines = [f"# Generated by tools/service/gen_service_data.py from {sources}. Do not edit.", f"# {header}"]
    lines += ["\t".join(str(field) for field in row) for row in rows]
    (OUT / name).write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"{name}: {len(rows)} rows")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--shared", type=Path, default=ROOT.parent / "shared" / "data")
    args = parser.parse_args()

    chars, unihan = read_char_tables(args.shared)
    gb2312 = set(unihan["kGB0"])
    overrides = {}
    for line in curated_lines("element_overrides.txt"):
        char, element = line.split()[:2]
        if element not in ELEMENTS and element != "-":
            fail(f"element_overrides.txt: bad element in {line!r}")
        overrides[char] = element

    blocked = read_blocklist()
    shortlist = read_shortlist()
    pool = mark_shortlisted_pool(read_pool(chars, unihan, blocked), shortlist)
    pool_by_char = {row[0]: row for row in pool}
    surnames = read_surnames(args.shared, chars)
    poems = read_poetry(args.shared)

    # Every GB2312 hanzi, plus whatever the pool and the surnames use beyond it.
    wanted = sorted(set(gb2312) | set(pool_by_char) | {c for s in surnames for c in s[0]},
                    key=lambda c: c.encode("gbk"))
    traditional = dict(zip(wanted, opencc("s2t.json", wanted)))
    hanzi_rows = []
    hanzi_readings = {}
    for char in wanted:
        info = chars.get(char)
        readings = info["readings"] if info else unihan_readings(char, unihan)
        if not readings:
            fail(f"no reading for {char}")
        if char in pool_by_char and pool_by_char[char][1] not in readings:
            readings = [pool_by_char[char][1]] + readings
        hanzi_readings[char] = readings
        strokes = info["strokes"] if info else int(unihan["kTotalStrokes"][char].split()[0])
        kangxi, radical = kangxi_facts(char, traditional[char][:1], unihan)
        if kangxi is None:
            fail(f"no Kangxi radical for {char}")
        element, basis = element_of(char, radical, overrides)
        hanzi_rows.append((char, ",".join(readings[:4]), strokes, traditional[char][:1], kangxi, element, basis))

    sound_rows = read_sound_words()
    sounds = {row[0]: row[1] for row in sound_rows}
    lexicon, verses = read_lexicon(pool_by_char, hanzi_readings, read_mined_verses(), sounds,
                                   shortlist["名"])
    pets = read_pet_names(hanzi_readings, sounds, shortlist["小"])
    famous = read_famous_names()

    grid_rows = []
    for line in curated_lines("grid_numbers.txt"):
        number, verdict, phrase = line.split("\t")
        if int(number) != len(grid_rows) + 1 or verdict not in ("吉", "半吉", "凶") or not gbk_ok(phrase):
            fail(f"grid_numbers.txt: malformed line {line!r}")
        grid_rows.append((number, verdict, phrase))
    if len(grid_rows) != 81:
        fail("grid_numbers.txt must hold the numbers 1 to 81")

    own_forms = dict(line.split()[:2] for line in curated_lines("surname_traditional.txt"))
    surname_rows = []
    for row in surnames:
        name = row[0]
        forms = "".join(own_forms.get(c) or traditional.get(c, c)[:1] for c in name)
        strokes = []
        for char, form in zip(name, forms):
            count, _ = kangxi_facts(char, form, unihan)
            if count is None:
                fail(f"no Kangxi strokes for the surname {name}")
            strokes.append(str(count))
        surname_rows.append(row + (forms, " ".join(strokes)))

    write_table("hanzi.tsv", "char_base.json, Unihan (kGB0, readings, kTotalStrokes, kRSKangXi), opencc s2t and the "
                "element rule", "字\t读音（逗号分隔，常用者在前）\t笔画\t繁体\t康熙笔画\t五行（- 无定）\t依据 义/部/-", hanzi_rows)
    write_table("name_pool.tsv", "tools/service/curated/name_pool.txt (meanings written by this project) and "
                "shortlist.txt",
                "字\t名字中的读音\t性别倾向 m/f/n\t用途 f/s/g/p/d/q/a/-\t字义\t寓意", pool)
    write_table("surnames.tsv", "the Hundred Family Surnames (chinese-poetry) and tools/service/curated",
                "姓\t读音\t类别 c 常见 / r 少见 / o 生僻\t今日位次（0 不详）\t见于《百家姓》 y/n\t来源（- 不详）\t"
                "又读（- 无）\t繁体\t康熙笔画", surname_rows)
    write_table("given_words.tsv", "tools/service/curated/given_words.txt (written and reviewed by this project) and "
                "shortlist.txt",
                "名\t读音\t性别倾向 m/f/n\t档次 S 读者入选/A 候选/B 可用\t出处号（verses.tsv，- 无）\t释义", lexicon)
    write_table("verses.tsv", "the chinese-poetry corpus (MIT; opencc t2s), the verses the lexicon cites",
                "号\t集\t朝代\t作者\t题\t句", verses)
    write_table("sound_words.tsv", "tools/service/curated/sound_words.txt (reviewed by this project from the words "
                "of jieba's dictionary, MIT)", "不带声调的音节\t听来像\t类别 粗俗/骂人/不吉/尴尬", sound_rows)
    write_table("pet_names.tsv", "tools/service/curated/pet_names.txt (written by this project) and shortlist.txt",
                "小名\t读音\t性别倾向 m/f/n\t释义\t读者入选 y/n", pets)
    write_table("grid_numbers.tsv", "tools/service/curated/grid_numbers.txt (the traditional reading, worded by this "
                "project)", "数\t吉凶\t说法", grid_rows)
    write_table("famous_names.tsv", "tools/service/curated/famous_names.txt and the poets of the chinese-poetry "
                "corpus", "姓名\t身份", famous)

    lines = ["# Generated by tools/service/gen_service_data.py from the chinese-poetry collection "
             "(shijing, chuci, tangshi300, songci300; opencc t2s). Do not edit.",
             "# A line \"@\\t集\\t题\\t作者\" starts a poem; the lines after it are its sentences."]
    for collection, title, author, sentences in poems:
        lines.append(f"@\t{collection}\t{title}\t{author}")
        lines += sentences
    (OUT / "poetry.tsv").write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"poetry.tsv: {len(poems)} poems, {sum(len(p[3]) for p in poems)} sentences")


if __name__ == "__main__":
    main()
