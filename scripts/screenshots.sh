#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's screenshots with the program's headless PNG output:
#   screenshots.sh [BUILD_DIR]   (default build/release, built already)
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
