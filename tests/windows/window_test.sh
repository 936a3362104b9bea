#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program's window under wine, on an X server of its own (Xvfb,
# no window manager): typed keys reach it, and the curve it then shows is
# the headless run's picture of the same keys. Two pictures are compared:
# the program's own screenshot (Ctrl+F5, a PNG of the emulated screen) must
# be the headless PNG byte for byte, and a photograph of the window (import)
# must show its pixels, each as a square of four at twice the size.
# Usage: window_test.sh QUADRIX.EXE NATIVE-QUADRIX
set -euo pipefail
program=$(realpath "$1")
native=$(realpath "$2")
source "$(dirname "$0")/../../scripts/lib/windows_env.sh"
wine64=$QUADRIX_WINE64
# A prefix of its own, whose wine server starts with this display: a server
# whose programs once found no display gives later windows none either.
export WINEPREFIX=$WINEPREFIX-window

work=$(mktemp -d "${TMPDIR:-/tmp}/quadrix-window-test.XXXXXX")
xvfb="" quadrix="" keep=""
cleanup() {
  [ -z "$quadrix" ] || kill "$quadrix" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  wineserver --kill 2>/dev/null || true
  wait 2>/dev/null || true
  [ -n "$keep" ] || rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "window_test: $* (pictures kept in $work)" >&2
  keep=1
  exit 1
}
# Waits, with a generous limit, until the command succeeds.
wait_until() {
  local deadline=$((SECONDS + ${WAIT_LIMIT:-120}))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

# The curve discussion of x³ − 12x and its plot at precision "9", as typed.
keys=' 11{Enter}0{Enter}-12{Enter}0{Enter}9'

# A display of its own: Xvfb picks a free number and writes it when ready.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wait_until test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(cat "$work/display")
windows_wine_prefix
trap cleanup EXIT

# In its own folder, where Ctrl+F5 puts its screenshots.
mkdir "$work/run"
(cd "$work/run" && exec "$wine64" "$program" --frontend=sdl --mute </dev/null >"$work/quadrix.log" 2>&1) &
quadrix=$!
window=""
find_window() { window=$(xdotool search --onlyvisible --name '^Quadrix 3.0$' 2>/dev/null | head -1) && [ -n "$window" ]; }
wait_until find_window || fail "no window appeared: $(cat "$work/quadrix.log")"
# Without a window manager the window gets the keyboard only when asked.
xdotool windowfocus "$window"
wait_until sh -c "[ \"\$(xdotool getwindowfocus)\" = $window ]" || fail "the window did not take the keyboard"

# The program's screenshot (Ctrl+F5) is taken until it is the headless
# picture of the keys typed so far: then the program waits for the next key.
# (The splash screen takes keys only to end; a screen of text may need a
# few tries while its cursor blinks.)
shots=0
shows() {
  xdotool key ctrl+F5
  shots=$((shots + 1))
  local shot
  shot=$work/run/$(printf 'quadrix-%04d.png' "$shots")
  WAIT_LIMIT=30 wait_until test -s "$shot" || fail "Ctrl+F5 wrote no $shot: $(cat "$work/quadrix.log")"
  cmp -s "$shot" "$1"
}
# The key script a key at a time: {Enter} is Return, the rest typed.
typed="" rest=$keys step=0
while [ -n "$rest" ]; do
  if [ "${rest#\{Enter\}}" != "$rest" ]; then
    xdotool key Return
    typed+="{Enter}" rest=${rest#\{Enter\}}
  else
    xdotool type -- "${rest:0:1}"
    typed+=${rest:0:1} rest=${rest:1}
  fi
  step=$((step + 1))
  "$native" --frontend=headless "--keys=$typed" --png-out="$work/step-$step.png"
  wait_until shows "$work/step-$step.png" || fail "after the keys \"$typed\" the window never showed the headless picture"
done
cp "$work/step-$step.png" "$work/headless.png"

# The window's own pixels at twice the picture's size, where each point of
# it is a square of four (the window's first size follows what the display
# offers, which under wine need not be a whole multiple): the headless
# picture scaled the same way, point for point.
xdotool windowsize "$window" 1280 960
convert "$work/headless.png" -filter point -resize 200% "$work/expected.png"
differing=""
window_shows_it() {
  import -window "$window" "$work/photo.png" 2>/dev/null || return 1
  differing=$(compare -metric AE "$work/photo.png" "$work/expected.png" null: 2>&1) || true
  [ "$differing" = 0 ]
}
WAIT_LIMIT=30 wait_until window_shows_it ||
  fail "the window's pixels ($(identify -format '%wx%h' "$work/photo.png")) differ from the headless picture: $differing"

echo "window_test: the window on Xvfb showed the headless run's curve ($shots screenshots; its 1280x960 pixels the same)"
