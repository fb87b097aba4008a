#!/bin/sh
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for SECONDS.
#   fuzz/run.sh SECONDS [--brief]
# --brief (the test suite's short run): a target's output is shown only when it fails.
# Each corpus grows in build-fuzz/ from its seeds in tests/fixtures/; what fails is written there too.
set -eu
seconds=${1:?usage: fuzz/run.sh SECONDS [--brief]}
brief=${2:-}
cd "$(dirname "$0")/.."
out=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIVIUM_FUZZ=ON > /dev/null
cmake --build "$out" -j "${JOBS:-$(nproc)}" --target fuzz_nrbf fuzz_content

# run NAME SEEDS [OPTIONS...]
run() {
    name=$1 seeds=$2
    shift 2
    mkdir -p "$out/corpus-$name"
    # An input that takes this long is a hang, whatever the run's length.
    set -- "$out/fuzz/fuzz_$name" "$out/corpus-$name" "$seeds" -max_total_time="$seconds" -timeout=20 \
        -artifact_prefix="$out/" "$@"
    if [ "$brief" != "--brief" ]; then
        "$@"
    elif "$@" > "$out/$name.log" 2>&1; then
        echo "fuzz: fuzz_$name ran ${seconds} s, $(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log") inputs, no failure"
    else
        tail -n 60 "$out/$name.log" >&2
        echo "fuzz: fuzz_$name failed (the whole output: $out/$name.log)" >&2
        exit 1
    fi
}

run nrbf tests/fixtures/nrbf -print_final_stats=1
run content tests/fixtures/content -dict=fuzz/json.dict -print_final_stats=1
