#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the aarch64 cross build and its test run need: Debian's cross
# compiler, qemu-user, and the arm64 libraries of the headless front-end and
# the tests through Debian's multiarch. Idempotent.
set -euo pipefail

host_packages=(g++-aarch64-linux-gnu qemu-user)
target_packages=(libpng-dev:arm64 zlib1g-dev:arm64 libgtest-dev:arm64 libmpfr-dev:arm64)

. "$(dirname "$0")/lib/packages.sh"
[ -z "$(missing_packages "${host_packages[@]}" "${target_packages[@]}")" ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
fi
install_packages "${host_packages[@]}" "${target_packages[@]}"
