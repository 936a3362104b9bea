#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer as a school's administrator uses it, under wine in a prefix
# of its own that is thrown away afterwards:
#   quadrix-3.0-setup.exe /S    installs without a question: the programs under
#                               Program Files, the Start menu's entry for all users,
#                               the uninstaller and its entry in Apps & Features;
#   the installed quadrix-cli.exe runs headless and gives this machine's
#                               program's screen, byte for byte;
#   uninstall.exe /S            takes all of it away again.
# Usage: silent_install_test.sh SETUP.EXE NATIVE-QUADRIX
set -euo pipefail
setup=$(realpath "$1")
native=$(realpath "$2")
source "$(dirname "$0")/../../scripts/lib/windows_env.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/quadrix-install-test.XXXXXX")
export WINEPREFIX=$work/prefix
cleanup() {
  wineserver --kill 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "silent_install_test: $*" >&2
  exit 1
}
# Waits, with a generous limit, until the command succeeds.
wait_until() {
  local deadline=$((SECONDS + 120))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

mkdir -p "$WINEPREFIX"
wineboot --init >/dev/null 2>&1
wineserver --persistent || true  # one still running from wineboot serves as well

programs="$WINEPREFIX/drive_c/Program Files/Quadrix"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quadrix.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quadrix'
installed_files=(quadrix.exe quadrix-cli.exe SDL2.dll README.md LICENSE.txt uninstall.exe DRV/VGA640.DRV DRV/TRIPLEX.JHF)

wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "the installer ended with status $?"
for file in "${installed_files[@]}"; do
  [ -f "$programs/$file" ] || fail "the installer put no $file under Program Files"
done
[ -f "$shortcut" ] || fail "the installer made no Start menu entry ($shortcut)"
# The entry starts the window's program (a .lnk holds its target's name).
grep -aq 'q.u.a.d.r.i.x.\..e.x.e\|quadrix\.exe' "$shortcut" || fail "the Start menu entry does not start quadrix.exe"
"$QUADRIX_WINE64" reg query "$uninstall_key" /reg:64 /v QuietUninstallString </dev/null 2>/dev/null | grep -q 'uninstall.exe" /S' ||
  fail "Apps & Features has no entry for Quadrix"

# The installed program, headless, against this machine's own.
keys=' 11{Enter}0{Enter}-12{Enter}0{Enter}9'
"$native" --frontend=headless "--keys=$keys" --screen-out="$work/native.json" --png-out="$work/native.png"
"$QUADRIX_WINE64" "$programs/quadrix-cli.exe" --frontend=headless "--keys=$keys" \
  --screen-out="$(winepath -w "$work")\\installed.json" --png-out="$work/installed.png" </dev/null ||
  fail "the installed program ended with status $?"
cmp "$work/native.json" "$work/installed.json" || fail "the installed program's screen differs from this machine's"
cmp "$work/native.png" "$work/installed.png" || fail "the installed program's picture differs from this machine's"

# NSIS's uninstaller copies itself away and runs from there, so it is done
# when the folder is gone.
wine "$programs/uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller ended with status $?"
wait_until test ! -e "$programs" || fail "the uninstaller left $(ls "$programs" | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start menu entry"
if "$QUADRIX_WINE64" reg query "$uninstall_key" /reg:64 </dev/null >/dev/null 2>&1; then fail "the uninstaller left its Apps & Features entry"; fi
echo "silent_install_test: installed silently under Program Files with a Start menu entry, ran the installed program (same bytes as this machine's), uninstalled"
