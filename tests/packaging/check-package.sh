#!/usr/bin/env bash
# Installs the optimised build into a scratch folder and builds its Debian
# package; checks the installed tree, the desktop entry, the AppStream
# metadata, the man pages, and the package's contents, dependencies, control
# fields, changelog and copyright (with lintian when it is installed).
# Usage: tests/packaging/check-package.sh RELEASE_BUILD_DIR
set -euo pipefail
release=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The files a user gets, as paths below the prefix.
expected="bin/lexidori
bin/lexidori-cli
share/applications/org.lexidori.Lexidori.desktop
share/doc/lexidori/LICENSE-EDRDG.txt
share/doc/lexidori/LICENSE-Unicode.txt
share/doc/lexidori/README.md
share/doc/lexidori/README.radicals.md
share/doc/lexidori/copyright
share/icons/hicolor/scalable/apps/lexidori.svg
share/lexidori/radimi.txt
share/lexidori/radkanji.dat
share/man/man1/lexidori-cli.1.gz
share/man/man1/lexidori.1.gz
share/metainfo/org.lexidori.Lexidori.metainfo.xml
share/mime/packages/lexidori.xml"

# 1. cmake --install lays out a normal tree.
cmake --install "$release" --prefix "$scratch/usr" >/dev/null
installed=$(cd "$scratch/usr" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed tree differs:
$(diff <(echo "$expected") <(echo "$installed"))"

# 2. The desktop entry, the metadata and the man pages are valid.
desktop-file-validate "$scratch/usr/share/applications/org.lexidori.Lexidori.desktop" ||
  fail "desktop entry"
appstreamcli validate --no-net "$scratch/usr/share/metainfo/org.lexidori.Lexidori.metainfo.xml" ||
  fail "AppStream metadata"
grep -q '^Icon=lexidori$' "$scratch/usr/share/applications/org.lexidori.Lexidori.desktop" ||
  fail "the desktop entry names another icon"
for page in lexidori lexidori-cli; do
  warnings=$(zcat "$scratch/usr/share/man/man1/$page.1.gz" |
    LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "man page $page: $warnings"
done
# The program finds the radical data installed beside it.
"$scratch/usr/bin/lexidori-cli" radicals --data-dir "$scratch/usr/share/lexidori" --table \
  >/dev/null || fail "lexidori-cli cannot read the installed radical data"
# It recognizes a drawn character with the system's recognizer and model.
best=$("$scratch/usr/bin/lexidori-cli" recognize --max 1 "$here/../data/strokes/hi.txt") ||
  fail "lexidori-cli recognize failed"
[ "${best%%$'\t'*}" = "日" ] || fail "lexidori-cli recognize gives '$best', not 日"

# 3. The installed program's first start, with nothing prepared, converts the
# system's dictionaries into its data folder (not the working folder) and
# copies the radical data there; the second start converts nothing.
mkdir -p "$scratch/work"
first_start() {
  (cd "$scratch/work" && QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$scratch/data" \
    XDG_CONFIG_HOME="$scratch/config" LEXIDORI_STARTUP_PROBE=$(date +%s%N) \
    "$scratch/usr/bin/lexidori" >/dev/null 2>&1) || fail "the installed program did not start"
}
first_start
data="$scratch/data/lexidori"
for name in edict kanjidic; do
  "$scratch/usr/bin/lexidori-cli" import "/usr/share/edict/$name" "$scratch/$name.sjis"
  cmp -s "$data/$name" "$scratch/$name.sjis" || fail "$name was not prepared in the data folder"
  [ -f "$data/$name.ndx" ] || fail "$name.ndx is not in the data folder"
done
for name in radkanji.dat radimi.txt; do
  cmp -s "$data/$name" "$scratch/usr/share/lexidori/$name" || fail "$name was not copied"
done
[ -z "$(ls -A "$scratch/work")" ] || fail "files were written to the working folder"
# A prepared file is replaced by a new one (a new inode) whenever it is made.
before=$(stat -c '%i %y' "$data/edict" "$data/kanjidic")
first_start
[ "$(stat -c '%i %y' "$data/edict" "$data/kanjidic")" = "$before" ] ||
  fail "the second start converted the dictionaries again"

# 4. The Debian package carries the same files and its changelog, and
# declares what it needs. Its maintainer is whoever makes it: without one,
# cpack says how to give it and makes nothing.
nobody=$(cd "$release" && env -u DEBEMAIL -u DEBFULLNAME cpack -G DEB -B "$scratch/none" 2>&1) &&
  fail "cpack made a package without a maintainer"
case "$nobody" in
  *DEBFULLNAME*DEBEMAIL*) ;;
  *) fail "cpack without a maintainer does not say how to give one: $nobody" ;;
esac
maintainer="Lexidori package check <package-check@lexidori.test>"
(cd "$release" && DEBFULLNAME="Lexidori package check" DEBEMAIL=package-check@lexidori.test \
  SOURCE_DATE_EPOCH=1700000000 cpack -G DEB -B "$scratch/pkg" >/dev/null) || fail "cpack"
deb=$(ls "$scratch"/pkg/lexidori_*.deb)
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | LC_ALL=C sort)
expected_deb=$(printf '%s\nshare/doc/lexidori/changelog.gz\n' "$expected" | LC_ALL=C sort)
[ "$packaged" = "$expected_deb" ] || fail "package contents differ:
$(diff <(echo "$expected_deb") <(echo "$packaged"))"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] || fail "Maintainer: $(dpkg-deb -f "$deb" Maintainer)"
# The description: the summary once, then the body as wrapped text (one
# leading blank), not verbatim lines.
description=$(dpkg-deb -f "$deb" Description)
[ "$(echo "$description" | grep -c 'reading aid for Japanese text')" = 1 ] ||
  fail "the summary is repeated: $description"
echo "$description" | tail -n +2 | grep -q '^  ' && fail "the description has verbatim lines: $description"
mkdir "$scratch/deb"
dpkg-deb -x "$deb" "$scratch/deb"
doc="$scratch/deb/usr/share/doc/lexidori"
changelog=$(zcat "$doc/changelog.gz")
[ "$(echo "$changelog" | head -1)" = "lexidori ($(dpkg-deb -f "$deb" Version)) unstable; urgency=medium" ] ||
  fail "changelog: $changelog"
echo "$changelog" | grep -qxF " -- $maintainer  Tue, 14 Nov 2023 22:13:20 +0000" ||
  fail "the changelog is not signed by the maintainer on SOURCE_DATE_EPOCH's day: $changelog"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" ||
  fail "copyright is not in the machine-readable format"
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" || fail "lintian reports errors"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libicu edict kanjidic \
  fonts-noto-cjk libzinnia0; do
  case ", $depends" in
    *", $need"*) ;;
    *) fail "the package does not depend on $need: $depends" ;;
  esac
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for want in tegaki-zinnia-japanese qt6-wayland; do
  case ", $recommends, " in
    *", $want, "*) ;;
    *) fail "the package does not recommend $want: $recommends" ;;
  esac
done
echo "installed tree, desktop entry, metadata, man pages and $(basename "$deb") are fine"
echo "Depends: $depends"
echo "Recommends: $recommends"
