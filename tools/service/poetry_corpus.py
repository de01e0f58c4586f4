"""Reads the chinese-poetry corpus (npm package chinese-poetry, MIT) into simplified poems with a fame score.

Used by the generators under tools/service; nothing at build or run time reads the corpus. The package is fetched
with `npm pack chinese-poetry` and unpacked; pass its folder (the one holding dist/) as --poetry.

A poem here: collection (诗经 楚辞 论语 孟子 大学 中庸 唐诗 宋诗 宋词 五代词), dynasty, title, author, its sentences
(each ending with its full stop, as "明月松间照，清泉石上流。"), and a fame score: poems of the classic anthologies
first (the Book of Songs, the Songs of Chu, the Four Books, 300 Tang poems, 300 Song lyrics), then by the number of
search hits the corpus records for the poem.
"""

import json
import math
import pickle
import re
import subprocess
from pathlib import Path

DYNASTY = {"诗经": "先秦", "楚辞": "战国", "论语": "先秦", "孟子": "先秦", "大学": "先秦", "中庸": "先秦",
           "唐诗": "唐", "宋诗": "宋", "宋词": "宋", "五代词": "五代"}

# Middle dots come in several code points; GBK has the one of U+00B7.
DOTS = re.compile("[\u30fb\u2027\u2022\uff65\u2219]")

# A verse cited for a name holds none of these, nor does its poem's title: death, grief, war, illness, decay,
# parting, banishment, vice.
MOURNFUL = set("死亡丧葬坟墓棺魂魄鬼哭泣泪啼悲哀愁恨怨苦痛病衰老残断离别孤寂寞凄惨憔悴伤兵战杀血戈戍虏胡贼"
               "囚狱罪刑灾祸难厄穷贫饥寒冷骨尸朽腐暮晚落凋零谢枯荒废亡灭尽绝空虚恶毒妖魔怪狐狸豺狼狗犬猪鼠"
               "醉酒娼妓嫖淫奸妾婢奴仆寡鳏孀遗弃逝殁卒夭殇贬谪")


def gbk_ok(text):
    try:
        text.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def t2s(texts):
    """Traditional to simplified with Debian's opencc (t2s.json), in one run."""
    joined = "\n".join(t.replace("\n", " ") for t in texts)
    result = subprocess.run(["opencc", "-c", "t2s.json"], input=joined, capture_output=True, text=True, check=True)
    lines = result.stdout.split("\n")
    if len(lines) == len(texts) + 1 and lines[-1] == "":
        lines.pop()
    if len(lines) != len(texts):
        raise SystemExit("poetry_corpus: opencc changed the number of lines")
    return lines


def split_sentences(text):
    """Sentences that end with 。！？ (a couplet of verse), notes in brackets removed."""
    text = re.sub(r"[(（［\[][^)）］\]]*[)）］\]]", "", text)
    text = re.sub(r"[\s「」『』“”‘’〈〉]+", "", text)
    sentences = [s for s in re.findall(r"[^。！？]+[。！？]?", text) if re.search(r"[\u4e00-\u9fff]", s)]
    # A sentence cut off at the end of a paragraph gets its full stop.
    return [s if s.endswith(("。", "！", "？")) else s.rstrip("，、；：,;:") + "。" for s in sentences]


def _load_json(path):
    return json.loads(Path(path).read_text(encoding="utf-8"))


def _rank_scores(dist, kind):
    """Search hits per (author, title) from dist/rank, traditional as in the corpus."""
    scores = {}
    for path in sorted((dist / "rank" / kind).glob("*.json")):
        for entry in _load_json(path):
            title = entry.get("title") or entry.get("rhythmic") or ""
            hits = max(entry.get("baidu", 0) or 0, 0)
            scores[(entry.get("author", ""), title)] = hits
    return scores


