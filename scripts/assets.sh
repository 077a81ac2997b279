#!/usr/bin/env bash
# Makes the game's assets into build/assets/assets the way every build does (the brisora_assets
# target; tools/README.md says how each kind is made), without building the game or its tests.
# With --engine-font it also remakes the engine's built-in 15-pixel font kept in the repository
# (assets/doz/utils/lsans-15.fnt and .png) from DejaVu Sans.
set -euo pipefail
cd "$(dirname "$0")/.."
engine_font=0
[ "${1:-}" = "--engine-font" ] && engine_font=1
bash scripts/deps.sh

cmake -S . -B build/assets -DCMAKE_BUILD_TYPE=Release -DDOZ_TESTS=OFF >/dev/null
cmake --build build/assets -j "${JOBS:-3}" --target brisora_assets
if ((engine_font)); then
  mkdir -p assets/doz/utils
  build/assets/tools/g2d/dozfont /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf 15 assets/doz/utils lsans-15
fi
echo "Assets in build/assets/assets"
