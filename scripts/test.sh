#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/test.sh                  release build (warnings are errors)
#   scripts/test.sh --preset asan    the same under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")/.."
preset=release
while [ $# -gt 0 ]; do
  case "$1" in
    --preset) preset="$2"; shift 2 ;;
    *) echo "usage: scripts/test.sh [--preset release|asan|debug]" >&2; exit 2 ;;
  esac
done
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
