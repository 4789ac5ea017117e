#!/usr/bin/env bash
# Builds once, then runs the whole CTest suite RUNS times in a row (default 20) while one
# busy shell loop per core keeps every core busy, and counts the runs that passed and
# failed. The log of every failing run is kept. Exits 0 only when every run passed.
#
#   scripts/stress-tests.sh [RUNS]
#
# Environment (defaults in brackets):
#   BUILD       build folder [build]
#   BUILD_TYPE  CMake build type [RelWithDebInfo]
#   CMAKE_ARGS  more configure arguments, e.g. -DTAVIMO_SANITIZE=ON
#   JOBS        parallel build jobs and parallel tests [4]
#   BUSY        busy loops [one per core: nproc]
#   CTEST_ARGS  more ctest arguments, e.g. "-R e2e_"
#   LOGS        where failing runs' logs go [$BUILD/stress-logs]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-20}
build=${BUILD:-build}
[[ $build = /* ]] || build=$root/$build
jobs=${JOBS:-4}
busy_count=${BUSY:-$(nproc)}
logs=${LOGS:-$build/stress-logs}

# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DTAVIMO_WERROR=ON ${CMAKE_ARGS:-} # word-split on purpose: several arguments
cmake --build "$build" -j "$jobs"
mkdir -p "$logs"

busy=()
suite=
stop_all() {
    # A run cut short takes its tests and their FFmpeg children with it.
    [[ -z $suite ]] || kill -TERM -- "-$suite" 2>/dev/null || true
    for pid in "${busy[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    busy=()
}
# The loops end on every way out: the end, a failure of the script, Ctrl+C, a kill.
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

for _ in $(seq "$busy_count"); do
    (while :; do :; done) &
    busy+=("$!")
done
echo "stress: $runs runs of the suite, ctest -j $jobs, $busy_count busy loops on $(nproc) cores"

passed=0
failed=0
began=$(date +%s)
for run in $(seq "$runs"); do
    log=$logs/run-$run.log
    start=$(date +%s)
    # In a process group of its own, so a stop reaches every test; waited for in the
    # background, so a signal is handled at once rather than after the run.
    # shellcheck disable=SC2086
    (cd "$build" && QT_QPA_PLATFORM=offscreen exec setsid ctest -j "$jobs" \
        --output-on-failure ${CTEST_ARGS:-} >"$log" 2>&1) &
    suite=$!
    status=0
    wait "$suite" || status=$?
    suite=
    if [[ $status -eq 0 ]]; then
        passed=$((passed + 1))
        rm -f "$log"
        echo "run $run/$runs: passed in $(($(date +%s) - start)) s"
    else
        failed=$((failed + 1))
        echo "run $run/$runs: FAILED in $(($(date +%s) - start)) s, log $log:"
        sed -n '/The following tests FAILED/,$p' "$log" | sed 's/^/    /'
    fi
done
echo "stress: $passed of $runs passed, $failed failed, $(($(date +%s) - began)) s in all"
[[ $failed -eq 0 ]]
