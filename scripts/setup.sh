#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Only missing packages are installed; running it twice does nothing the second time.
set -euo pipefail

PACKAGES=(
  # toolchain (ccache is used when present)
  g++ cmake ninja-build pkg-config git clang libclang-rt-14-dev ccache
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # engine layer
  libspdlog-dev libfmt-dev nlohmann-json3-dev libcli11-dev libglm-dev
  libbullet-dev libsdl2-dev libsdl2-mixer-dev libfreetype-dev libpng-dev
  libegl-dev libgl-dev libgles-dev libopengl-dev libegl-mesa0 libgl1-mesa-dri fonts-wqy-microhei
  # network client, assets and utilities
  libasio-dev libprotobuf-dev protobuf-compiler libcurl4-openssl-dev libcpp-httplib-dev
  zlib1g-dev libssl-dev
  # the man page, the Debian package and the checks of the installed files
  help2man dpkg-dev file desktop-file-utils appstream
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
