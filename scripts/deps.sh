#!/usr/bin/env bash
# Installs with apt-get the Debian packages the build needs, when any is missing. Extra packages
# (the benchmarks' comparison libraries, say) can be named as arguments.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  # CI checks with a python script that the build needs no package beyond these.
  python3
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libssl-dev libicu-dev libcurl4-openssl-dev
  # Image decoding: PNG through libspng, JPEG through libjpeg-turbo.
  libspng-dev libjpeg62-turbo-dev
  # The math tests compare with glm.
  libglm-dev
  # GL ES 2.0 through EGL on Mesa: llvmpipe renders without a display.
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  # The application shell: SDL2 windows and events, OpenAL Soft with libsndfile for audio, property
  # lists for preferences; Xvfb gives the window tests a display.
  libsdl2-dev libopenal-dev libsndfile1-dev libplist-dev libx11-dev xvfb
  # The window test of the game program clicks through the X server's test extension.
  libxtst-dev
  # The asset makers: FreeType rasterises the interface fonts from Comfortaa (a free rounded sans
  # with Latin, Turkish and Cyrillic letters), with the letters and symbols of people's names it
  # lacks from DejaVu Sans (free to redistribute and embed).
  libfreetype-dev fonts-comfortaa fonts-dejavu-core
  # clang and lld build the sanitized tests (the fastest pair here); clang with libFuzzer builds the
  # fuzz targets for fuzzing.
  clang lld libclang-rt-14-dev
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
