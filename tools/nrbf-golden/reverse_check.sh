#!/bin/sh
# The reverse check: our writer's output, read by .NET's BinaryFormatter, gives the same values
# as .NET's own golden file. Needs mono-mcs, mono-runtime and g++. Run from anywhere.
set -e
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
golden="$repo/tests/fixtures/nrbf"
work=$(mktemp -d)
mkdir -p "$work/ours"
mcs -nologo -out:"$work/Trivium.exe" "$here/NrbfGolden.cs"
g++ -std=c++20 -O1 -I"$repo" "$here/reencode.cpp" "$repo/game/data/user_data.cpp" \
    "$repo/game/data/user_data_file.cpp" "$repo"/engine/nrbf/*.cpp -o "$work/reencode"
"$work/reencode" "$work/ours" "$golden"/*.nrbf || true
status=0
for ours in "$work"/ours/*.nrbf; do
    name=$(basename "$ours" .nrbf)
    if mono "$work/Trivium.exe" read "$ours" > "$work/$name.ours.json" &&
        cmp -s "$work/$name.ours.json" "$golden/$name.json"; then
        echo "same values: $name"
    else
        echo "DIFFERENT VALUES: $name"
        diff "$golden/$name.json" "$work/$name.ours.json" || true
        status=1
    fi
done
echo "work files in $work"
exit $status
