#!/bin/sh
# Renders the flag pictures that the image questions name into JPEGs, in both places the game
# reads them: assets/content/flags/ (the question panels) and assets/resources/flags/ (the image
# level choice). Only flags that a question uses are shipped; stale ones are removed.
#
# Needs Debian's iso-flags-svg (the public-domain flags), librsvg2-bin (rsvg-convert) and
# imagemagick (convert). Run from anywhere: tools/make_flags.sh
set -eu

repo=$(cd "$(dirname "$0")/.." && pwd)
content="$repo/assets/content"
resources="$repo/assets/resources"
svg_dir=/usr/share/iso-flags-svg/country-4x3
square_dir=/usr/share/iso-flags-svg/country-squared
copyright=/usr/share/doc/iso-flags-svg/copyright
width=400      # the flags are 4:3, so 400 x 300 pixels
square="ch ne"    # flags square or nearly so in life (the 4:3 set draws Niger's disc off centre): the squared set at 300 x 300
quality=88

for tool in rsvg-convert convert; do
    command -v "$tool" >/dev/null || { echo "make_flags: $tool is missing (apt-get install librsvg2-bin imagemagick)" >&2; exit 1; }
done
[ -d "$svg_dir" ] || { echo "make_flags: $svg_dir is missing (apt-get install iso-flags-svg)" >&2; exit 1; }

# Every "image": "flags/<code>.jpg" of the three picture question files.
codes=$(cat "$content/imageGuessQuestions.json" "$content/imageTextAbcdQuestions.json" \
            "$content/imageTrueFalseQuestions.json" |
        grep -o '"image": *"flags/[a-z][a-z]*\.jpg"' | sed 's/.*flags\/\([a-z]*\)\.jpg"/\1/' | sort -u)
[ -n "$codes" ] || { echo "make_flags: no flag pictures named in $content" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$content/flags" "$resources/flags"
rm -f "$content/flags/"*.jpg "$resources/flags/"*.jpg
count=0
for code in $codes; do
    src="$svg_dir/$code.svg"
    size=$width
    case " $square " in *" $code "*) src="$square_dir/$code.svg"; size=300 ;; esac
    [ -f "$src" ] || { echo "make_flags: no flag \"$code\" at $src" >&2; exit 1; }
    # The package draws a few flags in colours far from their official ones (Chile's blue as
    # lavender, Paraguay's as violet, Italy's green too dark): those fills are swapped.
    case "$code" in
        cl) recolour='s/#5651a9/#0039a6/gI; s/#ed2800/#d52b1e/gI' ;;
        py) recolour='s/#3d25ca/#0038a8/gI; s/#d60000/#d52b1e/gI' ;;
        it) recolour='s/#005700/#008c45/gI; s/#fc0000/#cd212a/gI' ;;
        *) recolour='' ;;
    esac
    sed "$recolour" "$src" > "$tmp/$code.svg"
    rsvg-convert --width "$size" --keep-aspect-ratio "$tmp/$code.svg" -o "$tmp/$code.png"
    # Flatten onto white (JPEG has no transparency), then turn the outer pixel ring into a grey
    # frame so that flags with a white edge (Poland, Japan, Cyprus) keep their shape on a light panel.
    convert "$tmp/$code.png" -background white -alpha remove -alpha off \
        -shave 1x1 -bordercolor '#B0B0B0' -border 1 -strip \
        -sampling-factor 4:2:0 -quality "$quality" "$content/flags/$code.jpg"
    cp "$content/flags/$code.jpg" "$resources/flags/$code.jpg"
    count=$((count + 1))
done

version=$(dpkg-query -W -f='${Version}' iso-flags-svg 2>/dev/null || echo unknown)
for dir in "$content/flags" "$resources/flags"; do
    cp "$copyright" "$dir/COPYRIGHT-iso-flags.txt"
    cat > "$dir/README.md" <<EOF
# Flag pictures

The country flags of Debian's iso-flags-svg package (version $version, the Linux Mint flags, 4:3
drawings; the square ones, $square, from its squared set), in the public domain: see
COPYRIGHT-iso-flags.txt. Chile's, Paraguay's and Italy's fills are set to their official colours.
Rendered to ${width}-pixel-wide JPEGs (square ones 300 x 300, quality $quality) on white with a
1-pixel grey frame by tools/make_flags.sh, which also ships
each picture under both assets/content/flags/ and assets/resources/flags/. Do not edit these
files by hand; change the questions and run the script again.
EOF
done
echo "make_flags: $count flags written to assets/content/flags and assets/resources/flags"
