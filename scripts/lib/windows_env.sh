# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that build or run the Windows programs: wine in a
# prefix of its own outside the clone, quiet, without offering to install
# Mono or Gecko (the program needs neither).
export WINEPREFIX=${QUADRIX_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/quadrix/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64
# Wine's 64-bit loader itself, for a run that is sent signals or killed: with
# wine32 installed, `wine` starts a 64-bit program as another process and
# waits for it, so a signal sent to `wine` never reaches the program.
if [ -x /usr/lib/wine/wine64 ]; then QUADRIX_WINE64=/usr/lib/wine/wine64; else QUADRIX_WINE64=wine; fi

# Makes the prefix on first use, and keeps one wine server running for it
# while the calling script runs programs: otherwise each .exe started after
# the last one ended starts a server of its own, which takes seconds.
windows_wine_prefix() {
  # With wine32 installed, `wine` starts every program through the 32-bit
  # loader, which in a prefix made before (one without its 32-bit half,
  # syswow64) cannot even load kernel32.dll: such a prefix is made again.
  if [ -x /usr/lib/wine/wine ] && [ -f "$WINEPREFIX/system.reg" ] && [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
    echo "windows: wine's prefix in $WINEPREFIX predates wine32 and is made again" >&2
    wineserver --kill 2>/dev/null || true
    rm -rf "$WINEPREFIX"
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "windows: wine's prefix is made once, in $WINEPREFIX" >&2
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    wineserver --wait
  fi
  # The server ends by itself once it has served no program for a while:
  # a run that killed it at its end would kill the programs of another run
  # on the same machine that shares the prefix.
  wineserver --persistent=20 || true  # one already running serves as well
  # Wine's own services start with the first program and outlive it; started
  # here, they hold no test's output open (ctest would wait for it to close).
  wineboot </dev/null >/dev/null 2>&1
}
