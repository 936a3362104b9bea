#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the Windows build (scripts/windows.sh) and its test run need:
# Debian's MinGW-w64 compiler (the posix thread model, for std::thread), its
# resource compiler, wine to run the .exe files, NSIS for the installer,
# ImageMagick for the icon, dpkg-dev to unpack Debian's source packages of
# the libraries that Debian does not build for MinGW (m4 for GMP's build),
# and Xvfb for the window test. Idempotent.
set -euo pipefail

packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 nsis dpkg-dev m4 imagemagick xvfb xauth)

. "$(dirname "$0")/lib/packages.sh"
install_packages "${packages[@]}"
