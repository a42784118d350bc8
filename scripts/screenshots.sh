#!/usr/bin/env bash
# Makes the README's screenshots with the game's own screenshot command, headless on SDL's
# offscreen driver: the loading screen, the main menu, the shop, the challenge list, the
# settings, a run, the fail panel and the pause panel of a retried run; then a landscape window
# with the menu, the shop and a run.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=build/release/gyrotube
[ -x "$exe" ] || { echo "build the release preset first (bash scripts/play.sh builds it)"; exit 1; }
out=docs/screenshots
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
back='{"cmd":"key","key":"back","action":"down"}
{"cmd":"advance","frames":1}
{"cmd":"key","key":"back","action":"up"}
{"cmd":"advance","seconds":1}'
"$exe" --headless --seed 7 --data-dir "$data" --script - <<EOS >/dev/null
{"cmd":"advance","seconds":2}
{"cmd":"screenshot","file":"$out/loading.png"}
{"cmd":"menu"}
{"cmd":"advance","seconds":2}
{"cmd":"screenshot","file":"$out/menu.png"}
{"cmd":"click","path":"clickShop"}
{"cmd":"advance","seconds":1}
{"cmd":"screenshot","file":"$out/shop.png"}
$back
{"cmd":"click","path":"clickMisson"}
{"cmd":"advance","seconds":1}
{"cmd":"screenshot","file":"$out/challenges.png"}
$back
{"cmd":"click","path":"clickSysSet"}
{"cmd":"advance","seconds":1}
{"cmd":"screenshot","file":"$out/settings.png"}
$back
{"cmd":"autopilot","on":true}
{"cmd":"run","tp":0}
{"cmd":"advance","seconds":24}
{"cmd":"screenshot","file":"$out/run.png"}
{"cmd":"autopilot","on":false}
{"cmd":"advance","seconds":8}
{"cmd":"screenshot","file":"$out/fail.png"}
{"cmd":"key","key":"r","action":"down"}
{"cmd":"key","key":"r","action":"up"}
{"cmd":"advance","seconds":2}
{"cmd":"key","key":"p","action":"down"}
{"cmd":"key","key":"p","action":"up"}
{"cmd":"advance","seconds":1}
{"cmd":"screenshot","file":"$out/pause.png"}
{"cmd":"quit"}
EOS
# A landscape window: the portrait layout stays whole in the middle, the tube fills the window.
# The shop is opened in a portrait window that is then resized, as a player would.
"$exe" --headless --seed 7 --width 1280 --height 720 --data-dir "$data" --script - <<EOS >/dev/null
{"cmd":"menu"}
{"cmd":"advance","seconds":2}
{"cmd":"screenshot","file":"$out/landscape-menu.png"}
{"cmd":"window","event":"resize","width":720,"height":1280}
{"cmd":"click","path":"clickShop"}
{"cmd":"advance","seconds":1}
{"cmd":"window","event":"resize","width":1280,"height":720}
{"cmd":"advance","frames":2}
{"cmd":"screenshot","file":"$out/landscape-shop.png"}
$back
{"cmd":"autopilot","on":true}
{"cmd":"run","tp":0}
{"cmd":"advance","seconds":12}
{"cmd":"screenshot","file":"$out/landscape-run.png"}
{"cmd":"quit"}
EOS
ls -l "$out"
