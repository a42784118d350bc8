#!/usr/bin/env bash
# Setup, release build, start the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release
exec build/release/gyrotube "$@"
