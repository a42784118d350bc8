#!/usr/bin/env bash
# Setup, release build, start the game. Without a display the autopilot plays headless
# endless runs and prints each run's points and coins.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display here, so the autopilot plays (headless endless runs)"
  exec build/release/gyrotube --headless --autoplay "$@"
fi
exec build/release/gyrotube "$@"
