#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tries README's two commands as a new user on a new machine would: makes a
# minimal Debian with mmdebstrap (this machine's apt sources, its CA
# certificates and npm configuration, nothing else), clones the current
# commit into it, and runs there, with CI=true and no standard input,
#   ./scripts/run.sh   (headless, so that it ends by itself)
#   ./scripts/test.sh
# in a private mount namespace. Prints how long each took; exits non-zero if
# either fails. Long (it installs everything): not part of the test command.
#
#   fresh-machine-test.sh [FOLDER]   the minimal Debian goes into FOLDER
#                                    (default: a new folder under /tmp),
#                                    removed afterwards unless KEEP=1
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=KEEP "$0" "$@"
fi
. scripts/lib/packages.sh
install_packages mmdebstrap git

# Everything outside the namespace's private mounts is undone on exit.
target=${1:-$(mktemp -d /tmp/quadrix-fresh.XXXXXX)}
cleanup() {
  if [ "${KEEP:-0}" != 1 ]; then rm -rf --one-file-system "$target"; fi
}
trap cleanup EXIT

commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "fresh-machine-test: uncommitted changes are not tried, only $commit" >&2
fi
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")

seconds() { echo $(($(date +%s) - $1)); }

echo "== a minimal Debian $suite in $target"
started=$(date +%s)
rm -rf --one-file-system "$target"
# No mirror given: mmdebstrap takes this machine's apt sources.
mmdebstrap --quiet --variant=apt "$suite" "$target"
# What this machine is configured with for reaching the package registries.
if [ -d /usr/local/share/ca-certificates ]; then
  mkdir -p "$target/usr/local/share/ca-certificates"
  cp -r /usr/local/share/ca-certificates/. "$target/usr/local/share/ca-certificates/"
fi
[ -f /etc/npmrc ] && cp /etc/npmrc "$target/etc/npmrc"
cp /etc/resolv.conf "$target/etc/resolv.conf"
for conf in /etc/apt/apt.conf.d/*; do
  [ -e "$target/etc/apt/apt.conf.d/$(basename "$conf")" ] || cp "$conf" "$target/etc/apt/apt.conf.d/"
done
git clone --quiet --no-hardlinks "$root" "$target/root/quadrix"
git -C "$target/root/quadrix" checkout --quiet "$commit"
echo "   made in $(seconds "$started") s"

# Runs a command in the minimal Debian as a clean CI would: root, CI=true,
# no standard input, a plain environment, its own /proc, /sys, /dev and /dev/shm.
in_fresh_machine() {
  unshare --mount --fork -- /bin/sh -c '
    set -e
    target=$1; shift
    mount --make-rprivate /
    mount -t proc proc "$target/proc"
    mount --rbind /sys "$target/sys"
    mount --rbind /dev "$target/dev"
    mount -t tmpfs -o mode=1777 shm "$target/dev/shm"
    exec chroot "$target" /usr/bin/env -i CI=true HOME=/root \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      /bin/sh -c "cd /root/quadrix && exec \"\$@\"" sh "$@"
  ' sh "$target" "$@" </dev/null
}

status=0
echo "== README's run command: ./scripts/run.sh (headless)"
started=$(date +%s)
if in_fresh_machine ./scripts/run.sh --frontend=headless "--keys= 3{Enter}" --screen-out=/tmp/screen.json &&
   in_fresh_machine grep -q '"ended": false' /tmp/screen.json; then
  echo "   passed in $(seconds "$started") s"
else
  echo "   FAILED after $(seconds "$started") s"
  status=1
fi

echo "== README's test command: ./scripts/test.sh"
started=$(date +%s)
if in_fresh_machine ./scripts/test.sh; then
  echo "   passed in $(seconds "$started") s"
else
  echo "   FAILED after $(seconds "$started") s"
  status=1
fi
exit "$status"
