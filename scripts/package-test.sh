#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a release build folder and checks it as a
# user's system would meet it: the files it holds, the menu entry, the
# AppStream metainfo, lintian, the manual pages, and the extracted program
# running from elsewhere and finding its drivers.
#   package-test.sh [BUILD_DIR]   (default build/release, built already)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}

(cd "$build" && cpack -G DEB >/dev/null)
deb="$build/quadrix_3.0_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "package-test: $deb was not built" >&2; exit 1; }

fail() { echo "package-test: $*" >&2; exit 1; }

contents=$(dpkg-deb -c "$deb")
for path in usr/bin/quadrix usr/share/quadrix/DRV/VGA640.DRV usr/share/quadrix/DRV/TRIPLEX.JHF \
            usr/share/applications/de.quadrix.Quadrix.desktop usr/share/metainfo/de.quadrix.Quadrix.metainfo.xml \
            usr/share/icons/hicolor/16x16/apps/quadrix.png usr/share/icons/hicolor/48x48/apps/quadrix.png \
            usr/share/icons/hicolor/256x256/apps/quadrix.png usr/share/man/man1/quadrix.1.gz \
            usr/share/man/de/man1/quadrix.1.gz usr/share/doc/quadrix/copyright; do
  grep -q " \./$path\$" <<<"$contents" || fail "$path is missing from the package"
done
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL2"

lintian --fail-on error "$deb"

root=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$root" "$elsewhere"' EXIT
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/de.quadrix.Quadrix.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/de.quadrix.Quadrix.metainfo.xml" >/dev/null

version=$(dpkg-deb -f "$deb" Version)
[ "$("$root/usr/bin/quadrix" --version)" = "Quadrix $version" ] || fail "--version does not say Quadrix $version"

# The signum picture needs the graphics driver: found beside the program,
# not in the working directory.
(cd "$elsewhere" && "$root/usr/bin/quadrix" --frontend=headless --keys=' 7' --screen-out=screen.json)
grep -q '"mode": "graphics"' "$elsewhere/screen.json" || fail "the extracted program did not find its DRV"

# Without a UTF-8 locale too: man then renders for plain ASCII.
for page in "$root/usr/share/man/de/man1/quadrix.1.gz" "$root/usr/share/man/man1/quadrix.1.gz"; do
  for locale in C.UTF-8 C; do
    warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page under LC_ALL=$locale: $warnings"
    rendered=$(LC_ALL=$locale MANWIDTH=80 man -l "$page" 2>/dev/null)
    grep -q "Alt+Enter" <<<"$rendered" || fail "$page does not render under LC_ALL=$locale"
    grep -q "kein Ton: \.\.\." <<<"$rendered" || fail "$page under LC_ALL=$locale lacks a character"
  done
done
echo "package-test: $(basename "$deb") passed"
