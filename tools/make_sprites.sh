#!/bin/sh
# Makes the UI sprites and level pictures in assets/resources/ (see make_sprites.cpp). The PNGs are
# committed; run this only to change them. Needs g++ and the SDL2 / SDL2_image development files
# the game builds with, so it adds no package of its own.
set -e
cd "$(dirname "$0")/.."
BIN=$(mktemp -d)
trap 'rm -rf "$BIN"' EXIT
# shellcheck disable=SC2046
${CXX:-c++} -std=c++20 -O2 -Wall -Wextra tools/make_sprites.cpp -o "$BIN/make_sprites" \
    $(pkg-config --cflags --libs sdl2 SDL2_image)
mkdir -p assets/resources/ui assets/resources/icons assets/resources/category-images
"$BIN/make_sprites" assets/resources
# Stored unfiltered: the game decodes these at start, and undoing libpng's filters is most of a decode.
python3 tools/png_unfiltered.py assets/resources/ui/*.png assets/resources/icons/*.png \
    assets/resources/category-images/*.png
