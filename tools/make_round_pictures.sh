#!/bin/sh
# Makes the pictures of the round's panels (assets/resources/round/) and of the house
# advertisements (assets/resources/ads/); see make_round_pictures.cpp. The PNGs are committed; run
# this only to change them. Needs g++ and the SDL2, SDL2_image and SDL2_ttf development files the
# game builds with, and the Roboto fonts in assets/fonts/, so it adds no package of its own.
set -e
cd "$(dirname "$0")/.."
BIN=$(mktemp -d)
trap 'rm -rf "$BIN"' EXIT
# shellcheck disable=SC2046
${CXX:-c++} -std=c++20 -O2 -Wall -Wextra tools/make_round_pictures.cpp -o "$BIN/make_round_pictures" \
    $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf)
mkdir -p assets/resources/round assets/resources/ads
"$BIN/make_round_pictures" assets/resources assets/fonts
# Stored unfiltered: undoing libpng's filters is most of a decode (see png_unfiltered.py).
python3 tools/png_unfiltered.py assets/resources/round/*.png assets/resources/ads/*.png
