#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross compiles the program (headless front-end) and its unit and session
# tests for aarch64 with Debian's g++-aarch64-linux-gnu and runs the tests
# under qemu-user (the aarch64 workflow preset, into build/aarch64). There
# Real80 is the software type, so this checks that the program computes the
# same bits as on x86-64; the number checks against MPFR run fewer values
# under the emulator (QUADRIX_NUMBER_CHECKS in the preset).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/presets.sh
install_deps
cmake --workflow --preset aarch64
