#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the program needs, for what is asked (the
# options can be combined):
#   install-deps.sh        everything: building, running and the test command (--test)
#   install-deps.sh --run  only what building, running and packaging the program need
#   install-deps.sh --web  only what the browser build needs (scripts/web.sh)
#   install-deps.sh --web-test  the browser tests' own (scripts/web-test.sh)
#   install-deps.sh --terminals  the terminal programs the terminal front-end is
#                          tried in by hand under Xvfb (docs/terminals.md)
# Idempotent: packages already present are not fetched again.
set -euo pipefail

# Every build: the compiler and the build-time tools (the fonts baked from
# fonts-pc and hershey-fonts-data, the sine's and cosine's constants from MPFR).
build_packages=(
  build-essential cmake pkg-config
  libfreetype-dev fonts-pc hershey-fonts-data
  libmpfr-dev
)
run_packages=(
  "${build_packages[@]}"
  libpng-dev libsdl2-dev libchafa-dev libncurses-dev
  libavcodec-dev libavformat-dev libswscale-dev libswresample-dev  # --video-out (optional in the build)
  dpkg-dev file
  git  # the packages: the commit's name and time, so that the same commit gives the same bytes
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang
  xvfb xauth tmux libvterm-dev
  screen  # the terminal front-end run inside GNU screen
  locales  # the sources from which a test makes a Latin-1 locale with localedef
  lintian appstream desktop-file-utils man-db imagemagick
  libsixel-dev
  ffmpeg  # ffprobe, for the video tests' view from outside
  valgrind
)
# The browser build: emscripten, and dpkg-dev to unpack Debian's sources of
# zlib and libpng.
web_packages=("${build_packages[@]}" emscripten dpkg-dev)
# Its tests: Chromium, and npm's registry over https for their tools.
web_test_packages=(chromium ca-certificates)

[ $# -gt 0 ] || set -- --test
packages=()
everything=0
for option in "$@"; do
  case $option in
    --run) packages+=("${run_packages[@]}") ;;
    --web) packages+=("${web_packages[@]}") ;;
    --web-test) packages+=("${web_test_packages[@]}") ;;
    --test) everything=1
            packages+=("${run_packages[@]}" "${test_packages[@]}" "${web_packages[@]}" "${web_test_packages[@]}") ;;
    --terminals) packages+=(xvfb xauth xdotool imagemagick xterm kitty mlterm rxvt-unicode tmux screen locales) ;;
    *) echo "Aufruf: $0 [--run] [--web] [--web-test] [--test] [--terminals]" >&2; exit 2 ;;
  esac
done
if [ $everything = 1 ]; then
  "$(dirname "$0")/install-cross-deps.sh"  # the aarch64 cross build and its test run
  "$(dirname "$0")/install-windows-deps.sh"  # the Windows cross build and its test run under wine
fi

. "$(dirname "$0")/lib/packages.sh"
install_packages "${packages[@]}"
# The fuzzers link clang's runtime (libFuzzer, sanitizers), which comes in a
# package of clang's own major version.
if [ $everything = 1 ]; then
  install_packages "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
fi
# npm for the browser tests' tools, unless the installed node brings its
# own (a nodejs package from elsewhere conflicts with Debian's npm).
if [[ " $* " == *" --web-test "* || $everything = 1 ]]; then
  command -v npm >/dev/null || install_packages npm
fi
