#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the Windows build (scripts/windows.sh) and its test run need:
# Debian's MinGW-w64 compiler (the posix thread model, for std::thread), its
# resource compiler, wine to run the .exe files, NSIS for the installer,
# ImageMagick for the icon, dpkg-dev to unpack Debian's source packages of
# the libraries that Debian does not build for MinGW (m4 for GMP's build),
# and Xvfb and xdotool for the window test. NSIS installers are 32-bit programs, so the
# silent-install test needs wine32, from i386 through Debian's multiarch.
# Idempotent.
set -euo pipefail

packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 wine32:i386 nsis dpkg-dev m4 imagemagick
          xvfb xauth xdotool)

. "$(dirname "$0")/lib/packages.sh"
[ -z "$(missing_packages "${packages[@]}")" ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
install_packages "${packages[@]}"
