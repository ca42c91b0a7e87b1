#!/usr/bin/env python3
"""Builds Lexidori's radical data set from public Debian data.

Outputs (committed; the build never runs this script):
  src/radicals/radical_table_data.cpp  the 258-entry radical table
  src/radicals/data/radkanji.dat       the kanji lists, JIS codes low byte first
  src/radicals/data/radimi.txt         one meaning per radical, 241 lines

Sources, fetched with `apt-get download` and unpacked with `dpkg-deb -x`
(nothing is installed):
  kiten         /usr/share/kiten/radkfile (EUC-JP; radical -> kanji lists)
  kanjidic      /usr/share/edict/kanjidic (EUC-JP; classical radical of a kanji)
  unicode-data  UnicodeData.txt (Kangxi radical names and their ideographs)

Usage: scripts/make-radicals.py [--work DIR]
  --work DIR  download and unpack into DIR and keep it (default: a temporary
              folder that is removed at the end)
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
OUT_TABLE = os.path.join(ROOT, "src", "radicals", "radical_table_data.cpp")
OUT_DATA = os.path.join(ROOT, "src", "radicals", "data")

PACKAGES = ["kiten", "kanjidic", "unicode-data"]

# The table in display order: per stroke count, the entries with their
# numbers. "=" has a list of its own, "~" is a variant that uses its
# partner's list. The positions are the 214 Kangxi radicals in Kangxi order
# with their common variants next to them.
TABLE = """
 1: 2=一 3=丨 4=丶 5=丿 6=乙 7=亅
 2: 9=二 10=亠 11=人 12=亻 13=儿 14=入 15=八 16=丷 17=冂 18=冖 19=冫 20=几 21=凵 22=刀 23=刂 24=力 25=勹 26=匕 27=匚 28=十 29=卜 30=卩 31=厂 32=厶 33=又 34=𠂉 35~⻏ 36~⻖
 3: 38=口 39=囗 40=土 41=士 42=夂 43=夕 44=大 45=女 46=子 47=宀 48=寸 49=小 50=⺌ 51=尢 52=尸 53=屮 54=山 55=巛 56~川 57=工 58=己 59~巳 60=巾 61=干 62=幺 63=广 64=廴 65=廾 66=弋 67=弓 68=彐 69~彑 70~⺕ 71=彡 72=彳 73=辶 74=扌 75=氵 76=犭 77~艹
 4: 79=心 80~忄 81=戈 82=戸 83=手 84=支 85=攴 86~攵 87=文 88=斗 89=斤 90=方 91=无 92~旡 93=日 94=曰 95=月 96=木 97=欠 98=止 99=歹 100=殳 101~母 102=毋 103=比 104=毛 105=氏 106=气 107=水 108=火 109=爪 110=父 111=爻 112=爿 113=片 114=牙 115=牛 116=犬 117=灬 118~王 119=礻 120~耂 121~⺼
 5: 123=玄 124=玉 125=瓜 126=瓦 127=甘 128=生 129=用 130=田 131=疋 132=疒 133=癶 134=白 135=皮 136=皿 137=目 138=矛 139=矢 140=石 141=示 142=禸 143=禾 144=穴 145=立 146~罒 147=衤
 6: 149=竹 150=米 151=糸 152=缶 153=网 154=羊 155=羽 156=老 157=而 158=耒 159=耳 160=聿 161=肉 162=臣 163=自 164=至 165=臼 166=舌 167=舛 168=舟 169=艮 170=色 171=艸 172=虍 173=虫 174=血 175=行 176=衣 177=襾
 7: 179=見 180=角 181=言 182=谷 183=豆 184=豕 185=豸 186=貝 187=赤 188=走 189=足 190=身 191=車 192=辛 193=辰 194=邑 195=酉 196=釆 197=里
 8: 199=金 200=長 201=門 202=阜 203=隶 204=隹 205=雨 206=青 207=非 208~斉
 9: 210=面 211=革 212=韋 213=韭 214=音 215=頁 216=風 217=飛 218=食 219=首 220=香
