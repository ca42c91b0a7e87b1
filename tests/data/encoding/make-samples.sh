#!/usr/bin/env bash
# Regenerates the encoding fixtures from Debian's edict and kanjidic packages:
#   edict-sample.euc      chosen EDICT lines, EUC-JP as shipped (JIS X 0212
#                         lines with 0x8F, the wave dash, the minus sign, ...)
#   kanjidic-sample.euc   the first KANJIDIC lines, EUC-JP
#   edict-sample.sjis     edict-sample.euc made Shift-JIS by iconv (code page
#                         932, transliterating what it cannot hold)
#   edict-sample.utf8     edict-sample.sjis decoded by iconv as code page 932
#   kanjidic-sample.sjis  kanjidic-sample.euc made Shift-JIS by iconv
# The Shift-JIS and UTF-8 files come from iconv on purpose: the tests check the
# program's own converters against them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
edict=/usr/share/edict/edict
kanjidic=/usr/share/edict/kanjidic
lines="1,2,3,4,5,6,26,208,395,920,2277,5880,7577,10270,10302,10869,15560,17695,115078,120305,129449,210688,210689"
awk -v want="$lines" 'BEGIN { n = split(want, w, ","); for (k = 1; k <= n; k++) keep[w[k]] = 1 }
  (NR in keep) { print }' "$edict" > "$here/edict-sample.euc"
head -n 40 "$kanjidic" > "$here/kanjidic-sample.euc"
iconv -f EUC-JP -t CP932//TRANSLIT "$here/edict-sample.euc" > "$here/edict-sample.sjis"
iconv -f CP932 -t UTF-8 "$here/edict-sample.sjis" > "$here/edict-sample.utf8"
iconv -f EUC-JP -t CP932//TRANSLIT "$here/kanjidic-sample.euc" > "$here/kanjidic-sample.sjis"
