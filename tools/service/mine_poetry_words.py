#!/usr/bin/env python3
"""Finds the two-character words of classical verse that could be given names, each with the verses it stands in.

The verses of the chinese-poetry corpus (the Book of Songs, the Songs of Chu, the Four Books, the Tang and Song
poems and lyrics) are cut into words with jieba's dictionary (Debian python3-jieba, no guessing of unknown words),
so a word is taken only where it stands as a word in its verse (明月 in 明月松间照, never 月松). A word is kept when
both its characters are formal characters of the name pool. For each word the best verses are kept: verses of the
classic anthologies and of well-known poems first, never one with a blocked or mournful character.

Writes:
  tools/service/derived/poetry_words.tsv   every such word: 词 诗篇数 出处×3 (the corpus, MIT; committed)
  tools/service/derived/famous_authors.tsv the corpus's well-known poets (a poem in the classic anthologies, or at
                                           least 100 poems): 姓名 身份, names a child must not be given
  --candidates FILE                        (optional) the words with jieba's part of speech and frequency, for
                                           review

Run from the project root with Debian's python3 (jieba, opencc):
  /usr/bin/python3 tools/service/mine_poetry_words.py --poetry DIR [--cache FILE] [--candidates FILE]
where DIR is the unpacked npm package chinese-poetry (`npm pack chinese-poetry`).
"""

import argparse
import re
import sys
from collections import defaultdict
from pathlib import Path

import jieba

sys.path.insert(0, str(Path(__file__).resolve().parent))
import poetry_corpus  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
CURATED = ROOT / "tools" / "service" / "curated"
DERIVED = ROOT / "tools" / "service" / "derived"

MOURNFUL = poetry_corpus.MOURNFUL
gbk_ok = poetry_corpus.gbk_ok

CLAUSE = re.compile(r"[\u4e00-\u9fff]+")


def read_pool():
    chars = set()
    for raw in (CURATED / "name_pool.txt").read_text(encoding="utf-8").splitlines():
        fields = raw.split()
        if len(fields) >= 5 and not raw.startswith("#") and "f" in fields[2]:
            chars.add(fields[0])
    return chars


def read_blocked():
    text = (ROOT / "service" / "data" / "blocklist.txt").read_text(encoding="utf-8")
    return {c for line in text.splitlines() if not line.startswith("#") for c in line if "\u4e00" <= c <= "\u9fff"}


def verse_score(poem, sentence):
    # Famous poems first; a short couplet (two clauses of 4-7 characters) reads best in a citation.
    clauses = CLAUSE.findall(sentence)
    shape = 1.0 if len(clauses) == 2 and all(4 <= len(c) <= 7 for c in clauses) else 0.0
    return poem["fame"] + shape


def mine(poems, pool, blocked):
    jieba.setLogLevel(60)
    jieba.initialize()
    counts = defaultdict(int)
    best = defaultdict(list)  # word -> [(score, index of poem, sentence)]
    for index, poem in enumerate(poems):
        seen = set()
        for sentence in poem["sentences"]:
            for clause in CLAUSE.findall(sentence):
                for word in jieba.cut(clause, HMM=False):
                    if len(word) != 2 or word[0] == word[1] or not (word[0] in pool and word[1] in pool):
                        continue
                    if word not in seen:
                        seen.add(word)
                        counts[word] += 1
                    if any(c in MOURNFUL or c in blocked for c in sentence + poem["title"]) or len(sentence) > 40 \
                            or not gbk_ok(sentence + poem["title"] + poem["author"]):
                        continue
                    entry = (verse_score(poem, sentence), -index, sentence)
                    kept = best[word]
                    if len(kept) < 3 or entry > kept[-1]:
                        # One verse per poem.
                        kept[:] = [k for k in kept if k[1] != -index or k[0] > entry[0]]
                        if all(k[1] != -index for k in kept):
                            kept.append(entry)
                        kept.sort(reverse=True)
                        del kept[3:]
        if index % 20000 == 0:
            print(f"mine_poetry_words: {index} poems, {len(counts)} words", file=sys.stderr)
    return counts, best


def citation(poem, sentence):
    return "|".join((poem["collection"], poem["dynasty"], poem["author"], poem["title"], sentence))


def write_authors(poems):
    label = {"唐诗": "唐代诗人", "宋诗": "宋代诗人", "宋词": "宋代词人", "五代词": "五代词人"}
    counts = defaultdict(lambda: defaultdict(int))
    classic = set()
    for poem in poems:
        if poem["collection"] in label:
            counts[poem["author"]][poem["collection"]] += 1
            if poem["classic"]:
                classic.add(poem["author"])
    rows = []
    for author, by_collection in counts.items():
        total = sum(by_collection.values())
        # Titles and placeholders are not names (太宗皇帝, 无名氏, 不详).
        if not re.fullmatch(r"[\u4e00-\u9fff]{2,4}", author) or re.search("皇帝|皇后|太后|无名|不详|佚名|氏$", author):
            continue
        if total >= 100 or author in classic:
            rows.append((author, label[max(by_collection, key=by_collection.get)]))
    rows.sort(key=lambda row: row[0].encode("gbk", "replace"))
    lines = ["# Generated by tools/service/mine_poetry_words.py from the chinese-poetry corpus (MIT). Do not edit.",
             "# 姓名\t身份"] + ["\t".join(row) for row in rows]
    (DERIVED / "famous_authors.tsv").write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"famous_authors.tsv: {len(rows)} poets", file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--poetry", type=Path, required=True)
    parser.add_argument("--cache", type=Path)
    parser.add_argument("--candidates", type=Path)
    args = parser.parse_args()

    poems = poetry_corpus.load(args.poetry, args.cache)
    pool = read_pool()
    counts, best = mine(poems, pool, read_blocked())

    DERIVED.mkdir(exist_ok=True)
    rows = []
    for word in sorted(counts, key=lambda w: (-counts[w], w)):
        verses = [citation(poems[-k[1]], k[2]) for k in best.get(word, [])]
        rows.append((word, counts[word], *verses))
    lines = ["# Generated by tools/service/mine_poetry_words.py from the chinese-poetry corpus (MIT; opencc t2s)."
             " Do not edit.",
             "# 词\t诗篇数\t出处（集|朝代|作者|题|句），至多三条，名篇在前"]
    lines += ["\t".join(str(f) for f in row) for row in rows]
    (DERIVED / "poetry_words.tsv").write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"poetry_words.tsv: {len(rows)} words", file=sys.stderr)

    write_authors(poems)

    if args.candidates:
        freq = {}
        for line in Path(jieba.get_dict_file().name).read_text(encoding="utf-8").splitlines():
            parts = line.split()
            if len(parts) == 3 and len(parts[0]) == 2:
                freq[parts[0]] = (int(parts[1]), parts[2])
        with open(args.candidates, "w", encoding="utf-8") as out:
            for word, count, *verses in rows:
                jf, pos = freq.get(word, (0, "?"))
                out.write("\t".join((word, str(count), str(jf), pos, *verses)) + "\n")


if __name__ == "__main__":
    main()
