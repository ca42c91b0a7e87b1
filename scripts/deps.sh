#!/usr/bin/env bash
# Installs with apt what the build, the tests or the program need and is missing.
# Usage: scripts/deps.sh run|test|bench
set -euo pipefail

purpose=${1:-run}
pkgs=(g++ cmake make pkg-config qt6-base-dev libicu-dev libxcb1-dev libzinnia-dev fonts-noto-cjk
      edict kanjidic libzinnia0 tegaki-zinnia-japanese)
case "$purpose" in
  test)  pkgs+=(libgtest-dev libgmock-dev clang clang-format libclang-rt-dev xvfb poppler-utils
               desktop-file-utils appstream dpkg-dev file groff-base lintian
               weston xwayland wl-clipboard qt6-wayland) ;;
  bench) pkgs+=(libbenchmark-dev hyperfine python3) ;;
  run)   ;;
  *) echo "usage: $0 run|test|bench" >&2; exit 2 ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
