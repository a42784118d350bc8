#!/usr/bin/env bash
# Renders the desktop icons from the game itself: a run's tube and ball, the UI hidden, at each
# icon size, into packaging/icons/<size>x<size>/gyrotube.png. Needs the release build.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=build/release/gyrotube
[ -x "$exe" ] || { echo "build the release preset first (bash scripts/play.sh builds it)"; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for size in 64 128 256 512; do
  out=packaging/icons/${size}x${size}
  mkdir -p "$out"
  "$exe" --headless --seed 7 --width "$size" --height "$size" --data-dir "$data" --script - <<EOS >/dev/null
{"cmd":"menu"}
{"cmd":"autopilot","on":true}
{"cmd":"run","tp":0}
{"cmd":"advance","seconds":3}
{"cmd":"icon","file":"$out/gyrotube.png"}
{"cmd":"quit"}
EOS
  echo "icons: $out/gyrotube.png"
done
