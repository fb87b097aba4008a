#!/bin/sh
# Makes the interface sounds in assets/sounds/ with sox: 44.1 kHz mono 16-bit, short, with a soft
# attack and peaks normalised to -4 dBFS, then stored as Ogg Vorbis (a sixth of the WAV's bytes,
# the same to the ear at quality 6). The files are committed; run this only to change them
# (apt-get install sox vorbis-tools). -R and -D keep sox's random numbers and dither out.
set -e
cd "$(dirname "$0")/.."
OUT=assets/sounds
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"

SOX="sox -R -D"
FMT="-r 44100 -c 1 -b 16"

# note FILE SECONDS SHAPE FREQ [EFFECTS...]: one tone with a 6 ms fade-in and a fade to silence.
note() {
    f=$1 d=$2 shape=$3 freq=$4
    shift 4
    $SOX -n $FMT "$TMP/$f" synth "$d" "$shape" "$freq" gain -6 fade q 0.006 "$d" "$(awk "BEGIN{print $d * 0.8}")" "$@"
}

# bell FILE SECONDS FREQ...: sine partials mixed into one tone (a bell-like pluck).
bell() {
    f=$1 d=$2
    shift 2
    parts=""
    i=0
    for freq in "$@"; do
        i=$((i + 1))
        gain=$((-6 * (i - 1)))
        $SOX -n $FMT "$TMP/$f.$i.wav" synth "$d" sine "$freq" gain $((gain - 6)) fade h 0.006 "$d" "$(awk "BEGIN{print $d * 0.8}")"
        parts="$parts $TMP/$f.$i.wav"
    done
    # shellcheck disable=SC2086
    $SOX -m $parts "$TMP/$f"
}

# delay FILE SECONDS: silence in front, so notes can be mixed into an arpeggio.
delay() { $SOX "$TMP/$1" "$TMP/d.$1" pad "$2" 0 && mv "$TMP/d.$1" "$TMP/$1"; }

# finish NAME INPUTS...: mix, soften the top, normalise the peak to -4 dBFS.
finish() {
    name=$1
    shift
    if [ $# -gt 1 ]; then
        # shellcheck disable=SC2046
        $SOX -m $(for x in "$@"; do printf '%s ' "$TMP/$x"; done) "$TMP/$name.mix.wav"
    else
        cp "$TMP/$1" "$TMP/$name.mix.wav"
    fi
    $SOX "$TMP/$name.mix.wav" $FMT "$TMP/$name.wav" gain -3 lowpass 9000 norm -4
    oggenc -Q -q 6 --discard-comments -o "$OUT/$name.ogg" "$TMP/$name.wav"
}

# Menu click: a short, bright wooden tick.
bell click.wav 0.07 1568 3136 4704
finish menu_click click.wav

# Hint removing answers: a quick downward sweep with a soft sparkle.
$SOX -n $FMT "$TMP/sweep.wav" synth 0.28 sine 1400-500 gain -6 fade q 0.01 0.28 0.2
$SOX -n $FMT "$TMP/sparkle.wav" synth 0.28 sine 2800-1000 gain -6 fade q 0.01 0.28 0.22 gain -9
finish menu_click_remove sweep.wav sparkle.wav

# Locked level: two soft low knocks, the second lower.
note knock1.wav 0.09 triangle 262 lowpass 1200
note knock2.wav 0.11 triangle 196 lowpass 1200
delay knock2.wav 0.11
finish menu_locked knock1.wav knock2.wav

# Question shown: a gentle rising two-note chime.
bell chime1.wav 0.22 784 1568
bell chime2.wav 0.30 1175 2350
delay chime2.wav 0.09
finish show_question chime1.wav chime2.wav

# Correct: a bright major arpeggio, C6 E6 G6.
bell c1.wav 0.20 1047 2094
bell c2.wav 0.22 1319 2638
bell c3.wav 0.34 1568 3136
delay c2.wav 0.07
delay c3.wav 0.14
finish correct c1.wav c2.wav c3.wav

# Wrong: a muted falling minor third, warm rather than harsh.
note w1.wav 0.16 sawtooth 311 lowpass 900
note w2.wav 0.30 sawtooth 262 lowpass 800
delay w2.wav 0.14
finish wrong w1.wav w2.wav

# Win: a rising fanfare, C5 E5 G5 and a held C6.
bell f1.wav 0.18 523 1046
bell f2.wav 0.18 659 1318
bell f3.wav 0.18 784 1568
bell f4.wav 0.70 1047 2094 3141
delay f2.wav 0.12
delay f3.wav 0.24
delay f4.wav 0.36
finish win f1.wav f2.wav f3.wav f4.wav

# Keyboard slot filled and emptied: a little pop up, and the same pop down.
$SOX -n $FMT "$TMP/up.wav" synth 0.07 sine 600-1100 gain -6 fade q 0.004 0.07 0.05
$SOX -n $FMT "$TMP/down.wav" synth 0.07 sine 1100-600 gain -6 fade q 0.004 0.07 0.05
finish slot_fill up.wav
finish slot_unfill down.wav

# Letter key: a very short soft tap.
bell tap.wav 0.035 2093 4186
finish letter_click tap.wav

for f in "$OUT"/*.ogg; do
    printf '%s: ' "$f"
    $SOX "$f" -n stat 2>&1 | awk '/Length|Maximum amplitude|Minimum amplitude/ {printf "%s=%s ", $1 $2, $NF} END {print ""}'
done
