#!/usr/bin/env bash
# Installs what the tests need, builds everything into build/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each stage is announced; a failure says which stage it ended.
stage="installing packages"
trap 'status=$?; [ "$status" -eq 0 ] || echo "test: failed in stage \"$stage\" (exit status $status)" >&2' EXIT
# Each stage's wall time and the CPU time of the processes it ran, told when it ends, so a
# slow run says where its time went. (The shell's children's times, in clock ticks, are
# fields 16 and 17 of its /proc entry; they count a process once it has ended.)
ticks=$(getconf CLK_TCK)
cpu_ticks() {
    local fields
    read -ra fields <"/proc/$$/stat"
    echo $((fields[15] + fields[16]))
}
microseconds() { echo "${EPOCHREALTIME/[.,]/}"; }
stage_wall=$(microseconds) stage_cpu=$(cpu_ticks) run_wall=$(microseconds)
end_stage() {
    local now cpu
    now=$(microseconds) cpu=$(cpu_ticks)
    echo "test: $stage took $(((now - stage_wall) / 1000000)) s" \
        "(CPU $(((cpu - stage_cpu) / ticks)) s)"
    stage_wall=$now stage_cpu=$cpu
}
begin() {
    end_stage
    stage=$1
    echo "test: $stage"
}

# The tests of a build folder. ctest starts the costliest first (their COST, given in
# tests/CMakeLists.txt). A test labelled "waits" spends its time waiting on the clock (a live
# source in real time), not on a CPU: those run beside the others instead of holding a core.
run_tests() {
    local build=$1 waiting=() status=0 listed
    listed=$(ctest --test-dir "$build" -N -L '^waits$')
    if [[ $listed != *"Total Tests: 0"* ]]; then
        ctest --test-dir "$build" --output-on-failure -L '^waits$' --parallel 16 \
            >"$build/waiting-tests.log" 2>&1 &
        waiting=($!)
    fi
    ctest --test-dir "$build" --output-on-failure -LE '^waits$' --parallel "$(nproc)" || status=1
    if [ ${#waiting[@]} -gt 0 ]; then
        wait "${waiting[0]}" || status=1
        echo "test: the tests that wait on the clock:"
        cat "$build/waiting-tests.log"
    fi
    return "$status"
}

source scripts/setup.sh
ensure_packages "${build_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}"

begin "build (GCC)"
# Both builds compile the sources a few to a unit (VESKAR_UNITY_BUILD): the standard
# library's, Qt's and GoogleTest's headers, most of the compile time, are read once per unit.
# Their debug information is line tables alone (-g1): enough for a sanitizer's or a
# debugger's stack with file and line; the GCC build takes 70% of the CPU it took with -g.
line_tables=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
             -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
# Ninja sees the whole build at once and keeps both cores busy where make waits for a
# library's link before compiling what uses it. A folder configured before keeps its
# generator (CMake refuses another).
generator() { [ -f "$1/CMakeCache.txt" ] || echo "-GNinja"; }
cmake -S . -B build $(generator build) -DCMAKE_BUILD_TYPE=RelWithDebInfo "${line_tables[@]}" -DVESKAR_WERROR=ON \
    -DVESKAR_BUILD_TESTS=ON -DVESKAR_BUILD_BENCHMARKS=ON -DVESKAR_UNITY_BUILD=ON
cmake --build build --parallel "$(nproc)"
begin "tests (GCC build)"
run_tests build

# The sources as the committed configuration wants them (clang-format, clang-tidy, cppcheck).
begin "lint"
bash scripts/lint.sh build

# The core, the batch decoder and their tests once more with AddressSanitizer and
# UndefinedBehaviorSanitizer, and a bounded fuzz of every target (fuzz/run.sh fuzzes longer).
begin "build (clang, sanitizers, fuzzers)"
CC=clang CXX=clang++ cmake -S . -B build-sanitize $(generator build-sanitize) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${line_tables[@]}" -DVESKAR_WERROR=ON -DVESKAR_BUILD_UI=OFF -DVESKAR_SANITIZE=ON -DVESKAR_FUZZ=ON \
    -DVESKAR_UNITY_BUILD=ON
cmake --build build-sanitize --parallel "$(nproc)"
begin "fuzz"
bash fuzz/run.sh build-sanitize 10
begin "tests (sanitized build)"
run_tests build-sanitize
end_stage
echo "test: every stage passed in $((($(microseconds) - run_wall) / 1000000)) s"
