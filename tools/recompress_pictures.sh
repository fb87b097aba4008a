#!/bin/sh
# Re-encodes the shipped pictures without changing a pixel: JPEGs with optimised Huffman tables,
# progressive where that is smaller, and no metadata (jpegtran); PNGs recompressed harder in their
# own colour type and bit depth, rows still unfiltered (optipng -f0; see png_unfiltered.py). Each
# result is decoded and compared with the original, and kept only when its pixels are the same and
# it is smaller. Run it again after adding pictures (apt-get install libjpeg-turbo-progs optipng
# imagemagick).
#   tools/recompress_pictures.sh [FOLDER...]      (default: assets)
set -e
cd "$(dirname "$0")/.."
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
saved=0
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }
keep() {  # keep FILE CANDIDATE: the candidate replaces the file when smaller with the same pixels
    old=$(wc -c < "$1") new=$(wc -c < "$2")
    if [ "$new" -lt "$old" ] && same "$1" "$2"; then
        cp "$2" "$1"
        saved=$((saved + old - new))
    fi
}
for f in $(find "${@:-assets}" -type f \( -name '*.jpg' -o -name '*.png' \) | sort); do
    case "$f" in
        *.jpg)
            jpegtran -copy none -optimize -outfile "$TMP/a.jpg" "$f"
            jpegtran -copy none -optimize -progressive -outfile "$TMP/b.jpg" "$f"
            [ "$(wc -c < "$TMP/b.jpg")" -lt "$(wc -c < "$TMP/a.jpg")" ] && mv "$TMP/b.jpg" "$TMP/a.jpg"
            keep "$f" "$TMP/a.jpg" ;;
        *.png)
            rm -f "$TMP/a.png"
            optipng -quiet -o5 -f0 -nx -strip all -out "$TMP/a.png" "$f"
            keep "$f" "$TMP/a.png" ;;
    esac
done
echo "recompress_pictures: $saved bytes saved"
