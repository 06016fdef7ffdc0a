#!/usr/bin/env bash
# Checks our sources with the committed configuration and fails on any finding:
#   clang-format (.clang-format): every C++ file, format only, nothing rewritten;
#   clang-tidy (.clang-tidy): every source file under src/ (and the headers it includes from
#     src/), read with the compile commands of a configured build folder, within the build's
#     units where it is compiled in one;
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
# clang-tidy reads the build's units as the compiler does (src/CMakeLists.txt compiles a
# library's sources a few to a unit), so the standard library's and Qt's headers, which take
# most of its time, are read once per unit; a source of ours outside every unit is read on its
# own. Clang reports an unused variable at file scope only in the file it was given, so each
# source read within a unit is also read on its own for the compiler's warnings alone.
mapfile -t sources < <(git ls-files -- 'src/*.cpp')
mapfile -t unity_files < <(grep -o '"file": "[^"]*/Unity/unity_[^"]*"' "$commands/compile_commands.json" |
                           sed -e 's/^"file": "//' -e 's/"$//')
units=()
declare -A in_unit=()
for unit in "${unity_files[@]}"; do
    mapfile -t included < <(sed -n -e "s|^#include \"$PWD/\(src/.*\.cpp\)\"$|\1|p" "$unit")
    [ ${#included[@]} -eq 0 ] && continue
    # the unit's weight: the size of its sources, which its time follows
    units+=("$(cat "${included[@]}" | wc -c) $unit")
    for source in "${included[@]}"; do
        in_unit[$source]=1
    done
done
alone=() within=()
for source in "${sources[@]}"; do
    if [ -n "${in_unit[$source]:-}" ]; then
        within+=("$(wc -c <"$source") $source")
    else
        alone+=("$(wc -c <"$source") $source")
    fi
done
# Each pass starts with its heaviest reads, so that it does not end on a long one while the
# other cores wait (a Qt unit takes many times as long as a small one).
heaviest_first() { [ $# -eq 0 ] || printf '%s\n' "$@" | sort -rn | cut -d ' ' -f 2-; }
mapfile -t first_pass < <(heaviest_first "${units[@]}" "${alone[@]}")
mapfile -t units < <(heaviest_first "${units[@]}")
mapfile -t alone < <(heaviest_first "${alone[@]}")
mapfile -t within < <(heaviest_first "${within[@]}")
# The build's commands name a unit, not the sources it includes: each source read within a
# unit is given its unit's command, so that read on its own it sees the same definitions and
# include folders (the generated Version.h, a program's paths) and not a guess from its folder.
unit_sources_commands() {
    local unit source entry
    for unit in "${units[@]}"; do
        # the unit's "directory" and "command" lines, as CMake writes them
        entry=$(awk -v file="  \"file\": \"$unit\"" \
                    '/^  "directory": /{d=$0} /^  "command": /{c=$0} $0 == file {print d; print c}' \
                    "$commands/compile_commands.json")
        while IFS= read -r source; do
            printf ',\n{\n%s\n  "file": "%s"\n}' "${entry//"$unit"/"$PWD/$source"}" "$PWD/$source"
        done < <(sed -n -e "s|^#include \"$PWD/\(src/.*\.cpp\)\"$|\1|p" "$unit")
    done
}
if [ ${#units[@]} -gt 0 ]; then
    { sed -e '$d' "$commands/compile_commands.json"; unit_sources_commands; printf '\n]\n'; } \
        >"$commands/with_sources.json"
    mv "$commands/with_sources.json" "$commands/compile_commands.json"
fi

# clang-tidy over one FILE: "checks" with every check of .clang-tidy, "warnings" for the
# compiler's warnings alone (clang-tidy wants one check of its own: one on the includes alone
# costs nothing more).
tidy_one() {
    local options=()
    [ "$1" = warnings ] && options=(--checks='-*,clang-diagnostic-*,bugprone-suspicious-include')
    clang-tidy -p "$commands" --quiet --warnings-as-errors='*' --extra-arg=-std=c++2b \
        "${options[@]}" "$2"
}
export -f tidy_one
export commands
# Both reads share one queue, the units first: while the longest unit (the dialog's) is read,
# the other cores go on to the rest and then to the sources read alone, so that no core waits
# for one long read at the end of a pass of its own.
tidy_jobs() {
    printf 'checks\n%s\n' "${first_pass[@]}"
    [ ${#within[@]} -eq 0 ] || printf 'warnings\n%s\n' "${within[@]}"
}
echo "lint: clang-tidy on ${#sources[@]} sources (${#within[@]} in ${#units[@]} units, ${#alone[@]} alone)," \
    "and clang's warnings on the ${#within[@]} sources read within units"
if ! tidy_jobs | xargs -d '\n' -P "$jobs" -n 2 bash -c 'tidy_one "$@"' tidy_one \
        2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2); then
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
