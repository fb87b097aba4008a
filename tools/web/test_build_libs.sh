#!/bin/sh
# Checks build_libs.sh on the libraries it has built: another run builds nothing and says nothing
# on its error output, and the stamps hold the clang emcc runs, so another clang behind emcc makes
# every library stale.
#   tools/web/test_build_libs.sh   (after tools/web/build_libs.sh)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL $1"; failed=1; }

if ! "$here/build_libs.sh" > "$tmp/out" 2> "$tmp/err"; then
    cat "$tmp/out" "$tmp/err"
    fail "another run"
elif [ -s "$tmp/err" ] || grep -q building "$tmp/out"; then
    cat "$tmp/out" "$tmp/err"
    fail "another run builds nothing and writes no error"
else
    echo "ok another run builds nothing and writes no error"
fi

# emcc's configuration with its LLVM folder moved to one whose clang is another version.
mkdir "$tmp/llvm"
config=$(em-config EM_CONFIG)
sed "s|^LLVM_ROOT = .*|LLVM_ROOT = '$tmp/llvm'|" "$config" > "$tmp/em.conf"
suffix=$(em-config CLANG_ADD_VERSION)
printf '#!/bin/sh\necho "Other clang version 99.0.0"\n' > "$tmp/llvm/clang${suffix:+-$suffix}"
chmod +x "$tmp/llvm/clang${suffix:+-$suffix}"

if EM_CONFIG="$tmp/em.conf" "$here/build_libs.sh" --check > "$tmp/out" 2>&1; then
    cat "$tmp/out"
    fail "another clang behind emcc makes the libraries stale"
elif [ "$(grep -c 'would be built' "$tmp/out")" -ne 7 ]; then
    cat "$tmp/out"
    fail "another clang behind emcc makes all seven libraries stale"
else
    echo "ok another clang behind emcc makes all seven libraries stale"
fi

exit $failed
