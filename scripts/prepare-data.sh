#!/usr/bin/env bash
# Prepares the data folder: Debian's EUC-JP dictionaries converted to Shift-JIS
# by lexidori-cli, and the radical data files of src/radicals/data.
# Usage: scripts/prepare-data.sh CLI DATA_DIR
set -euo pipefail
cli=$1
data=$2
mkdir -p "$data"

# The program's own data folder is prepared by lexidori-cli itself, with the
# rules the window follows: a dictionary is converted from Debian's file, and
# replaced later only when the program made it, never when the user put their
# own file there. Any other folder gets a dictionary only where it has none.
if [ "$(basename "$data")" = lexidori ]; then
  XDG_DATA_HOME="$(dirname "$data")" "$cli" index >/dev/null
else
  for name in edict kanjidic; do
    if [ ! -e "$data/$name" ]; then
      echo "Preparing $data/$name from /usr/share/edict/$name"
      "$cli" import "/usr/share/edict/$name" "$data/$name"
    fi
  done
fi

# The radical data ships with the source; copied when it differs.
radicals="$(cd "$(dirname "$0")/.." && pwd)/src/radicals/data"
for name in radkanji.dat radimi.txt; do
  if ! cmp -s "$radicals/$name" "$data/$name"; then
    echo "Preparing $data/$name"
    cp "$radicals/$name" "$data/$name"
  fi
done
