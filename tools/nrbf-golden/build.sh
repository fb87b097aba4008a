#!/bin/sh
# Rebuilds the golden progress files in tests/fixtures/nrbf with Mono's BinaryFormatter.
# Needs Debian's mono-mcs and mono-runtime. Run from anywhere; writes nothing outside the repo
# except the compiled programs in a temporary folder.
set -e
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
out="$repo/tests/fixtures/nrbf"
bin=${NRBF_GOLDEN_BIN:-$(mktemp -d)}
mkdir -p "$out"
# The library name in the files is the program's assembly name: Trivium, Version=0.0.0.0.
mcs -nologo -out:"$bin/Trivium.exe" "$here/NrbfGolden.cs"
mcs -nologo -define:OTHER_SHAPE -out:"$bin/Assembly-CSharp.exe" "$here/NrbfGolden.cs"
mono "$bin/Trivium.exe" write "$out"
mono "$bin/Assembly-CSharp.exe" write "$out"
echo "golden files written to $out (programs in $bin)"
