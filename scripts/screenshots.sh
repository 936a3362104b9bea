#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's screenshots: the program's own with its headless PNG
# output, and the page's layouts on a phone and a tablet
# (docs/{phone,tablet}-{portrait,landscape}.png) from the browser's touch
# test, the page in German as the program is, whatever this machine's locale.
#   screenshots.sh [BUILD_DIR]   (default build/release, built already; the
#                                page's shots need scripts/web-test.sh run once,
#                                for build/web and its tools)
set -euo pipefail
cd "$(dirname "$0")/.."
quadrix=${1:-build/release}/quadrix
shoot() {  # NAME KEYS
  "$quadrix" --frontend=headless --mute --keys="$2" --png-out="docs/$1.png"
}
shoot menu ' '
# f(x) = 0.5x³ − x² − 2x + 1: its discussion, then its curve at precision 5.
shoot discussion ' 10,5{Enter}-1{Enter}-2{Enter}1{Enter}'
shoot curve ' 10,5{Enter}-1{Enter}-2{Enter}1{Enter}5'

# The page's layouts.
if [ -d build/web/site ] && [ -d build/web-test-tools/node_modules ]; then
  LANGUAGE=de LANG=de_DE.UTF-8 QUADRIX_LAYOUT_SHOTS=docs NODE_PATH=build/web-test-tools/node_modules \
    node tests/frontends/web/touch_test.cjs build/web/site "$quadrix" build/web/DRV >/dev/null
else
  echo "screenshots: the page's layouts need build/web and its test tools (scripts/web-test.sh)" >&2
  exit 1
fi
