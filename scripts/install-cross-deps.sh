#!/usr/bin/env bash
# Installs what the aarch64 cross build and its test run need: Debian's cross
# compiler, qemu-user, and the arm64 libraries of the headless front-end and
# the tests through Debian's multiarch. Idempotent.
set -euo pipefail

host_packages=(g++-aarch64-linux-gnu qemu-user)
target_packages=(libpng-dev:arm64 zlib1g-dev:arm64 libgtest-dev:arm64 libmpfr-dev:arm64)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${host_packages[@]}" "${target_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
fi
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
