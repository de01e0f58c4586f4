#!/usr/bin/env python3
"""Draws a fixed sample of proposed names from a running naming service, for a reader to rate.

For each mode (免费起名 with two- and three-character names, 五行起名, 叠字起名, 小名起名, 小说姓名) it sends the same
requests in the same order, over several surnames and both genders, and keeps the first `--per-mode` distinct
names (300 by default) in the order they came. Started with the same --seed, the service answers the same requests
with the same names, so a sample can be drawn again.

    build/native/service/naming-service --port 18731 --seed 1 &
    python3 tools/service/sample_names.py --base http://127.0.0.1:18731 --out sample.tsv

Writes one line per name: 模式, 性别 (男/女/-, what the request asked), 姓名. The reader sees the names with the
mode and gender only (see service/data/README.md for the rubric and how the figures are taken).
"""

import argparse
import re
import sys
import urllib.parse
import urllib.request

SURNAMES = ["王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "胡", "郭", "林", "何", "高",
            "欧阳", "诸葛"]
ITEM = re.compile(rb'target="_blank">([^<]*)</a></li>')


def fetch(base, path, form=None):
    data = urllib.parse.urlencode(form, encoding="gbk").encode("ascii") if form is not None else None
    request = urllib.request.Request(base + path, data=data, method="POST" if form is not None else "GET")
    with urllib.request.urlopen(request, timeout=30) as reply:
        page = reply.read()
    start, end = page.find(b"<ul>"), page.find(b"</ul>")
    return [m.decode("gbk") for m in ITEM.findall(page[start:end])] if start >= 0 else []


def requests_by_mode():
    """(mode, gender shown to the reader, path, form) in a fixed order; enough to fill every mode."""
    modes = {"免费起名·三字": [], "免费起名·二字": [], "五行起名": [], "叠字起名": [], "小名起名": [], "小说姓名": []}
    for round_ in range(4):
        for surname in SURNAMES:
            for gender, label in (("male", "男"), ("female", "女")):
                modes["免费起名·三字"].append((label, "/showName.php", {"xing": surname, "gender": gender, "num": "2",
                                                                       "limit": "8"}))
                modes["免费起名·二字"].append((label, "/showName.php", {"xing": surname, "gender": gender, "num": "1",
                                                                       "limit": "8"}))
                for element in range(1, 6):
                    modes["五行起名"].append((label, "/showWuxing.php", {"xing": surname, "gender": gender,
                                                                        "num": str(1 + (element + round_) % 2),
                                                                        "wuxing": str(element)}))
            modes["叠字起名"].append(("-", "/showDiezi.php", {"xing": surname}))
            modes["小名起名"].append(("-", "/showXiaoming.php", None))
            for num, gender, pinlv in (("2", "mix", "1"), ("3", "part", "0"), ("1", "mix", "0"), ("2", "part", "1")):
                modes["小说姓名"].append(("-", "/showXiaoshuo.php", {"num": num, "gender": gender, "pinlv": pinlv,
                                                                    "limit": "6"}))
    return modes


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--base", required=True, help="scheme, host and port of the running service")
    parser.add_argument("--out", required=True)
    parser.add_argument("--per-mode", type=int, default=300)
    args = parser.parse_args()

    rows = []
    for mode, requests in requests_by_mode().items():
        seen = set()
        taken = 0
        for label, path, form in requests:
            # A few names of each list, so that many lists (surnames, genders, elements) are seen.
            for name in fetch(args.base, path, form)[:8 if mode != "五行起名" else 3]:
                if taken == args.per_mode:
                    break
                if name not in seen:
                    seen.add(name)
                    rows.append((mode, label, name))
                    taken += 1
        if taken < args.per_mode:
            print(f"sample_names: only {taken} names for {mode}", file=sys.stderr)
    with open(args.out, "w", encoding="utf-8") as out:
        for row in rows:
            out.write("\t".join(row) + "\n")
    print(f"sample_names: {len(rows)} names", file=sys.stderr)


if __name__ == "__main__":
    main()
