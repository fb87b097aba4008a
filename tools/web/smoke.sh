#!/bin/sh
# Builds tools/web/smoke against the web sysroot, opens it in headless Chromium
# and checks the page's own verdict; leaves a screenshot in build-web/smoke/.
#
#   tools/web/smoke.sh [SYSROOT]
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
sysroot=$(cd "${1:-$repo/build-web/sysroot}" && pwd)
export TRIVIUM_WEB_SYSROOT="$sysroot"
# shellcheck source=tools/web/emenv.sh
. "$here/emenv.sh"

out="$repo/build-web/smoke"
emcmake cmake -S "$here/smoke" -B "$out" -Wno-dev -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" > "$out.configure.log" 2>&1 \
    || { cat "$out.configure.log" >&2; exit 1; }
cmake --build "$out" -j "$(nproc)"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$out" "$port" > "$out/server.log" 2>&1 &
server=$!
profile=$(mktemp -d)
cleanup() { kill "$server" 2>/dev/null || true; rm -rf "$profile"; }
trap cleanup EXIT INT TERM

url="http://127.0.0.1:$port/index.html"
# Wait for the server rather than for a fixed time.
tries=0
until python3 -c "import urllib.request; urllib.request.urlopen('$url')" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { echo "smoke: the local server did not start" >&2; exit 1; }
    sleep 0.1
done

browse() {
    chromium --headless=new --no-sandbox --disable-gpu --use-gl=swiftshader --enable-unsafe-swiftshader \
        --disable-background-networking --disable-component-update --disable-sync --no-first-run \
        --user-data-dir="$profile" --autoplay-policy=no-user-gesture-required \
        --virtual-time-budget=10000 --window-size=640,560 "$@" "$url" 2>>"$out/chromium.log"
}

browse --dump-dom > "$out/dom.html"
browse --screenshot="$out/smoke.png" > /dev/null
# The page copies every printed line into #log.
sed -n 's/.*<div id="log">//; /<\/div>/{s/<\/div>.*//;p;q}; p' "$out/dom.html" | sed -n '/^ok \|^FAIL \|^renderer:\|^smoke:/p'
grep -q "smoke: passed" "$out/dom.html" || { echo "smoke: the page did not pass" >&2; exit 1; }
echo "smoke: screenshot in $out/smoke.png"
