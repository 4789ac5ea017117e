#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for FUZZ_SECONDS (20 by
# default). Fails when a target crashes, a sanitizer reports, or a property breaks; the input
# that did it is kept in $FUZZ_BUILD/artifacts, to become a row of the unit tests.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-20}"
build="${FUZZ_BUILD:-build-fuzz}"
jobs="${JOBS:-$(nproc)}"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DTAVIMO_FUZZ=ON -DTAVIMO_BUILD_TESTS=OFF -DTAVIMO_WERROR=ON
cmake --build "$build" -j "$jobs" --target tavimo_fuzzers

mkdir -p "$build/artifacts"
failed=()
for target in "$build"/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name="${target##*/fuzz_}"
    corpus="$build/corpus/$name"
    log="$build/fuzz_$name.log"
    mkdir -p "$corpus"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
        -artifact_prefix="$build/artifacts/$name-")
    [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
    if "$target" "${options[@]}" "$corpus" >"$log" 2>&1; then
        echo "fuzz $name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1)"
    else
        echo "fuzz $name: FAILED, the end of $log:" >&2
        tail -n 40 "$log" >&2
        failed+=("$name")
    fi
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzzing found faults in: ${failed[*]} (inputs in $build/artifacts)" >&2
    exit 1
fi
