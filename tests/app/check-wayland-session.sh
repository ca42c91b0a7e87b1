#!/usr/bin/env bash
# The program in a Wayland session of its own: weston with XWayland, its output
# a window on an Xvfb of the check's own (weston's headless backend has no
# seat, and without a seat no Wayland client can own the clipboard). The
# program runs on copies of the fixture dictionaries with the Clipboard Link
# on, and LEXIDORI_CLIPBOARD_PROBE reports its platform, its status bar and
# the texts the link searches.
#  1. With XWayland there, the window runs on X11, says nothing about Wayland,
#     and a copy made with wl-copy in the Wayland session reaches the link.
#  2. Without X (no DISPLAY), it runs on Wayland and says so in the status
#     bar. Wayland tells a client of the clipboard whenever it gets the focus:
#     what the clipboard held before is not looked up, a copy is looked up
#     once, and not again when the window gets the focus back.
#  3. A QT_QPA_PLATFORM of the user's is kept, also where XWayland is there.
# Exits with 77 (skipped) when weston, Xwayland, wl-clipboard or Xvfb is
# missing or weston cannot start here.
# Usage: tests/app/check-wayland-session.sh PROGRAM FIXTURES RADICAL_DATA
set -euo pipefail
program=$1
fixtures=$2
radical_data=$3
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  echo "SKIP: $*"
  exit 77
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in weston Xwayland wl-copy wl-paste Xvfb; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh test installs it)"
done

