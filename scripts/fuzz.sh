#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset: clang, libFuzzer, address + undefined behaviour) and
# runs all four side by side for SECONDS each (default 20) from the seed corpus in
# tests/fuzz/corpus. Inputs that reach new code are kept in build/fuzz/corpus/NAME (never in the
# source tree); a crash is written to build/fuzz/crashes/ and fails the run.
# Usage: scripts/fuzz.sh [SECONDS]        e.g. scripts/fuzz.sh 1800 for a long run
set -euo pipefail

seconds=${1:-20}
cd "$(dirname "$0")/.."
targets=(driver content settings store)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

out=build/fuzz
mkdir -p "$out/crashes"
pids=()
for name in "${targets[@]}"; do
    mkdir -p "$out/corpus/$name"
    "$out/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$out/crashes/$name-" \
        "$out/corpus/$name" "tests/fuzz/corpus/$name" >"$out/fuzz_$name.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
    name=${targets[$i]}
    if ! wait "${pids[$i]}"; then
        status=1
        echo "fuzz_$name FAILED (log: $out/fuzz_$name.log):"
        grep -E 'ERROR|SUMMARY|Test unit written' "$out/fuzz_$name.log" | head -5
    fi
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/fuzz_$name.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz_$name: $runs executions in ${seconds} s"
done
exit $status
