#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/curve-discussion.webm, the README's video of a lesson: the
# curve discussion of f(x) = 0.5x³ − x² − 2x + 1 (the screenshots' function)
# and its curve, typed at the human pace, small enough for the repository.
#   lesson-video.sh [BUILD_DIR]   (default build/release, built already)
# The same build gives the same file, byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
quadrix=${1:-build/release}/quadrix
"$quadrix" --frontend=headless --video-pace=human --video-size=640x480 \
  --keys=' 10,5{Enter}-1{Enter}-2{Enter}1{Enter}{Wait:5s}5{Wait:3s}{Space}' \
  --video-out=docs/curve-discussion.webm
