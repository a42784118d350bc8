#!/usr/bin/env bash
# Setup, debug build with sanitizers, every test through CTest; then the threaded layers under
# TSan. On a machine of fewer than 4 cores the TSan pass (a second build of half the tree) is
# left out so that the suite stays within half an hour; GYRO_TSAN_TESTS=1 asks for it anyway.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# One compiler cache for every clone of the project, wherever it sits.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
jobs=$(nproc)
cmake --preset dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
if [ "$jobs" -ge 4 ] || [ "${GYRO_TSAN_TESTS:-0}" = 1 ]; then
  cmake --preset tsan
  cmake --build --preset tsan -j "$jobs"
  ctest --preset tsan -j "$jobs"
else
  echo "test: $jobs cores; the TSan pass is left out (GYRO_TSAN_TESTS=1 bash scripts/test.sh runs it)"
fi
