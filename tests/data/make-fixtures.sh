#!/usr/bin/env bash
# Regenerates the Shift-JIS dictionary fixtures of this folder from Debian's
# EUC-JP dictionaries (packages edict and kanjidic):
#   edict, kanjidic                      small cuts of the real files
#   edict-malformed, kanjidic-malformed  hand-made lines no index record can describe
#   radkanji.dat                         the radical data of src/radicals/data cut
#                                        after the lists of its first two radicals
# Usage: tests/data/make-fixtures.sh [LEXIDORI_CLI]
# With the path of lexidori-cli the files are converted by its "import"
# sub-command; without it by iconv (CP932//TRANSLIT), which spells a few rare
# characters differently.
# To add lines, extend the lists below and run the script again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-}
src_edict=${EDICT_SOURCE:-/usr/share/edict/edict}
src_kanjidic=${KANJIDIC_SOURCE:-/usr/share/edict/kanjidic}

# EDICT lines whose headword (the text before the first blank) is one of these.
EDICT_HEADWORDS="
翻訳 翻 訳 出来る できる 遣る やる 見る みる 旨い 上手い 巧い うまい うまく
か よう 様 日本語 日本 にほん 二本 勉強 勉強会 する 為る 水 みず 水色 みず色
書く 書 は 葉 歯 東海道 こだま 茶 お茶 緑茶 紅茶 緑 黒 黒い 青い 学 学校 学生
道 和 帽子 語 本 日 来る 上手 手 一 二 人 山 川 ー ヽ パン ぱん テレビ 食べる
飲む 行く 読む 今日 私 です ます 見物 見学 学習 漢字 仮名 カタカナ ひらがな
"
# EDICT lines whose reading (in square brackets) is one of these.
EDICT_READINGS="にほん みず はし かく がく"
# EDICT lines whose glosses hold one of these words; at most EDICT_GLOSS_MAX
# lines per word, in file order.
EDICT_GLOSSES="tea green black water"
EDICT_GLOSS_MAX=12

# KANJIDIC lines of these kanji (the kanji of every selected EDICT headword
# are added as well).
KANJIDIC_KANJI="
亜 翻 訳 出 来 見 旨 上 手 巧 日 本 語 勉 強 水 書 学 道 和 覚 着 番 帽 卯 防 暴
東 海 茶 緑 黒 為 様 一 二 人 山 川 熙
"
# KANJIDIC lines holding one of these code fields; at most KANJIDIC_CODE_MAX
# lines per code, in file order.
KANJIDIC_CODES="G1 S10"
KANJIDIC_CODE_MAX=15

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

to_sjis() {  # source destination
    if [ -n "$cli" ]; then
        "$cli" import "$1" "$2"
    else
        iconv -f EUC-JP -t CP932//TRANSLIT "$1" > "$2"
    fi
}
sjis_words() { printf '%s\n' $1 | iconv -f UTF-8 -t CP932; }

to_sjis "$src_edict" "$work/edict"
to_sjis "$src_kanjidic" "$work/kanjidic"
sjis_words "$EDICT_HEADWORDS" > "$work/headwords"
sjis_words "$EDICT_READINGS" > "$work/readings"
sjis_words "$KANJIDIC_KANJI" > "$work/kanji"

export LC_ALL=C
awk -v glosses="$EDICT_GLOSSES" -v gmax="$EDICT_GLOSS_MAX" \
    -v hwfile="$work/headwords" -v rdfile="$work/readings" '
BEGIN {
    while ((getline w < hwfile) > 0) head[w] = 1
    while ((getline w < rdfile) > 0) reading["[" w "]"] = 1
    ng = split(glosses, gl, " ")
}
NR == 1 { print; next }
{
    key = $0; sub(/\/.*/, "", key)
    split(key, kp, " ")
    take = (kp[1] in head) || (kp[2] in reading)
    gloss = substr($0, length(key) + 1)
    for (i = 1; i <= ng && !take; i++) {
        if (count[i] < gmax && gloss ~ ("[^A-Za-z]" gl[i] "[^A-Za-z]")) {
            count[i]++; take = 1
        }
    }
    if (take) print
}' "$work/edict" > "$here/edict"

