#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/curve-discussion.webm, the README's video of a lesson: the
# curve discussion of f(x) = 0.5x³ − x² − 2x + 1 (the screenshots' function)
# and its curve, typed at the reading pace (each result as long as it takes
# to read), from the main menu on, with German and English subtitles and
# the topic as a chapter, small enough for the repository.
#   lesson-video.sh [BUILD_DIR]   (default build/release, built already)
# The same build gives the same file, byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
quadrix=${1:-build/release}/quadrix
"$quadrix" --frontend=headless --video-pace=reading --video-skip-opening --video-size=640x480 \
  --video-title='Kurvendiskussion: f(x) = 0,5x³ − x² − 2x + 1' \
  --keys=' 10,5{Enter}-1{Enter}-2{Enter}1{Enter}5{Space}' \
  --video-out=docs/curve-discussion.webm
