#!/usr/bin/env bash
# Makes the README's screenshots with the game's own screenshot command, headless on SDL's
# offscreen driver: the loading screen, the first launch's guidance on the menu and in the
# first run, the main menu, the shop and its "not enough coins" toast, the challenge list, the
# settings and the statistics page (figures and ball unlocks), a run, the fail panel and the
# pause panel of a retried run; then a landscape window with the menu, the shop and a run; the
# menu with the frame-rate readout; and the settings and statistics pages in Simplified Chinese.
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

# The settings popup's first and More pages, and the statistics page and its ball unlocks; $1
# ends each picture's name ("" or "-zh").
settingsShots() {
  cat <<EOS
{"cmd":"click","path":"clickSysSet"}
{"cmd":"advance","seconds":1}
{"cmd":"screenshot","file":"$out/settings$1.png"}
{"cmd":"click","path":"clickPageMore"}
{"cmd":"advance","seconds":0.5}
{"cmd":"screenshot","file":"$out/settings-more$1.png"}
EOS
}
statisticsShots() {
  cat <<EOS
{"cmd":"click","path":"clickStatistics"}
{"cmd":"advance","seconds":0.5}
{"cmd":"screenshot","file":"$out/statistics$1.png"}
{"cmd":"click","path":"m_statisticsView/Page/clickBalls"}
{"cmd":"advance","seconds":0.5}
{"cmd":"screenshot","file":"$out/statistics-balls$1.png"}
EOS
}

# The first session is a conversation with the game, so that it can wait for what the game
# does in its own time: the fail panel comes when the unsteered ball meets a wall, which
# depends on the pieces of tube drawn, so no fixed advance is sure to reach it.
coproc game { exec "$exe" --headless --language en --seed 7 --data-dir "$data" --script - 2>/dev/null; }
# Bash drops game_PID and the game's descriptors once the game has ended: keep copies.
gamePid=$!
exec {toGame}>&"${game[1]}" {fromGame}<&"${game[0]}"
# One command and its answer (in $reply); a refused command, or a game that has gone, stops
# the script rather than leave a wrong picture behind.
send() {
  printf '%s\n' "$1" >&"$toGame"
  IFS= read -r reply <&"$fromGame" || { echo "screenshots: no answer to $1 (the game has gone)" >&2; exit 1; }
  [[ $reply == '{"ok":true'* ]] || { echo "screenshots: $1 -> $reply" >&2; exit 1; }
}
sendAll() {
  local line
  while IFS= read -r line; do [ -z "$line" ] || send "$line"; done
}
# Advances a tenth of a second at a time until the object at $1 is shown, at most $2 s of game time.
waitShown() {
  local step
  for ((step = 0; step <= $2 * 10; step++)); do
    send "{\"cmd\":\"get\",\"path\":\"$1\",\"prop\":\"activeInHierarchy\"}"
    [[ $reply == *'"value":true'* ]] && return
    send '{"cmd":"advance","seconds":0.1}'
  done
  echo "screenshots: $1 was not shown within $2 s of game time" >&2
  exit 1
}
sendAll <<EOS
{"cmd":"advance","seconds":2}
{"cmd":"screenshot","file":"$out/loading.png"}
{"cmd":"menu"}
{"cmd":"advance","seconds":2}
{"cmd":"screenshot","file":"$out/guide_menu.png"}
{"cmd":"click","path":"clickStartGame"}
{"cmd":"advance","seconds":1.5}
{"cmd":"screenshot","file":"$out/guide_run.png"}
{"cmd":"click","path":"Canvas/TouchArea"}
{"cmd":"advance","seconds":0.5}
{"cmd":"menu"}
{"cmd":"advance","seconds":2}
{"cmd":"screenshot","file":"$out/menu.png"}
{"cmd":"click","path":"clickShop"}
{"cmd":"advance","seconds":1}
{"cmd":"screenshot","file":"$out/shop.png"}
{"cmd":"click","path":"Canvas/m_shopView/Page/m_topBtnC"}
{"cmd":"advance","seconds":0.5}
{"cmd":"click","path":"Canvas/m_shopView/Page/Viewport/m_shopItemBg/shopItem_5"}
{"cmd":"advance","seconds":0.5}
{"cmd":"click","path":"Canvas/m_skinInfoView/Page/m_buyImage"}
{"cmd":"advance","seconds":0.5}
{"cmd":"screenshot","file":"$out/toast.png"}
{"cmd":"click","path":"Canvas/m_skinInfoView/Page/clickBuy"}
{"cmd":"advance","seconds":0.5}
$back
{"cmd":"click","path":"clickMisson"}
{"cmd":"advance","seconds":1}
{"cmd":"screenshot","file":"$out/challenges.png"}
$back
$(settingsShots "")
{"cmd":"click","path":"clickPageSound"}
{"cmd":"advance","seconds":0.5}
$(statisticsShots "")
$back
$back
{"cmd":"autopilot","on":true}
{"cmd":"run","tp":0}
{"cmd":"advance","seconds":24}
{"cmd":"screenshot","file":"$out/run.png"}
{"cmd":"autopilot","on":false}
EOS
# Nobody steers now: the ball meets a wall; the picture a second later, the panel settled.
waitShown m_faileView 120
sendAll <<EOS
{"cmd":"advance","seconds":1}
{"cmd":"screenshot","file":"$out/fail.png"}
{"cmd":"key","key":"r","action":"down"}
{"cmd":"key","key":"r","action":"up"}
{"cmd":"advance","seconds":2}
{"cmd":"key","key":"p","action":"down"}
{"cmd":"key","key":"p","action":"up"}
EOS
waitShown m_pauseView 1
sendAll <<EOS
{"cmd":"advance","seconds":1}
{"cmd":"screenshot","file":"$out/pause.png"}
{"cmd":"quit"}
EOS
exec {toGame}>&- {fromGame}<&-
wait "$gamePid"
# A landscape window: the portrait layout stays whole in the middle, the tube fills the window.
# The shop is opened in a portrait window that is then resized, as a player would.
"$exe" --headless --language en --seed 7 --width 1280 --height 720 --data-dir "$data" --script - <<EOS >/dev/null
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
# The frame-rate readout, as --show-fps shows it. Headless frames are not drawn and run far
# faster than a window's, so each frame here is drawn (a screenshot) to give it drawn frames
# to count over real time, as in a window.
fpsFrames=$(for i in $(seq 90); do echo '{"cmd":"advance","frames":1}'; echo "{\"cmd\":\"screenshot\",\"file\":\"$out/fps.png\"}"; done)
"$exe" --headless --language en --show-fps --seed 7 --data-dir "$data" --script - <<EOS >/dev/null
{"cmd":"menu"}
{"cmd":"advance","seconds":2}
$fpsFrames
{"cmd":"quit"}
EOS
# The settings and the statistics pages in Simplified Chinese.
"$exe" --headless --language zh-CN --seed 7 --data-dir "$data" --script - <<EOS >/dev/null
{"cmd":"menu"}
{"cmd":"advance","seconds":2}
$(settingsShots -zh)
$(statisticsShots -zh)
{"cmd":"quit"}
EOS
ls -l "$out"
