#!/usr/bin/env bash
# Setup, release build of the game alone, start it. Without a display the autopilot plays
# headless endless runs in a throwaway data folder (the player's own save is never touched)
# and prints each run's points and coins.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release --target gyrotube -j "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display here, so the autopilot plays (headless endless runs)"
  case " $* " in
    *" --data-dir"*) exec build/release/gyrotube --headless --autoplay "$@" ;;  # the caller chose one
  esac
  demo_dir="$(mktemp -d "${TMPDIR:-/tmp}/gyrotube-demo.XXXXXX")"
  trap 'rm -rf "$demo_dir"' EXIT
  build/release/gyrotube --headless --autoplay --data-dir "$demo_dir" "$@"
  exit $?
fi
exec build/release/gyrotube "$@"
