#!/usr/bin/env bash
# Runs every fuzz target for a bounded time from its committed seeds; fails on any finding.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET]   (the build made with VESKAR_FUZZ=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=${2:-30}
# Leaks of the audio libraries themselves are not findings of ours (see the file).
export LSAN_OPTIONS="suppressions=$(pwd)/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
targets=(FieldConversionFuzz CheckFuzz FrameLineFuzz StationFileFuzz OutboxFileFuzz
         RecordingTimeFuzz AudioFileFuzz MorseSamplesFuzz CombineJsonFuzz)

# One target's run; prints its tally, or the end of its log and where the input is saved.
fuzz_one() {
    local target=$1 work=$build/fuzz/corpus/$1 log=$build/fuzz/$1.log runs
    mkdir -p "$work"
    if [ ! -x "$build/fuzz/$target" ]; then
        echo "fuzz: $build/fuzz/$target: not built (configure $build with -DVESKAR_FUZZ=ON)"
        return 1
    fi
    if ! "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix="$build/fuzz/$target-" "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz: $target found a failure; the input is saved as $build/fuzz/$target-*"
        return 1
    fi
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$')
    echo "fuzz: $target ran $runs inputs in ${seconds} s without a finding"
}

# Each fuzzer uses one core: as many run at once as there are cores, each for its full time.
jobs=$(nproc)
failed=0
running=0
for target in "${targets[@]}"; do
    fuzz_one "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit "$failed"
