#!/usr/bin/env bash
# Installs the game into a temporary root, from a Debian package (dpkg -x) or a build folder
# (cmake --install), checks the desktop entry and the metainfo, and starts the installed game
# headless through one frame from an empty folder, so that nothing comes from the source or
# build trees.   usage: check-install.sh PACKAGE.deb | BUILD_DIR
set -euo pipefail
what=${1:?usage: check-install.sh PACKAGE.deb | BUILD_DIR}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
if [ -f "$what" ]; then
  dpkg -x "$what" "$root/sysroot"
else
  DESTDIR="$root/sysroot" cmake --install "$what" --prefix /usr > /dev/null
fi
usr="$root/sysroot/usr"
fail() { echo "check-install: $*" >&2; exit 1; }
for f in bin/gyrotube bin/gyrotube-bundle share/applications/org.gyrotube.Gyrotube.desktop \
         share/metainfo/org.gyrotube.Gyrotube.metainfo.xml share/man/man6/gyrotube.6 \
         share/icons/hicolor/256x256/apps/gyrotube.png; do
  [ -e "$usr/$f" ] || [ -e "$usr/$f.gz" ] || fail "missing /usr/$f"
done
desktop-file-validate "$usr/share/applications/org.gyrotube.Gyrotube.desktop" || fail "desktop entry refused"
appstreamcli validate --no-net "$usr/share/metainfo/org.gyrotube.Gyrotube.metainfo.xml" > /dev/null ||
  fail "metainfo refused by appstreamcli"
mkdir -p "$root/empty" "$root/data"
(cd "$root/empty" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$usr/bin/gyrotube" --headless --frames 1 --data-dir "$root/data") || fail "the installed game did not run one frame"
"$usr/bin/gyrotube" --version | grep -q '^gyrotube ' || fail "the installed game has no --version"
echo "check-install: installed and ran from $what"
