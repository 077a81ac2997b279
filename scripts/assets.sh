#!/usr/bin/env bash
# Builds the asset makers under tools/ and remakes the engine's packaged assets from free fonts:
# the built-in 15-pixel sans-serif font (assets/doz/utils/lsans-15.fnt and .png) from DejaVu Sans.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh libfreetype-dev fonts-dejavu-core

cmake -S . -B build/tools -DCMAKE_BUILD_TYPE=Release -DDOZ_TESTS=OFF -DDOZ_TOOLS=ON >/dev/null
cmake --build build/tools -j "${JOBS:-3}" --target dozfont dozpack
mkdir -p assets/doz/utils
build/tools/tools/g2d/dozfont /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf 15 assets/doz/utils lsans-15
