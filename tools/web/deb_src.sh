#!/bin/sh
# Derives deb-src entries from the deb entries of an apt configuration folder,
# for one Debian release: its main suite, -updates and -security.
#
#   tools/web/deb_src.sh ETC_APT CODENAME OUT
#
# Writes OUT/sources.list (one-line entries) and
# OUT/sources.list.d/debian-src.sources (deb822 stanzas). Fails when neither
# holds an entry.
set -eu
[ $# -eq 3 ] || { echo "usage: $0 ETC_APT CODENAME OUT" >&2; exit 2; }
etc=$1 codename=$2 out=$3
mkdir -p "$out/sources.list.d"
# One-line sources: only the suites of this Debian release.
for f in "$etc/sources.list" "$etc"/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v cn="$codename" '
        $1 == "deb" {
            i = 2
            if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
            suite = $(i + 1)
            if (suite == cn || suite == cn "-updates" || suite == cn "-security") { $1 = "deb-src"; print }
        }' "$f"
done > "$out/sources.list"
# deb822 sources: each stanza with deb in Types, its suites narrowed to this
# release (third-party stanzas have other suites and drop out; so do
# backports, which would otherwise win as the newest version).
for f in "$etc"/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v cn="$codename" '
        function flush() {
            if (n && isdeb && enabled && suites != "") {
                for (k = 1; k <= n; k++) {
                    if (lines[k] ~ /^Types:/) print "Types: deb-src"
                    else if (lines[k] ~ /^Suites:/) print "Suites:" suites
                    else print lines[k]
                }
                print ""
            }
            n = 0; isdeb = 0; enabled = 1; suites = ""
        }
        BEGIN { n = 0; isdeb = 0; enabled = 1; suites = "" }
        /^[ \t]*$/ { flush(); next }
        /^#/ { next }
        {
            lines[++n] = $0
            if ($1 == "Types:") for (k = 2; k <= NF; k++) if ($k == "deb") isdeb = 1
            if ($1 == "Enabled:" && tolower($2) == "no") enabled = 0
            if ($1 == "Suites:")
                for (k = 2; k <= NF; k++)
                    if ($k == cn || $k == cn "-updates" || $k == cn "-security") suites = suites " " $k
        }
        END { flush() }' "$f"
done > "$out/sources.list.d/debian-src.sources"
if [ ! -s "$out/sources.list" ] && [ ! -s "$out/sources.list.d/debian-src.sources" ]; then
    echo "web-libs: no Debian $codename entry in the apt sources" >&2
    exit 1
fi
