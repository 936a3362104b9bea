#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the program needs.
#   install-deps.sh        everything: building, running and the test command
#   install-deps.sh --run  only what building, running and packaging the program need
#   install-deps.sh --terminals  the terminal programs the terminal front-end is
#                          tried in by hand under Xvfb (docs/terminals.md)
# Idempotent: packages already present are not fetched again.
set -euo pipefail

run_packages=(
  build-essential cmake pkg-config
  libfreetype-dev fonts-pc hershey-fonts-data
  libpng-dev libsdl2-dev libchafa-dev libncurses-dev
  libmpfr-dev  # the build-time tool that computes the sine's and cosine's constants
  libavcodec-dev libavformat-dev libswscale-dev libswresample-dev  # --video-out (optional in the build)
  dpkg-dev file
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang
  xvfb xauth tmux libvterm-dev valgrind
  screen  # the terminal front-end run inside GNU screen
  locales  # the sources from which a test makes a Latin-1 locale with localedef
  lintian appstream desktop-file-utils man-db imagemagick
  libsixel-dev
  ffmpeg  # ffprobe, for the video tests' view from outside
  emscripten dpkg-dev chromium  # the browser build (scripts/web.sh) and its tests
  ca-certificates  # npm's registry over https, for the browser tests' tools
)

case "${1:-}" in
  --run) packages=("${run_packages[@]}") ;;
  "") packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  --terminals) packages=(xvfb xauth xdotool imagemagick xterm kitty mlterm rxvt-unicode tmux screen locales) ;;
  *) echo "Aufruf: $0 [--run | --terminals]" >&2; exit 2 ;;
esac
if [ -z "${1:-}" ]; then
  "$(dirname "$0")/install-cross-deps.sh"  # the aarch64 cross build and its test run
  "$(dirname "$0")/install-windows-deps.sh"  # the Windows cross build and its test run under wine
fi

. "$(dirname "$0")/lib/packages.sh"
install_packages "${packages[@]}"
# The fuzzers link clang's runtime (libFuzzer, sanitizers), which comes in a
# package of clang's own major version.
if [ -z "${1:-}" ]; then
  install_packages "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
  # npm for the browser tests' tools, unless the installed node brings its
  # own (a nodejs package from elsewhere conflicts with Debian's npm).
  command -v npm >/dev/null || install_packages npm
fi
