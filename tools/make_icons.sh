#!/bin/sh
# Makes the web app's icons in engine/hosts/web/page/icons/ (see make_icons.cpp). The PNGs are
# committed; run this only to change them. Needs g++ and the SDL2 development files the game
# builds with.
set -e
cd "$(dirname "$0")/.."
BIN=$(mktemp -d)
trap 'rm -rf "$BIN"' EXIT
# shellcheck disable=SC2046
${CXX:-c++} -std=c++20 -O2 -Wall -Wextra tools/make_icons.cpp -o "$BIN/make_icons" \
    $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf)
mkdir -p engine/hosts/web/page/icons
"$BIN/make_icons" assets engine/hosts/web/page/icons
