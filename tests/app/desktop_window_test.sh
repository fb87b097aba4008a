#!/bin/sh
# The desktop program in a real window under Xvfb: it opens, a mouse click on the demo's button
# changes the button's text, Tab and Return press it again from the keyboard, and Escape quits
# with status 0.
# Usage: desktop_window_test.sh TRIVIUM_BINARY. Exits 77 (skipped) only when xvfb-run is absent.
set -u

if [ "${1:-}" != "--inside" ]; then
    bin=${1:?usage: desktop_window_test.sh TRIVIUM_BINARY}
    if ! command -v xvfb-run >/dev/null 2>&1; then
        echo "xvfb-run is not installed: skipped"
        exit 77
    fi
    exec xvfb-run -a -s "-screen 0 1024x1024x24" sh "$0" --inside "$bin"
fi

bin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    echo "--- program output"; cat "$work/out"
    echo "--- program errors"; tail -20 "$work/err"
    exit 1
}
command -v xdotool >/dev/null 2>&1 || fail "xdotool is not installed (tools/setup.sh installs it)"

# Third-party libraries (D-Bus, the GL driver) keep allocations to exit; this process is about the
# window, so leak checking is left to the other test programs.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$bin" --scene Demo --log-events --data-dir "$work/data" >"$work/out" 2>"$work/err" &
pid=$!

waitfor() {  # waitfor PATTERN WHAT: up to 20 s for a line of the program's output
    i=0
    until grep -q "$1" "$work/out"; do
        i=$((i + 1))
        [ $i -gt 200 ] && fail "$2"
        kill -0 $pid 2>/dev/null || fail "the program ended early ($2)"
        sleep 0.1
    done
}

waitfor '^ready$' "no first frame within 20 s"
wid=$(xdotool search --sync --name '^Trivium$' | head -n 1)
[ -n "$wid" ] || fail "no window named Trivium"
size=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
[ "$size" = "450x800" ] || fail "window is $size, expected 450x800"

# The demo's button is centred at canvas (360, 135); the 450 x 800 window shows the canvas at 0.625.
xdotool mousemove --window "$wid" 225 716 click 1
waitfor '^up 360 13[45]$' "the click did not reach the program as a pointer up on the button"
xdotool key --window "$wid" Tab Return
waitfor '^key enter$' "Return did not arrive as the enter key"
xdotool key --window "$wid" Escape
waitfor '^back$' "Escape did not arrive as the back key"

i=0
while kill -0 $pid 2>/dev/null; do
    i=$((i + 1))
    [ $i -gt 100 ] && { kill $pid; fail "the program did not quit on Escape within 10 s"; }
    sleep 0.1
done
wait $pid
status=$?
[ $status -eq 0 ] || fail "exit status $status, expected 0"
grep -q 'DemoButtonLabel: "Tapped 2 times"' "$work/out" || fail "the button's text did not change to \"Tapped 2 times\""
echo "desktop window: opened, clicked, pressed from the keyboard, quit on Escape"
