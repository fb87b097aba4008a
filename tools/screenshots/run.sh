#!/bin/sh
# Renders the screenshot gallery: every tools/screenshots/*.script played headless, its `shot`
# lines written under BUILD_DIR/screenshots/. A script may name the scene it starts on with a line
# `# scene: NAME`; otherwise it starts on the program's first scene.
# Usage: tools/screenshots/run.sh BUILD_DIR
set -eu
build=${1:?usage: tools/screenshots/run.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
bin="$build/app/trivium"
out="$build/screenshots"
[ -x "$bin" ] || { echo "screenshots: $bin is not built" >&2; exit 1; }
mkdir -p "$out"
status=0
for script in "$here"/*.script; do
    [ -e "$script" ] || continue
    scene=$(sed -n 's/^# *scene: *\([A-Za-z0-9_-]*\) *$/\1/p' "$script" | head -n 1)
    if "$bin" --headless --script "$script" --shot-dir "$out" ${scene:+--scene "$scene"} >/dev/null; then
        echo "screenshots: $(basename "$script") ok"
    else
        echo "screenshots: $(basename "$script") failed" >&2
        status=1
    fi
done
echo "screenshots: in $out"
exit $status
