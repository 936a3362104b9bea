#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tests the browser build (scripts/web.sh builds it):
#  - under node, build/web/quadrix-node answers every key script of
#    tests/frontends/web/key_scripts.tsv with the native program's screen JSON, PNG and
#    event log, byte for byte;
#  - in Debian's Chromium, headless, the page (build/web/site served from
#    127.0.0.1, and the single file from file://) shows the native pictures,
#    downloads the native PNG as its screenshot, sounds the error beep, and
#    logs no errors; its "Aufnahme" button records a WebM that plays, and the
#    native program's VP9 WebM and H.264 MP4 of a session play at 1280 × 960;
#  - with touch emulation, a phone and a tablet run a whole session tapped on
#    the on-screen keypad (touch_test.cjs); the site installs, works offline
#    and holds only what it serves (site_test.cjs);
#  - the page's screen text, live region, axe-core check, English reading aid
#    and #keys= links (access_test.cjs);
#  - each picture described, the curve's explorer stepped against its formula,
#    "Kurve anhören" heard in the recording, the first and last screens read
#    (curve_test.cjs).
# puppeteer-core and axe-core come from npm into build/web-test-tools
# (puppeteer-core drives the installed browser and downloads none). Each run
# is bounded in time.
#
#   QUADRIX_NATIVE  the native program to compare with (default build/release/quadrix, built if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# The native program to compare with, the browser build and Chromium.
source scripts/lib/presets.sh
install_deps --run --web --web-test
./scripts/web.sh >/dev/null

native=${QUADRIX_NATIVE:-build/release/quadrix}
if [ ! -x "$native" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target quadrix >/dev/null
fi
native=$(realpath "$native")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Both programs find DRV in the current directory, or beside themselves: here
# each gets a folder of its own, where nothing lies beside it.
mkdir -p "$work/bin" "$work/web-bin" && cp "$native" "$work/bin/quadrix"
# The video module, where the build has one, beside the program as well.
video_module=$(dirname "$native")/quadrix-video.so
[ ! -f "$video_module" ] || cp "$video_module" "$work/bin/"
cp build/web/quadrix-node build/web/quadrix-node.js build/web/quadrix-node.wasm "$work/web-bin/"

echo "== the browser build under node: the native program's outputs"
rm -rf build/web-test-failures
passed=0 failed=0
started=$(date +%s)
while IFS=$'\t' read -r name keys; do
  [[ -z $name || $name == '#'* ]] && continue
  for side in native web; do
    dir=$work/$name/$side
    mkdir -p "$dir"
    [ "$name" = nodrv ] || ln -s "$root/build/web/DRV" "$dir/DRV"
    program=$work/bin/quadrix
    [ "$side" = web ] && program=$work/web-bin/quadrix-node
    (cd "$dir" && timeout 120 "$program" --frontend=headless --keys="$keys" \
       --screen-out=screen.json --png-out=screen.png --log-out=events.log 2>stderr; echo $? >status) || true
    # New files get their permissions from the umask, as the native program's do.
    (cd "$dir" && stat -c '%n %a' screen.json screen.png events.log >modes 2>/dev/null) || true
  done
  differing=""
  for file in status screen.json screen.png events.log modes; do
    cmp -s "$work/$name/native/$file" "$work/$name/web/$file" || differing+=" $file"
  done
  if [ -z "$differing" ]; then
    passed=$((passed + 1)); echo "ok   $name"
  else
    failed=$((failed + 1)); echo "FAIL $name:$differing differ (kept in build/web-test-failures/$name)"
    rm -rf "build/web-test-failures/$name" && mkdir -p build/web-test-failures && cp -r "$work/$name" build/web-test-failures/
  fi
done <tests/frontends/web/key_scripts.tsv

# Started from another folder, build/web/quadrix-node finds the DRV beside it,
# as the native program does; without any DRV it says why on stderr.
plot_keys=$(awk -F'\t' '$1 == "cubic-plot-9" { print $2 }' tests/frontends/web/key_scripts.tsv)
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && timeout 120 "$root/build/web/quadrix-node" --frontend=headless --keys="$plot_keys" \
   --png-out=screen.png; echo $? >status) || true
if [ "$(cat "$work/elsewhere/status")" = 0 ] && cmp -s "$work/elsewhere/screen.png" "$work/cubic-plot-9/native/screen.png"; then
  passed=$((passed + 1)); echo "ok   DRV beside quadrix-node, started from another folder"
else
  failed=$((failed + 1)); echo "FAIL DRV beside quadrix-node: status $(cat "$work/elsewhere/status"), or another picture"
fi
if grep -q "VGA640.DRV nicht gefunden" "$work/nodrv/web/stderr" 2>/dev/null; then
  passed=$((passed + 1)); echo "ok   without DRV, quadrix-node says why on stderr"
else
  failed=$((failed + 1)); echo "FAIL without DRV, quadrix-node says nothing on stderr"
fi
echo "node: $passed passed, $failed failed ($(($(date +%s) - started)) s)"

# A benchmark, not a test: the precision-9 cubic plot under node.
plot_start=$(date +%s%N)
(cd "$work/cubic-plot-9/web" && "$root/build/web/quadrix-node" --frontend=headless --keys="$plot_keys")
echo "     under node, a whole run with a precision-9 cubic plot took $((($(date +%s%N) - plot_start) / 1000000)) ms"

# The native program's video of a session, for the browser to play.
mkdir -p "$work/video" && ln -s "$root/build/web/DRV" "$work/video/DRV"
for format in webm mp4; do
  (cd "$work/video" && timeout 120 "$work/bin/quadrix" --frontend=headless \
     --keys=' 11{Enter}0{Enter}-12{Enter}0{Enter}9{Space}' --video-out="$work/session.$format") ||
    echo "     the native program wrote no $format video (built without its video module?)"
done

echo "== the page in Chromium (headless)"
tools=build/web-test-tools
if ! cmp -s tests/frontends/web/package-lock.json "$tools/package-lock.json" || [ ! -d "$tools/node_modules/puppeteer-core" ]; then
  rm -rf "$tools" && mkdir -p "$tools"
  cp tests/frontends/web/package.json tests/frontends/web/package-lock.json "$tools/"
  (cd "$tools" && npm ci --no-audit --no-fund --silent)
fi
browser_status=0
NODE_PATH=$root/$tools/node_modules timeout 600 node tests/frontends/web/browser_test.cjs build/web/site "$work" || browser_status=$?
for test in touch_test site_test; do
  NODE_PATH=$root/$tools/node_modules timeout 600 node tests/frontends/web/$test.cjs build/web/site "$work/bin/quadrix" build/web/DRV ||
    browser_status=$?
done
NODE_PATH=$root/$tools/node_modules timeout 300 node tests/frontends/web/curve_test.cjs build/web/site || browser_status=$?
# Twice in about a dozen runs on a busy machine this page stopped answering
# (its main thread busy for minutes) during the accessibility test, and never
# when run alone: until that is understood, a failure is tried once more and
# said out loud, and fails the step only when it comes again. A step still
# going after 20 s prints a "STALL" line first: whether the page's script
# answered, what its main thread did, which browser process used the CPU.
if ! NODE_PATH=$root/$tools/node_modules timeout 300 node tests/frontends/web/access_test.cjs build/web/site "$work"; then
  echo "FLAKY access_test.cjs failed; trying it once more"
  NODE_PATH=$root/$tools/node_modules timeout 300 node tests/frontends/web/access_test.cjs build/web/site "$work" ||
    browser_status=$?
fi

[ "$failed" -eq 0 ] && [ "$browser_status" -eq 0 ]
