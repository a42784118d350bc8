#!/usr/bin/env bash
# Builds the Debian package (release), then installs it into a temporary root and starts it
# there headless through one frame.   The package lands in build/package/package/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake --preset package
cmake --build --preset package -j "$jobs"
cmake --build --preset package --target package
deb=$(ls -t build/package/package/gyrotube_*_amd64.deb | head -n 1)
bash scripts/check-install.sh "$deb"
echo "package: $deb"
