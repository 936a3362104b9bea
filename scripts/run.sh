#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program (installing what building and running it need) and runs
# it with the given arguments. The first run builds everything and shows its
# progress; later runs only bring the program up to date, quietly.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
"$root/scripts/install-deps.sh" --run

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if [ ! -x "$build/quadrix" ]; then
  echo "Quadrix wird gebaut … (nur beim ersten Start, etwa eine Minute)" >&2
  (cd "$root" && cmake --preset release) >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
  # The build's own progress lines, "[ 42%] Building …"; all of it on failure.
  if ! (cd "$root" && cmake --build --preset release -j "$(nproc)" --target quadrix) 2>&1 | tee "$log" | sed -u -n '/^\[/p' >&2; then
    cat "$log" >&2
    echo "Quadrix konnte nicht gebaut werden." >&2
    exit 1
  fi
  echo "Fertig. Quadrix startet." >&2
else
  (cd "$root" && cmake --preset release) >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
  (cd "$root" && cmake --build --preset release -j "$(nproc)" --target quadrix) >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
fi
rm -f "$log"
trap - EXIT
exec "$build/quadrix" "$@"
