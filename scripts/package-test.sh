#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages (quadrix, and quadrix-video where the build has
# the video module) from a release build folder and checks them as a user's
# system would meet them: the files they hold, their dependencies (the
# program none on FFmpeg), the menu entry, the AppStream metainfo, lintian
# with every tag down to the pedantic ones (the hardening among them), the
# manual pages, the extracted program running from elsewhere, finding its
# drivers and its video module; and a second build of the same commit in
# another folder giving the same bytes.
#   package-test.sh [BUILD_DIR]   (default build/release, built already)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}

architecture=$(dpkg --print-architecture)
fail() { echo "package-test: $*" >&2; exit 1; }

rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$build/quadrix_3.0_$architecture.deb"
video_deb="$build/quadrix-video_3.0_$architecture.deb"
[ -f "$deb" ] || fail "$deb was not built"
has_video=0
[ -f "$build/quadrix-video.so" ] && has_video=1
[ $has_video = 0 ] || [ -f "$video_deb" ] || fail "$video_deb was not built"

contents=$(dpkg-deb -c "$deb")
for path in usr/bin/quadrix usr/share/quadrix/DRV/VGA640.DRV usr/share/quadrix/DRV/TRIPLEX.JHF \
            usr/share/applications/de.quadrix.Quadrix.desktop usr/share/metainfo/de.quadrix.Quadrix.metainfo.xml \
            usr/share/icons/hicolor/16x16/apps/quadrix.png usr/share/icons/hicolor/48x48/apps/quadrix.png \
            usr/share/icons/hicolor/256x256/apps/quadrix.png usr/share/man/man1/quadrix.1.gz \
            usr/share/man/de/man1/quadrix.1.gz usr/share/doc/quadrix/copyright; do
  grep -q " \./$path\$" <<<"$contents" || fail "$path is missing from the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q libsdl2 <<<"$depends" || fail "the package does not depend on SDL2"
! grep -Eq 'libav|libsw' <<<"$depends" || fail "the program's package depends on FFmpeg: $depends"
if [ $has_video = 1 ]; then
  [ "$(dpkg-deb -f "$deb" Suggests)" = quadrix-video ] || fail "quadrix does not suggest quadrix-video"
  video_depends=$(dpkg-deb -f "$video_deb" Depends)
  grep -q "quadrix (= $(dpkg-deb -f "$deb" Version))" <<<"$video_depends" || fail "quadrix-video: $video_depends"
  grep -q libavcodec <<<"$video_depends" || fail "quadrix-video does not depend on libavcodec: $video_depends"
  grep -q " \./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/quadrix/quadrix-video.so\$" \
    <<<"$(dpkg-deb -c "$video_deb")" || fail "the module is missing from quadrix-video"
fi

# Every tag counts, informational and pedantic ones too (the hardening:
# fortified functions, bind now, PIE).
for package in "$deb" $([ $has_video = 0 ] || echo "$video_deb"); do
  lintian --fail-on error,warning,info,pedantic -I --pedantic "$package"
done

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

# A video only with quadrix-video beside it.
(cd "$elsewhere" && ! "$root/usr/bin/quadrix" --frontend=headless --keys=' 0' --video-out=v.mkv 2>errors) ||
  fail "the program alone wrote a video"
grep -q "Paket quadrix-video" "$elsewhere/errors" || fail "without quadrix-video: $(cat "$elsewhere/errors")"
if [ $has_video = 1 ]; then
  dpkg -x "$video_deb" "$root"
  (cd "$elsewhere" && "$root/usr/bin/quadrix" --frontend=headless --keys=' 0' --video-size=64x48 --video-out=v.mkv)
  [ -s "$elsewhere/v.mkv" ] || fail "the extracted program with quadrix-video wrote no video"
fi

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
# Reproducible: the commit, built twice as README's Install section builds
# it, in two other folders at two other times, gives the same bytes.
build_commit() {
  git clone -q --no-local "$PWD" "$1/source"
  git -C "$1/source" checkout -q --detach "$(git rev-parse HEAD)"
  cmake -S "$1/source" -B "$1/build" -DCMAKE_BUILD_TYPE=Release -DQUADRIX_TESTS=OFF >/dev/null
  cmake --build "$1/build" >/dev/null 2>&1 || fail "building $(git rev-parse --short HEAD) in $1 failed"
  (cd "$1/build" && cpack -G DEB >/dev/null)
}
again=$(mktemp -d)
trap 'rm -rf "$root" "$elsewhere" "$again"' EXIT
build_commit "$again/first"
build_commit "$again/second-build"
for package in quadrix $([ $has_video = 0 ] || echo quadrix-video); do
  cmp "$again/first/build/${package}_3.0_$architecture.deb" "$again/second-build/build/${package}_3.0_$architecture.deb" ||
    fail "$package: two builds of $(git rev-parse --short HEAD) differ"
done
echo "package-test: $(basename "$deb")$([ $has_video = 0 ] || echo " and $(basename "$video_deb")") passed, reproducible"
