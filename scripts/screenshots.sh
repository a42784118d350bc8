#!/usr/bin/env bash
# Makes the README's screenshots with the game's own screenshot command, headless on SDL's
# offscreen driver: the main menu, a run, and the fail panel.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=build/release/gyrotube
[ -x "$exe" ] || { echo "build the release preset first (bash scripts/play.sh builds it)"; exit 1; }
out=docs/screenshots
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$exe" --headless --seed 7 --data-dir "$data" --script - <<EOS >/dev/null
{"cmd":"advance","seconds":1}
{"cmd":"menu"}
{"cmd":"advance","seconds":2}
{"cmd":"screenshot","file":"$out/menu.png"}
{"cmd":"autopilot","on":true}
{"cmd":"run","tp":0}
{"cmd":"advance","seconds":24}
{"cmd":"screenshot","file":"$out/run.png"}
{"cmd":"autopilot","on":false}
{"cmd":"advance","seconds":8}
{"cmd":"screenshot","file":"$out/fail.png"}
{"cmd":"quit"}
EOS
ls -l "$out"
