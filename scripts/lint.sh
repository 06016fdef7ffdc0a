#!/usr/bin/env bash
# Checks our sources with the committed configuration and fails on any finding:
#   clang-format (.clang-format): every C++ file, format only, nothing rewritten;
#   clang-tidy (.clang-tidy): every source file under src/ (and the headers it includes from
#     src/), read with the compile commands of a configured build folder;
#   cppcheck (the options below, cppcheck.supp): src/.
# Usage: scripts/lint.sh [BUILD_DIR]   (default build/, configured by cmake)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=$(nproc)
failed=0

mapfile -t cxx_files < <(git ls-files -- '*.cpp' '*.h')
echo "lint: clang-format on ${#cxx_files[@]} files"
if ! clang-format --dry-run --Werror "${cxx_files[@]}"; then
    echo "lint: clang-format: the files above are not formatted (clang-format -i FILE)" >&2
    failed=1
fi

if [ ! -f "$build/compile_commands.json" ]; then
    echo "lint: $build/compile_commands.json: no such file; configure a build there first" >&2
    exit 1
fi
# GCC builds the program as C++23; clang-tidy 14 parses the same commands as C++2b, without
# the GCC-only options (a vectoriser's cost model) that clang would take for errors.
commands=$(mktemp -d)
trap 'rm -rf "$commands"' EXIT
sed -e 's/ -fvect-cost-model=[a-z]*//g' "$build/compile_commands.json" \
    >"$commands/compile_commands.json"
mapfile -t sources < <(git ls-files -- 'src/*.cpp')
echo "lint: clang-tidy on ${#sources[@]} sources"
if ! printf '%s\n' "${sources[@]}" |
        xargs -P "$jobs" -n 4 clang-tidy -p "$commands" --quiet --warnings-as-errors='*' \
            --extra-arg=-std=c++2b 2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2); then
    echo "lint: clang-tidy: findings above" >&2
    failed=1
fi

echo "lint: cppcheck on src/"
if ! cppcheck --quiet -j "$jobs" --std=c++20 --language=c++ --library=qt --inline-suppr \
        --enable=warning,style,performance,portability --error-exitcode=1 \
        --suppressions-list=scripts/cppcheck.supp \
        -I src -I "$build/generated" -I res src; then
    echo "lint: cppcheck: findings above" >&2
    failed=1
fi

[ "$failed" -eq 0 ] && echo "lint: no finding"
exit "$failed"
