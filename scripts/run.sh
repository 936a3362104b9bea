#!/usr/bin/env bash
# Builds the program (installing what it needs) and runs it with the given
# arguments, from the build directory so that it finds its DRV directory.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/release" -j "$(nproc)" --target quadrix >/dev/null
exec "$root/build/release/quadrix" "$@"
