#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/test.sh                  release build (warnings are errors)
#   scripts/test.sh --preset asan    the same under AddressSanitizer and UBSan
# A whole build from clean is its usual work, so its unity batches are larger than an edit's
# (48 files: about an eighth less CPU than 16); WS_UNITY_BATCH=N chooses another size.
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
batch="${WS_UNITY_BATCH:-48}"
case "$batch" in
  ''|*[!0-9]*|0) echo "scripts/test.sh: WS_UNITY_BATCH must be a whole number above 0, not '$batch'" >&2; exit 2 ;;
esac
cmake --preset "$preset" -DWS_UNITY_BATCH="$batch" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