def _raw_poems(dist):
    """(collection, title, author, paragraphs, hits, traditional?)"""
    for poem in _load_json(dist / "shijing" / "shijing.json"):
        place = poem["section"] if poem["chapter"] == "国风" else poem["chapter"]
        title, content = poem["title"], poem["content"]
        # The corpus writes 著 (the court before the gate) as 着 in 《齐风·著》.
        if place == "齐风" and title == "着":
            title, content = "著", [line.replace("着", "著") for line in content]
        yield "诗经", f"{place}·{title}", "", content, 0, False
    for poem in _load_json(dist / "chuci" / "chuci.json"):
        title = poem["title"] if poem["section"] == poem["title"] else f"{poem['section']}·{poem['title']}"
        yield "楚辞", title, poem.get("author", ""), poem["content"], 0, False
    for poem in _load_json(dist / "lunyu" / "lunyu.json"):
        yield "论语", poem["chapter"], "", poem["paragraphs"], 0, False
    for name, collection in (("mengzi", "孟子"), ("daxue", "大学"), ("zhongyong", "中庸")):
        data = _load_json(dist / "sishuwujing" / f"{name}.json")
        for poem in data if isinstance(data, list) else [data]:
            yield collection, poem.get("chapter", collection), "", poem["paragraphs"], 0, True
    tang_hits = _rank_scores(dist, "poet")
    for path in sorted((dist / "quantangshi").glob("poet.*.json"), key=lambda p: (p.name.split(".")[1],
                                                                                  int(p.name.split(".")[2]))):
        collection = "唐诗" if ".tang." in path.name else "宋诗"
        for poem in _load_json(path):
            hits = tang_hits.get((poem.get("author", ""), poem.get("title", "")), 0)
            yield collection, poem.get("title", ""), poem.get("author", ""), poem.get("paragraphs", []), hits, True
    ci_hits = _rank_scores(dist, "ci")
    for path in sorted((dist / "songci").glob("ci.song.*.json")):
        if not re.fullmatch(r"ci\.song\.\d+\.json", path.name):
            continue
        for poem in _load_json(path):
            hits = ci_hits.get((poem.get("author", ""), poem.get("rhythmic", "")), 0)
            yield "宋词", poem.get("rhythmic", ""), poem.get("author", ""), poem.get("paragraphs", []), hits, False
    for path in sorted((dist / "wudaishici").glob("*juan.json")):
        for poem in _load_json(path):
            yield "五代词", poem.get("rhythmic") or poem.get("title", ""), poem.get("author", ""), \
                poem.get("paragraphs", []), 0, True


def _anthology_keys(dist):
    """(collection, author, title) of the 300 Tang poems and the 300 Song lyrics, simplified."""
    keys = []
    tang = _load_json(dist / "quantangshi" / "唐诗三百首.json")
    for poem in tang:
        keys.append(("唐诗", poem.get("author", ""), poem.get("title", "")))
    # Song lyrics share their tune names: the first sentence tells them apart.
    for poem in _load_json(dist / "songci" / "宋词三百首.json"):
        first = split_sentences("".join(poem.get("paragraphs", [])))[:1]
        keys.append(("宋词", poem.get("author", ""), poem.get("rhythmic", "") + "|" + "".join(first)))
    texts = t2s([k[1] for k in keys] + [k[2] for k in keys])
    n = len(keys)
    return {(keys[i][0], texts[i], texts[n + i]) for i in range(n)}


def load(poetry_dir, cache=None):
    """Every poem of the corpus, simplified, as dicts; cached as a pickle when `cache` is given."""
    if cache and Path(cache).exists():
        return pickle.loads(Path(cache).read_bytes())
    dist = Path(poetry_dir) / "dist"
    raw = list(_raw_poems(dist))
    pending = []
    for collection, title, author, paragraphs, hits, traditional in raw:
        if traditional:
            pending += [title, author] + list(paragraphs)
    converted = iter(t2s(pending))
    anthology = _anthology_keys(dist)
    poems = []
    for collection, title, author, paragraphs, hits, traditional in raw:
        if traditional:
            title, author = next(converted), next(converted)
            paragraphs = [next(converted) for _ in paragraphs]
        title, author = (re.sub(r"\s+", " ", DOTS.sub("·", t)).strip() for t in (title, author))
        sentences = [s for p in paragraphs for s in split_sentences(DOTS.sub("·", p))]
        if not sentences:
            continue
        key = title + "|" + sentences[0] if collection == "宋词" else title
        classic = collection in ("诗经", "楚辞", "论语", "孟子", "大学", "中庸") or \
            (collection, author, key) in anthology
        fame = (3.0 if classic else 0.0) + math.log10(hits + 1) / 3
        poems.append({"collection": collection, "dynasty": DYNASTY[collection], "title": title, "author": author,
                      "sentences": sentences, "fame": fame, "classic": classic})
    if cache:
        Path(cache).write_bytes(pickle.dumps(poems))
    return poems
