#!/bin/sh
# Installs the Debian packages the game and its tests build with.
# Quick no-op when they are all present; uses sudo when not run as root.
set -e

PACKAGES="cmake make g++ pkg-config
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libjpeg-dev
libsimdjson-dev libutf8proc-dev
libgtest-dev libgmock-dev libbenchmark-dev
clang libclang-rt-dev
xvfb xdotool xauth
emscripten dpkg-dev xz-utils python3 nodejs
chromium firefox-esr webkit2gtk-driver
fonttools brotli"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
# The browser tests' npm: Debian packages it apart from Node.js, some Node.js builds bring their own.
command -v npm > /dev/null || missing="$missing npm"
[ -z "$missing" ] && exit 0

echo "setup: installing$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
