#!/usr/bin/env bash
# Prepares the data folder: Debian's EUC-JP dictionaries converted to Shift-JIS
# by lexidori-cli, and the radical data files of src/radicals/data. Each file
# is redone only when its source changed.
# Usage: scripts/prepare-data.sh CLI DATA_DIR
set -euo pipefail
cli=$1
data=$2
mkdir -p "$data"

convert_one() {  # source name
  local src=$1 name=$2
  local stamp="$data/.$name.source"
  local want
  want="$src $(stat -c '%s %Y' "$src")"
  if [ -f "$data/$name" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
    return 0
  fi
  echo "Preparing $data/$name from $src"
  "$cli" import "$src" "$data/$name"
  printf '%s' "$want" > "$stamp"
}

convert_one /usr/share/edict/edict edict
convert_one /usr/share/edict/kanjidic kanjidic

# The radical data ships with the source; copied when it differs.
radicals="$(cd "$(dirname "$0")/.." && pwd)/src/radicals/data"
for name in radkanji.dat radimi.txt; do
  if ! cmp -s "$radicals/$name" "$data/$name"; then
    echo "Preparing $data/$name"
    cp "$radicals/$name" "$data/$name"
  fi
done