# Kanji of the selected headwords (two-byte characters in the kanji rows).
awk 'BEGIN { for (i = 1; i < 256; i++) ord[sprintf("%c", i)] = i }
NR > 1 {
    hw = $1
    for (i = 1; i <= length(hw); i++) {
        b = ord[substr(hw, i, 1)]
        if ((b >= 129 && b <= 159) || (b >= 224 && b <= 239)) {
            c = b * 256 + ord[substr(hw, i + 1, 1)]
            if ((c >= 34975 && c <= 39026) || (c >= 39071 && c <= 60068)) print substr(hw, i, 2)
            i++
        }
    }
}' "$here/edict" >> "$work/kanji"

awk -v codes="$KANJIDIC_CODES" -v cmax="$KANJIDIC_CODE_MAX" -v kfile="$work/kanji" '
BEGIN {
    while ((getline w < kfile) > 0) want[w] = 1
    nc = split(codes, cd, " ")
}
NR == 1 { print; next }
{
    take = (substr($0, 1, 2) in want)
    for (i = 1; i <= nc && !take; i++) {
        if (count[i] < cmax && index($0 " ", " " cd[i] " ") > 0) { count[i]++; take = 1 }
    }
    if (take) print
}' "$work/kanjidic" > "$here/kanjidic"

# Hand-made lines that no index record can describe, between good lines.
# edict-malformed: header; good; no "/"; empty (CR LF); key part of 256
# bytes; good; gloss part of 65,536 bytes; good (last line without a break).
{
    printf '%s\n' '? EDICT fixture of malformed lines/'
    printf '%s\n' '日本 [にほん] /(n) Japan/'
    printf '%s\n' 'ありがとう no slash at all'
    printf '\r\n'
    printf '%s /(n) long key/\n' "$(head -c 255 /dev/zero | tr '\0' 'K')"
    printf '%s\r\n' '水 [みず] /(n) water/'
    printf 'ながい [ながい] /%s/\n' "$(head -c 65534 /dev/zero | tr '\0' 'g')"
    printf '%s' 'する /(vs-i) to do/'
} | iconv -f UTF-8 -t CP932 > "$here/edict-malformed"

# kanjidic-malformed: header; good; no double-byte reading; good; no "{";
# good; empty line; readings longer than 65,535 bytes; good whose reading
# holds ボ (0x83 0x7B) before the "{".
{
    printf '%s\n' '# KANJIDIC fixture of malformed lines/'
    printf '%s\n' '亜 3021 U4e9c B1 S7 S8 ア つ.ぐ T1 や {Asia} {rank next}'
    printf '%s\n' '唖 3022 U5516 B30 S10 {mute} {dumb}'
    printf '%s\n' '娃 3023 U5a03 B38 S9 ア アイ うつく.しい {beautiful}'
    printf '%s\n' '阿 3024 U963f B170 S8 ア オ おもね.る'
    printf '%s\r\n' '哀 3025 U54c0 B30 S9 アイ あわ.れ {pathetic}'
    printf '\n'
    printf '愛 3026 U611b B61 S13 %s {love}\n' "$(head -c 32768 /dev/zero | tr '\0' 'a' | sed 's/a/あ/g')"
    printf '%s' '帽 4B39 U5e3d B50 S12 ボウ モウ ずきん おお.う {cap} {headgear}'
} | iconv -f UTF-8 -t CP932 > "$here/kanjidic-malformed"

# radkanji.dat: the lists of entries 2 and 3 of the radical table (991 + 646
# kanji); every later list reaches past the end of the cut.
head -c $(((991 + 646) * 2)) "$here/../../src/radicals/data/radkanji.dat" > "$here/radkanji.dat"

echo "edict: $(($(wc -l < "$here/edict"))) lines, kanjidic: $(($(wc -l < "$here/kanjidic"))) lines"
