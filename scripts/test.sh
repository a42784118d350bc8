#!/usr/bin/env bash
# Setup, debug build with sanitizers, every test through CTest; then the threaded layers under
# TSan, and the unity build (each target's files compiled as one, so that no two files' own
# names clash). On a machine of fewer than 4 cores both are left out (each is another build of
# the tree) so that the suite stays within half an hour; GYRO_TSAN_TESTS=1 and
# GYRO_UNITY_CHECK=1 ask for them anyway.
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
if [ "$jobs" -ge 4 ] || [ "${GYRO_UNITY_CHECK:-0}" = 1 ]; then
  cmake --preset unity
  cmake --build --preset unity -j "$jobs"
else
  echo "test: $jobs cores; the unity build is left out (GYRO_UNITY_CHECK=1 bash scripts/test.sh runs it)"
fi