10: 222=馬 223=骨 224=高 225=髟 226=鬥 227=鬯 228=鬲 229=鬼 230~竜
11: 232=魚 233=鳥 234=鹵 235=鹿 236=麥 237=麻 238~亀
12: 240=黄 241=黍 242=黒 243=黹
13: 245=黽 246=鼎 247=鼓 248=鼠
14: 250=鼻 251=齊
15: 253=齒
16: 255=龍 256=龜
17: 258=龠
"""

SEPARATORS = [1, 8, 37, 78, 122, 148, 178, 198, 209, 221, 231, 239, 244, 249, 252, 254, 257]
GROUP_SIZES = [6, 28, 40, 43, 25, 29, 19, 10, 11, 9, 7, 4, 4, 2, 1, 2, 1]

# (data entry, variant entry); every variant uses its partner's list.
PAIRS = [(194, 35), (202, 36), (55, 56), (58, 59), (68, 69), (68, 70), (171, 77), (85, 86),
         (91, 92), (102, 101), (124, 118), (156, 120), (161, 121), (153, 146), (251, 208),
         (256, 238), (79, 80), (255, 230)]

# Entries whose list comes from radkfile elements other than their own
# character: stand-ins, unions, Kangxi parents carrying a variant's list, and
# traditional forms taking the new form's list.
SOURCES = {
    "丨": ["｜"], "丿": ["ノ"], "八": ["ハ"], "亻": ["化"], "丷": ["并"], "刂": ["刈"],
    "𠂉": ["乞"], "⺌": ["尚"], "己": ["已"], "辶": ["込"], "扌": ["扎"], "氵": ["汁"],
    "犭": ["犯"], "灬": ["杰"], "礻": ["礼"], "疒": ["疔"], "禸": ["禹"], "衤": ["初"],
    "襾": ["西"],
    "人": ["人", "个"], "尢": ["尢", "尤"], "巛": ["巛", "川"], "彐": ["ヨ", "彑"],
    "心": ["心", "忙"], "毋": ["毋", "母"], "肉": ["肉", "月"], "齊": ["齊", "斉"],
    "攴": ["攵"], "玉": ["王"], "网": ["買"], "老": ["老"], "艸": ["艾"], "邑": ["邦"],
    "阜": ["阡"],
    "麥": ["麦"], "齒": ["歯"], "龍": ["竜"], "龜": ["亀"],
}

# radkfile elements without a slot of their own. A kanji listed only under
# these goes to the list of its classical radical.
DROPPED = "マ 九 ユ 乃 也 亡 及 久 元 井 勿 五 屯 巴 世 巨 冊 奄 岡 免 品 滴 無".split()

# Kangxi radicals without an entry of the same character: 夊 and 匸 are merged
# into 夂 and 匚; the others are shown in their Japanese form.
KANGXI_MERGED = {"夊": "夂", "匸": "匚"}
KANGXI_JAPANESE = {"辵": "辶", "戶": "戸", "靑": "青", "黃": "黄", "黑": "黒"}

# Forms that are not a Kangxi radical's own character: the Kangxi parent whose
# name they take, and the qualifier added to it.
VARIANT_OF = {
    "亻": ("人", "at left"), "刂": ("刀", "variant"), "⻏": ("邑", "variant"),
    "⻖": ("阜", "at left"), "⺌": ("小", "on top"), "川": ("巛", "variant"),
    "巳": ("己", "variant"), "彑": ("彐", "variant"), "⺕": ("彐", "variant"),
    "扌": ("手", "at left"), "氵": ("水", "at left"),
    "犭": ("犬", "at left"), "艹": ("艸", "on top"), "忄": ("心", "at left"),
    "攵": ("攴", "variant"), "旡": ("无", "variant"), "母": ("毋", "variant"),
    "灬": ("火", "variant"), "王": ("玉", "at left"), "礻": ("示", "at left"),
    "耂": ("老", "on top"), "⺼": ("肉", "variant"), "罒": ("网", "on top"),
    "衤": ("衣", "at left"), "斉": ("齊", "variant"), "竜": ("龍", "variant"),
    "亀": ("龜", "variant"),
}

# Meanings written by hand: two forms without a Unicode radical name, and three
# Kangxi names that read oddly as meanings ("second", "again", "slave").
MEANING_BY_HAND = {
    "丷": "eight (upturned)",
    "𠂉": "hooked top",
    "乙": "second, fishhook",
    "又": "again, right hand",
    "隶": "reach",
}

EXPECTED = {
    "elements": 253,
    "raw codes": 25701,
    "duplicates": 23,
    "distinct kanji": 6355,
    "table codes": 25551,
    "list 2": (0, 991),
    "list 3": (1982, 646),
    "list 38 count": 1337,
    "list 258": (51096, 3),
}


def fail(message):
    print("make-radicals: " + message, file=sys.stderr)
    sys.exit(1)


def check(what, got, want):
    if got != want:
        fail(f"{what}: got {got}, expected {want}")
    print(f"  {what}: {got}")


def fetch(work):
    """Downloads and unpacks the source packages into work; returns the root."""
    root = os.path.join(work, "root")
    if os.path.isdir(root):
        return root
    os.makedirs(work, exist_ok=True)
    os.chmod(work, 0o755)  # apt's download user must be able to write here
    subprocess.run(["apt-get", "download"] + PACKAGES, cwd=work, check=True)
    os.makedirs(root)
    for name in sorted(os.listdir(work)):
        if name.endswith(".deb"):
            subprocess.run(["dpkg-deb", "-x", os.path.join(work, name), root], check=True)
    return root


def jis_of_euc(b1, b2):
    return ((b1 & 0x7F) << 8) | (b2 & 0x7F)


def read_radkfile(path):
    """Element name -> list of JIS codes in file order (duplicates kept), in
    the order of the file; and the stroke count of each element."""
    data = open(path, "rb").read()
    elements = {}
    strokes = {}
    order = []
    current = None
    for raw in data.split(b"\n"):
        if raw.startswith(b"#") or not raw.strip():
            continue
        if raw.startswith(b"$"):
            fields = raw.decode("euc_jp").split()
            current = fields[1]
            if current in elements:
                fail(f"element {current} appears twice")
            elements[current] = []
            strokes[current] = int(fields[2])
            order.append(current)
            continue
        i = 0
        while i < len(raw):
            b = raw[i]
            if b == 0x8F:
                fail("a JIS X 0212 code in a kanji list")
            if b < 0xA1 or i + 1 >= len(raw):
                fail(f"unexpected byte 0x{b:02X} in the list of {current}")
            elements[current].append(jis_of_euc(b, raw[i + 1]))
            i += 2
    return elements, strokes, order


def read_kanjidic_radicals(path):
    """JIS code -> classical radical (field C, else B) of every KANJIDIC kanji."""
    radicals = {}
    with open(path, "rb") as f:
        for line in f:
            if line.startswith(b"#") or len(line) < 2 or line[0] < 0xA1:
                continue
            code = jis_of_euc(line[0], line[1])
            b = c = None
            for token in line.split()[1:]:
                if token.startswith(b"{"):
                    break
                if re.fullmatch(rb"B\d+", token):
                    b = int(token[1:])
                elif re.fullmatch(rb"C\d+", token):
                    c = int(token[1:])
            radicals[code] = c if c is not None else b
    return radicals


def read_kangxi(path):
    """Kangxi number -> (ideograph, lower-case name) from UnicodeData.txt."""
    kangxi = {}
    with open(path, encoding="ascii") as f:
        for line in f:
            fields = line.split(";")
            cp = int(fields[0], 16)
            if 0x2F00 <= cp <= 0x2FD5:
                decomposition = fields[5].split()
                if decomposition[0] != "<compat>":
                    fail(f"U+{cp:04X} has no compatibility decomposition")
                name = fields[1]
                if not name.startswith("KANGXI RADICAL "):
                    fail(f"U+{cp:04X} is named {name}")
                kangxi[cp - 0x2F00 + 1] = (chr(int(decomposition[1], 16)),
                                           name[len("KANGXI RADICAL "):].lower())
    if len(kangxi) != 214:
        fail(f"{len(kangxi)} Kangxi radicals in UnicodeData.txt")
    return kangxi


def parse_table():
    """List of 258 entries: (stroke count, kind, character); kind is 'sep',
    '=' or '~'."""
    entries = {}
    for line in TABLE.strip().splitlines():
        head, rest = line.split(":", 1)
        strokes = int(head)
        for m in re.finditer(r"(\d+)([=~])(\S+)", rest):
            entries[int(m.group(1))] = (strokes, m.group(2), m.group(3))
    for i, n in enumerate(SEPARATORS):
        entries[n] = (i + 1, "sep", "")
    if sorted(entries) != list(range(1, 259)):
        fail("the table does not number 1 to 258")
    table = [entries[n] for n in range(1, 259)]
    # Every separator is followed by its stroke count's radicals.
    for i, n in enumerate(SEPARATORS):
        end = SEPARATORS[i + 1] if i + 1 < len(SEPARATORS) else 259
        size = end - n - 1
        if size != GROUP_SIZES[i]:
            fail(f"{size} radicals after separator {n}, expected {GROUP_SIZES[i]}")
        for k in range(n + 1, end):
            if table[k - 1][0] != i + 1:
                fail(f"entry {k} is listed under the wrong stroke count")
    return table


def build_lists(table, elements, kanjidic, kangxi):
    """JIS code list per entry number (own-list entries only)."""
    pairs_variants = {v for _, v in PAIRS}
    pairs_data = {d for d, _ in PAIRS}
    lists = {}
    used = set()
    for n, (_, kind, ch) in enumerate(table, 1):
        if kind == "~":
            if n not in pairs_variants:
                fail(f"variant {n} {ch} has no pair")
            continue
        if kind != "=":
            continue
        if n in pairs_variants:
            fail(f"entry {n} is a pair's variant but has a list")
        names = SOURCES.get(ch, [ch])
        codes = set()
        for name in names:
            if name not in elements:
                fail(f"entry {n} {ch}: radkfile has no element {name}")
            codes.update(elements[name])
            used.add(name)
        lists[n] = codes
    for d in pairs_data:
        if table[d - 1][1] != "=":
            fail(f"pair partner {d} has no list")

    unused = [e for e in elements if e not in used]
    if sorted(unused) != sorted(DROPPED):
        fail(f"unused radkfile elements {unused} differ from the dropped ones")

    # Kangxi radical number -> entry number.
    by_char = {ch: n for n, (_, kind, ch) in enumerate(table, 1) if kind == "="}
    kangxi_entry = {}
    for k, (ideograph, _) in kangxi.items():
        ch = KANGXI_MERGED.get(ideograph, KANGXI_JAPANESE.get(ideograph, ideograph))
        if ch not in by_char:
            fail(f"Kangxi radical {k} {ideograph} has no entry")
        kangxi_entry[k] = by_char[ch]

    # Kanji listed only under dropped elements go to their classical radical.
    listed = set().union(*lists.values())
    moved = []
    for name in DROPPED:
        for code in elements[name]:
            if code in listed:
                continue
            radical = kanjidic.get(code)
            if radical is None:
                fail(f"kanji 0x{code:04X} under {name} is not in KANJIDIC")
            entry = kangxi_entry[radical]
            lists[entry].add(code)
            listed.add(code)
            moved.append((code, name, entry))
    return lists, kangxi_entry, moved


def meaning_of(ch, kangxi):
    if ch in MEANING_BY_HAND:
        return MEANING_BY_HAND[ch]
    names = {KANGXI_JAPANESE.get(ideograph, ideograph): name
             for ideograph, name in kangxi.values()}
    merged = {v: k for k, v in KANGXI_MERGED.items()}
    if ch in names:
        name = names[ch]
        if ch in merged:  # 夂 also stands for 夊, 匚 for 匸
            name += " / " + names[merged[ch]]
        return name
    if ch in VARIANT_OF:
        parent, where = VARIANT_OF[ch]
        return f"{names[parent]} ({where})"
    fail(f"no meaning for {ch}")


def c_string(text):
    return '"' + "".join(f"\\x{b:02x}" for b in text.encode("utf-8")) + '"'


def write_outputs(table, lists, kangxi):
    data = bytearray()
    rows = []
    meanings = []
    ordinal = 0
    for n, (strokes, kind, ch) in enumerate(table, 1):
        if kind == "sep":
            rows.append((n, strokes, 0, 0, "", f"{strokes}-stroke radicals follow"))
            continue
        ordinal += 1
        meaning = meaning_of(ch, kangxi)
        if not meaning.isascii() or '"' in meaning:
            fail(f"meaning of {ch} is not plain ASCII: {meaning}")
        meanings.append(f'{ordinal} "{meaning}"')
        if kind == "~":
            rows.append((n, 50 + strokes, 0, 0, ch, meaning))
            continue
        codes = sorted(lists[n])
        offset = len(data)
        for code in codes:
            data += bytes([code & 0xFF, code >> 8])
        rows.append((n, 50 + strokes, offset, len(codes), ch, meaning))

    os.makedirs(OUT_DATA, exist_ok=True)
    with open(os.path.join(OUT_DATA, "radkanji.dat"), "wb") as f:
        f.write(data)
    with open(os.path.join(OUT_DATA, "radimi.txt"), "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(meanings) + "\n")

    out = [
        "// The radical table: 258 entries in display order (stroke-count",
        "// separators and radicals). Generated by scripts/make-radicals.py from the",
        "// radkfile, KANJIDIC and the Unicode character database, together with",
        "// data/radkanji.dat and data/radimi.txt; do not edit by hand.",
        "",
        '#include "radicals/radical_table.h"',
        "",
        "namespace lexi::radicals {",
        "",
        "// marker, offset, count, character (UTF-8)",
        "const std::array<RadicalEntry, kRadicalEntryCount> kRadicalTable{{",
    ]
    for n, marker, offset, count, ch, meaning in rows:
        label = f"{n}: {ch} {meaning}" if ch else f"{n}: {meaning}"
        out.append(f"    {{{marker}, {offset}, {count}, {c_string(ch)}}}, // {label}")
    out += ["}};", "", "} // namespace lexi::radicals", ""]
    with open(OUT_TABLE, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out))
    if shutil.which("clang-format"):
        subprocess.run(["clang-format", "-i", OUT_TABLE], check=True)
    return rows, data, meanings


def check_font(table):
    """The pictures are drawn from Noto Sans CJK JP at run time: it must hold
    every radical's character."""
    if not shutil.which("fc-list"):
        print("  (fc-list missing: font coverage not checked)")
        return
    codes = " ".join(f"{ord(ch):x}" for _, kind, ch in table if kind != "sep")
    families = subprocess.run(["fc-list", f":charset={codes}", "family"], check=True,
                              capture_output=True, text=True).stdout
    if "Noto Sans CJK JP" not in families:
        fail("Noto Sans CJK JP (fonts-noto-cjk) lacks some radical characters")
    print("  Noto Sans CJK JP holds every radical character")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--work", help="download and unpack here and keep the folder")
    args = parser.parse_args()

    temp = None
    work = args.work
    if not work:
        temp = tempfile.mkdtemp(prefix="lexidori-radicals-")
        work = temp
    try:
        root = fetch(work)
        radkfile = os.path.join(root, "usr/share/kiten/radkfile")
        kanjidic_path = os.path.join(root, "usr/share/edict/kanjidic")
        unicode_data = os.path.join(root, "usr/share/unicode/UnicodeData.txt")

        print("radkfile:")
        elements, _, _ = read_radkfile(radkfile)
        check("elements", len(elements), EXPECTED["elements"])
        raw = sum(len(v) for v in elements.values())
        check("raw codes", raw, EXPECTED["raw codes"])
        check("duplicates", raw - sum(len(set(v)) for v in elements.values()),
              EXPECTED["duplicates"])
        distinct = set().union(*elements.values())
        check("distinct kanji", len(distinct), EXPECTED["distinct kanji"])
        for name, codes in elements.items():
            if codes != sorted(codes):
                fail(f"the list of {name} is not in JIS order")

        kanjidic = read_kanjidic_radicals(kanjidic_path)
        if set(kanjidic) != distinct:
            fail("the radkfile kanji are not the KANJIDIC kanji")
        kangxi = read_kangxi(unicode_data)

        table = parse_table()
        # The table keeps its characters as Unicode (for drawing and the
        # command line); many radical forms have no Shift-JIS code at all.
        no_sjis = []
        for _, kind, ch in table:
            try:
                ch.encode("cp932")
            except UnicodeEncodeError:
                no_sjis.append(ch)
        print(f"  characters without a Shift-JIS code: {len(no_sjis)} ({''.join(no_sjis)})")

        lists, _, moved = build_lists(table, elements, kanjidic, kangxi)
        print("kanji listed only under dropped elements, moved to their classical radical:")
        for code, name, entry in moved:
            kanji = bytes([(code >> 8) | 0x80, (code & 0xFF) | 0x80]).decode("euc_jp")
            print(f"  {kanji} ({name}) -> entry {entry} {table[entry - 1][2]}")

        check_font(table)
        rows, data, meanings = write_outputs(table, lists, kangxi)
        print("radical data set:")
        check("table codes", len(data) // 2, EXPECTED["table codes"])
        check("radicals", sum(1 for r in rows if r[1] >= 50), 241)
        check("radimi.txt lines", len(meanings), 241)
        check("list 2", (rows[1][2], rows[1][3]), EXPECTED["list 2"])
        check("list 3", (rows[2][2], rows[2][3]), EXPECTED["list 3"])
        check("list 38 count", rows[37][3], EXPECTED["list 38 count"])
        check("largest list", max(r[3] for r in rows), EXPECTED["list 38 count"])
        check("list 258", (rows[257][2], rows[257][3]), EXPECTED["list 258"])
        check("zero-count radicals", sum(1 for r in rows if r[1] >= 50 and r[3] == 0), 18)
        if any(b < 0x21 or b > 0x7E for b in data):
            fail("radkanji.dat has a byte outside 0x21-0x7E")
        reachable = set().union(*lists.values())
        check("reachable kanji", len(reachable), EXPECTED["distinct kanji"])
        if reachable != set(kanjidic):
            fail("some KANJIDIC kanji cannot be reached")
        print(f"wrote {os.path.relpath(OUT_TABLE, ROOT)}, "
              f"{os.path.relpath(OUT_DATA, ROOT)}/radkanji.dat ({len(data)} bytes), radimi.txt")
    finally:
        if temp:
            shutil.rmtree(temp, ignore_errors=True)


if __name__ == "__main__":
    main()
