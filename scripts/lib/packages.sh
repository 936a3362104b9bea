# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the install scripts: which Debian packages are missing, and
# installing them (with sudo only when not root).
#
# A name without an architecture means the build machine's own copy: with
# arm64 added for the cross build, "dpkg-query -W libmpfr-dev" also answers
# for libmpfr-dev:arm64, which the native build cannot use.

native_arch=$(dpkg --print-architecture)

# Prints each of the named packages that is not installed, one a line.
missing_packages() {
  local p name arch
  for p in "$@"; do
    name=${p%%:*}
    if [[ $p == *:* ]]; then arch=${p#*:}; else arch=$native_arch; fi
    # An Architecture: all package has no copy per architecture.
    dpkg-query -W -f='${Status} ${Architecture}\n' "$name" 2>/dev/null |
      grep -Eqx "install ok installed ($arch|all)" || echo "$p"
  done
}

# Installs those of the named packages that are missing.
install_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Pakete werden installiert: ${missing[*]}" >&2
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
