#!/bin/sh
# CPU time the desktop program uses while idle: starts it under Xvfb on its first scene, lets it
# settle, reads its user + system time from /proc over SECONDS seconds, then ends it with SIGTERM
# (which must quit cleanly, status 0). Usage: tools/idle_cpu.sh [TRIVIUM_BINARY] [SECONDS]
set -eu
if [ "${1:-}" != "--inside" ]; then
    exec xvfb-run -a -s "-screen 0 1024x1024x24" sh "$0" --inside "${1:-build/app/trivium}" "${2:-10}"
fi
bin=$2
seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin" --log-events --data-dir "$work/data" >"$work/out" 2>"$work/err" &
pid=$!
i=0
until grep -q '^ready$' "$work/out"; do
    i=$((i + 1))
    [ $i -gt 200 ] && { echo "no first frame within 20 s"; kill $pid; exit 1; }
    sleep 0.1
done
sleep 1
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
hz=$(getconf CLK_TCK)
kill -TERM $pid
status=0
wait $pid || status=$?
awk -v d=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "idle CPU: %.3f s over %d s = %.2f %% of one core\n", d / hz, s, 100 * d / hz / s }'
echo "exit status after SIGTERM: $status"
[ $status -eq 0 ]