scratch=$(mktemp -d)
xvfb_pid=
weston_pid=
program_pid=
cleanup() {
  for pid in $program_pid $weston_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap cleanup EXIT

# Waits up to $1 seconds for the command in the remaining arguments to succeed.
wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * 10))
  while ((tries-- > 0)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The X server that shows weston's output.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$scratch/xvfb.display" \
  2>"$scratch/xvfb.log" &
xvfb_pid=$!
wait_for 20 grep -q '^[0-9]' "$scratch/xvfb.display" ||
  skip "Xvfb does not start: $(tail -3 "$scratch/xvfb.log")"
host_display=:$(head -1 "$scratch/xvfb.display")

# The Wayland session: its own runtime folder and socket; weston picks a free
# X display for XWayland and names it in its log.
export XDG_RUNTIME_DIR=$scratch/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=wayland-lexi
DISPLAY=$host_display weston --backend=x11-backend.so --use-pixman --xwayland --no-config \
  --socket="$WAYLAND_DISPLAY" --idle-time=0 --width=1024 --height=700 \
  >"$scratch/weston.log" 2>&1 &
weston_pid=$!
xwayland_listens() { grep -q 'xserver listening on display :' "$scratch/weston.log"; }
weston_settled() { xwayland_listens || ! kill -0 "$weston_pid" 2>/dev/null; }
wait_for 30 weston_settled || true
if ! xwayland_listens; then
  kill -0 "$weston_pid" 2>/dev/null || skip "weston cannot start here: $(tail -5 "$scratch/weston.log")"
  skip "weston started no XWayland: $(tail -5 "$scratch/weston.log")"
fi
xwayland=$(grep -o 'xserver listening on display :[0-9]*' "$scratch/weston.log" | head -1)
xwayland=${xwayland##* }
wl-copy --clear 2>"$scratch/wl-copy.log" ||
  skip "wl-copy cannot use weston's clipboard: $(cat "$scratch/wl-copy.log")"
echo "weston on $host_display, Wayland socket $WAYLAND_DISPLAY, XWayland $xwayland"

# The program's folders: the fixture dictionaries, recorded as prepared from
# the system's (so that the program does not convert those instead), and the
# Clipboard Link on.
data=$scratch/data/lexidori
mkdir -p "$data" "$scratch/config/Lexidori"
cp "$fixtures/edict" "$fixtures/kanjidic" "$fixtures/radkanji.dat" "$radical_data/radimi.txt" \
  "$data/"
for name in edict kanjidic; do
  system_file=/usr/share/edict/$name
  if [ -f "$system_file" ]; then
    printf '%s' "$system_file $(stat -c '%s %Y' "$system_file")" >"$data/.$name.source"
  fi
done
printf '[Config]\nchkClipboardLink=1\n' >"$scratch/config/Lexidori/lexidori.ini"

ready() { grep -q '^ready$' "$scratch/out.$run"; }
ready_or_gone() { ready || ! kill -0 "$program_pid" 2>/dev/null; }
# Starts the program in the session with the extra environment given as
# arguments; it prints to $scratch/out.$run.
run=0
start_program() {
  run=$((run + 1))
  env -u QT_QPA_PLATFORM -u DISPLAY XDG_SESSION_TYPE=wayland XDG_DATA_HOME="$scratch/data" \
    XDG_CONFIG_HOME="$scratch/config" \
    LSAN_OPTIONS="suppressions=$here/wayland-session.supp:print_suppressions=0" "$@" \
    "$program" >"$scratch/out.$run" 2>"$scratch/err.$run" &
  program_pid=$!
  wait_for 90 ready_or_gone || true
  ready || fail "run $run: the program did not get ready: $(tail -5 "$scratch/err.$run")"
  sed -n 's/^platform //p' "$scratch/out.$run" >"$scratch/platform.$run"
  echo "run $run: $(grep -E '^(platform|status)' "$scratch/out.$run" | paste -sd ' ')"
}
# Copies $1 in the Wayland session (wl-copy serves it in the background and
# complains when weston goes at the end).
copy() { wl-copy "$1" 2>>"$scratch/wl-copy.log"; }
searched_at_least() { [ "$(grep -c '^clipboard-search ' "$scratch/out.$run")" -ge "$1" ]; }
# Waits for the link's search number $1 and checks that it was for $2.
expect_search() {
  wait_for 30 searched_at_least "$1" ||
    fail "run $run: \"$2\" did not reach the Clipboard Link: $(cat "$scratch/out.$run")"
  local got
  got=$(grep '^clipboard-search ' "$scratch/out.$run" | sed -n "${1}s/^clipboard-search //p")
  [ "$got" = "$2" ] || fail "run $run: search $1 was for \"$got\", not for \"$2\""
}
end_program() {
  local status=0
  wait "$program_pid" || status=$?
  program_pid=
  [ "$status" -eq 0 ] || fail "run $run: the program ended with $status: $(tail -20 "$scratch/err.$run")"
}

# 1. Through XWayland.
start_program DISPLAY="$xwayland" LEXIDORI_CLIPBOARD_PROBE=1
[ "$(cat "$scratch/platform.$run")" = xcb ] ||
  fail "with XWayland the program runs on $(cat "$scratch/platform.$run"), not on xcb"
! grep -q '^status .*Wayland' "$scratch/out.$run" || fail "the status bar speaks of Wayland on X11"
copy "東京へ行く"
expect_search 1 "東京へ行く"
end_program

# 2. On Wayland itself. The probe is ready once the window has the focus, and
# so has been told of the clipboard as it was before.
copy "日本"
start_program LEXIDORI_CLIPBOARD_PROBE=2
[ "$(cat "$scratch/platform.$run")" = wayland ] ||
  fail "without X the program runs on $(cat "$scratch/platform.$run"), not on wayland"
grep -q '^status Running on Wayland without X11: .*Clipboard Link' "$scratch/out.$run" ||
  fail "the status bar does not say what is missing on Wayland: $(grep '^status' "$scratch/out.$run")"
copy "東京"
expect_search 1 "東京"
# wl-paste takes the focus and gives it back: the clipboard is told again,
# and that is no new copy. The next copy comes well after the link's delay
# (copies within it are searched once, as the last of them).
wl-paste >/dev/null
sleep 1.5
copy "行く"
expect_search 2 "行く"
end_program

# 3. The user's platform, although XWayland is there.
start_program DISPLAY="$xwayland" QT_QPA_PLATFORM=wayland LEXIDORI_CLIPBOARD_PROBE=1
[ "$(cat "$scratch/platform.$run")" = wayland ] ||
  fail "QT_QPA_PLATFORM=wayland was not kept: the program runs on $(cat "$scratch/platform.$run")"
copy "日本"
expect_search 1 "日本"
end_program

echo "XWayland: the copy reached the Clipboard Link; Wayland: said in the status bar, the earlier clipboard left alone, one search per copy; QT_QPA_PLATFORM kept"
