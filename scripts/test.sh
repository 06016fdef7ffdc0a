#!/usr/bin/env bash
# Installs what the tests need, builds everything into build/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each stage is announced; a failure says which stage it ended.
stage="installing packages"
trap 'status=$?; [ "$status" -eq 0 ] || echo "test: failed in stage \"$stage\" (exit status $status)" >&2' EXIT
begin() {
    stage=$1
    echo "test: $stage"
}

source scripts/setup.sh
ensure_packages "${build_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}"

begin "build (GCC)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKAR_WERROR=ON -DVESKAR_BUILD_TESTS=ON \
    -DVESKAR_BUILD_BENCHMARKS=ON
cmake --build build --parallel "$(nproc)"
begin "tests (GCC build)"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

# The sources as the committed configuration wants them (clang-format, clang-tidy, cppcheck).
begin "lint"
bash scripts/lint.sh build

# The core, the batch decoder and their tests once more with AddressSanitizer and
# UndefinedBehaviorSanitizer, and a bounded fuzz of every target (fuzz/run.sh fuzzes longer).
begin "build (clang, sanitizers, fuzzers)"
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVESKAR_WERROR=ON -DVESKAR_BUILD_UI=OFF -DVESKAR_SANITIZE=ON -DVESKAR_FUZZ=ON
cmake --build build-sanitize --parallel "$(nproc)"
begin "fuzz"
bash fuzz/run.sh build-sanitize 20
begin "tests (sanitized build)"
ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)"
echo "test: every stage passed"
