#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Idempotent: packages already present are not fetched again. Packages named
# as arguments are installed as well (the browser build's, for instance).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libfreetype-dev fonts-pc hershey-fonts-data
  libpng-dev libsdl2-dev libchafa-dev libncurses-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev libmpfr-dev
  xvfb xauth tmux libvterm-dev valgrind
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
