#!/bin/sh
# Checks deb_src.sh on apt folders of the shapes found on real machines.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

expect_same() {  # NAME EXPECTED_FILE ACTUAL_FILE
    if ! diff -u "$2" "$3"; then echo "FAIL $1"; failed=1; else echo "ok $1"; fi
}

# deb822: suites narrowed to the release, backports and third-party stanzas
# and disabled ones left out, a key block kept as it stands.
mkdir -p "$tmp/a/sources.list.d"
cat > "$tmp/a/sources.list.d/debian.sources" <<'SRC'
# the main archive
Types: deb
URIs: http://mirror.invalid/debian
Suites: bookworm bookworm-updates bookworm-backports
Components: main contrib
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD3K87ZM18gzyQZJD+w
 -----END PGP PUBLIC KEY BLOCK-----

Types: deb deb-src
URIs: http://mirror.invalid/debian-security
Suites: bookworm-security
Components: main

Types: deb
URIs: http://mirror.invalid/debian
Suites: bookworm
Components: non-free
Enabled: no
SRC
cat > "$tmp/a/sources.list.d/vendor.sources" <<'SRC'
Types: deb
URIs: https://vendor.invalid/apt
Suites: nodistro
Components: main
SRC
cat > "$tmp/a.expected" <<'SRC'
Types: deb-src
URIs: http://mirror.invalid/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD3K87ZM18gzyQZJD+w
 -----END PGP PUBLIC KEY BLOCK-----

Types: deb-src
URIs: http://mirror.invalid/debian-security
Suites: bookworm-security
Components: main

SRC
"$here/deb_src.sh" "$tmp/a" bookworm "$tmp/a.out"
expect_same "deb822 entries" "$tmp/a.expected" "$tmp/a.out/sources.list.d/debian-src.sources"
expect_same "no one-line entries" /dev/null "$tmp/a.out/sources.list"

# One-line entries, with and without options; existing deb-src lines are not doubled.
mkdir -p "$tmp/b/sources.list.d"
cat > "$tmp/b/sources.list" <<'SRC'
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.invalid/debian bookworm main
deb-src http://mirror.invalid/debian bookworm main
# deb http://mirror.invalid/debian bookworm-updates main
deb http://mirror.invalid/debian-security bookworm-security main
deb http://mirror.invalid/debian bookworm-backports main
SRC
cat > "$tmp/b/sources.list.d/vendor.list" <<'SRC'
deb https://vendor.invalid/apt stable main
SRC
cat > "$tmp/b.expected" <<'SRC'
deb-src [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.invalid/debian bookworm main
deb-src http://mirror.invalid/debian-security bookworm-security main
SRC
"$here/deb_src.sh" "$tmp/b" bookworm "$tmp/b.out"
expect_same "one-line entries" "$tmp/b.expected" "$tmp/b.out/sources.list"

# Another release's machine gives nothing, and says so.
if "$here/deb_src.sh" "$tmp/b" trixie "$tmp/c.out" 2>/dev/null; then
    echo "FAIL no entry for the release is an error"; failed=1
else
    echo "ok no entry for the release is an error"
fi

exit "$failed"
