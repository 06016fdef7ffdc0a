#!/usr/bin/env bash
# Decodes a generated log of 1,000,000 full frames with veskar-decode, as a report, as CSV and
# as JSON, to /dev/null, and prints for each the frames per second of CPU time (user + system,
# the median of RUNS runs) and the peak memory. For scale it also times a plain copy of the
# log into a file on tmpfs, and, for each format, writes its output into a file on tmpfs
# beside two plain copies of the same bytes: the reading and writing any decoder has to do.
# Usage: bench/million_frames.sh [BUILD_DIR] [RUNS]   (after scripts/test.sh has built it)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
ensure_packages time gawk
build=${1:-build}
runs=${2:-5}
decode=$build/src/veskar-decode
frames=1000000
log=$(mktemp --suffix=.log)
copy=$(mktemp -p /dev/shm)
made=$(mktemp -p /dev/shm)
trap 'rm -f "$log" "$copy" "$made"' EXIT

# A pass of full frames, one second apart, whose codes change from frame to frame.
gawk -v n=$frames 'BEGIN {
    start = 1262401445
    for (i = 0; i < n; i++) {
        printf "%s VOKA %02X A6 %02X 7F C0 1234 2B75 90 8F %02X 80\n",
               strftime("%Y-%m-%dT%H:%M:%SZ", start + i, 1), i % 256, (i * 7) % 256, (i * 13) % 256
    }
}' >"$log"

# The median CPU seconds, the largest peak memory (kB), and the median user and system
# seconds of a command over the runs.
measure() {
    for _ in $(seq "$runs"); do
        /usr/bin/time -f "%U %S %M" "$@" 2>&1 >/dev/null | tail -n 1
    done | gawk '{ cpu[NR] = $1 + $2; user[NR] = $1; sys[NR] = $2; if ($3 > peak) peak = $3 }
                 END { n = asort(cpu); asort(user); asort(sys); m = int((n + 1) / 2)
                       printf "%.3f %d %.3f %.3f\n", cpu[m], peak, user[m], sys[m] }'
}

report() {
    gawk -v f=$frames -v s="$2" -v k="$3" -v name="$1" 'BEGIN {
        printf "%-6s %d frames in %.3f s of CPU: %9.0f frames/s, peak memory %.1f MB\n",
               name, f, s, (s > 0 ? f / s : 0), k / 1024
    }'
}

read -r seconds kilobytes _ < <(measure cp "$log" "$copy")
report copy "$seconds" "$kilobytes"
for format in report csv json; do
    flag=""
    [ "$format" != report ] && flag=--$format
    read -r seconds kilobytes _ < <(measure "$decode" $flag "$log")
    report "$format" "$seconds" "$kilobytes"
done

# Two plain copies of the same output for scale: cp, which copies inside the kernel
# (copy_file_range) and never brings the bytes into the program, and dd, which reads them in
# and writes them out in 64 KiB blocks through write(2), as the decoder does.
echo "into a file on tmpfs, beside plain copies of the same output (cp in the kernel, dd through write):"
for format in report csv; do
    flag=""
    [ "$format" != report ] && flag=--$format
    "$decode" $flag "$log" >"$made"
    read -r decoding _ user sys < <(measure sh -c "\"\$0\" $flag \"\$1\" >\"\$2\"" "$decode" "$log" "$copy")
    read -r copying _ < <(measure cp "$made" "$copy")
    read -r writing _ writingUser writingSys < <(measure dd if="$made" of="$copy" bs=64K status=none)
    gawk -v name="$format" -v d="$decoding" -v c="$copying" -v w="$writing" \
        -v u="$user" -v s="$sys" -v wu="$writingUser" -v ws="$writingSys" \
        -v mb="$(stat -c %s "$made")" 'BEGIN {
        printf "%-6s %.0f MB: decoding %.3f s (user %.3f, system %.3f), cp %.3f s, dd %.3f s (user %.3f, system %.3f) of CPU: %.2f times cp, %.2f times dd\n",
               name, mb / 1e6, d, u, s, c, w, wu, ws, (c > 0 ? d / c : 0), (w > 0 ? d / w : 0)
    }'
done
