#!/usr/bin/env bash
# Setup, debug build with sanitizers, every test through CTest; then the threaded layers under TSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)"
# The network and utility tests again under ThreadSanitizer.
cmake --preset tsan
cmake --build --preset tsan -j "$(nproc)"
ctest --preset tsan -j "$(nproc)"
