#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source, script and build file says its licence in its first lines,
# so that a file copied out of the project still carries it.
set -euo pipefail
cd "$(dirname "$0")/../.."
missing=$(find src tests bench fuzz tools scripts cmake CMakeLists.txt .ci \
               -path fuzz/corpus -prune -o -type f \
               \( -name '*.cpp' -o -name '*.h' -o -name '*.js' -o -name '*.cjs' -o -name '*.css' \
                  -o -name '*.sh' -o -name '*.pl' -o -name '*.cmake' -o -name 'CMakeLists.txt' -o -name run \) \
               -print | while read -r file; do
             head -n 3 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || echo "$file"
           done)
if [ -n "$missing" ]; then
  printf 'no SPDX line in:\n%s\n' "$missing" >&2
  exit 1
fi
echo "1 passed, 0 failed"
