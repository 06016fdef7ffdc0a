#!/usr/bin/env bash
# Takes the pictures of docs/screenshots/: the Recording window after a recording of three
# frames and the pass view after a log of two days of passes, in English and Japanese, at 1x
# and 2x (recording-en-1x.png ... pass-view-ja-2x.png). Not part of the test command.
#   bash scripts/screenshots.sh BUILD_DIR
# It builds nothing: BUILD_DIR holds a built veskar (cmake --build BUILD_DIR --target veskar).
# It starts its own X server (Xvfb, on a display it finds free) and window manager (openbox),
# and stops them when done. Each window is opened as an operator opens it, with the keys of
# the window menu and the file chooser. The recording is keyed by ebook2cw, spaced and given
# noise by sox; its SatNOGS name gives the start of the pass.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 1 ]; then
    echo "usage: bash scripts/screenshots.sh BUILD_DIR" >&2
    exit 2
fi
veskar=$(realpath "$1")/src/veskar
if [ ! -x "$veskar" ]; then
    echo "screenshots: $veskar: no such program (cmake --build $1 --target veskar)" >&2
    exit 1
fi
source scripts/setup.sh
ensure_packages "${screenshot_packages[@]}"
shots=$PWD/docs/screenshots
mkdir -p "$shots"

work=$(mktemp -d)
failure=${TMPDIR:-/tmp}/veskar-screenshots-failure.png
pids=()
cleanup() {
    local status=$? pid
    if [ "$status" -ne 0 ] && [ -n "${DISPLAY:-}" ]; then
        timeout 30 import -window root "$failure" 2>/dev/null && echo "screenshots: the screen then: $failure" >&2
    fi
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

recording_name=satnogs_8931154_2026-03-14T09-26-53.wav

# Three frames of the beacon, 20 WPM on 800 Hz, 1.5 s apart, in noise.
make_recording() {
    local frames=("86 A6 00 7F C0 1234 2B75 90 8F 80 80" "87 A5 00 7E C0 1234 2B75 90 8F 81 80"
                  "88 A5 00 7E C1 1234 2B75 90 8F 81 81")
    local parts=() i
    for i in "${!frames[@]}"; do
        echo "VOKA ${frames[$i]}" >"$work/frame$i.txt"
        ebook2cw -O -w 20 -e 20 -f 800 -s 8000 -o "$work/frame$i-" "$work/frame$i.txt" \
            >"$work/ebook2cw.log" 2>&1
        sox "$work/frame$i-0000.ogg" -c 1 "$work/frame$i.wav" pad 0 1.5
        parts+=("$work/frame$i.wav")
    done
    sox "${parts[@]}" "$work/keyed.wav" pad 1 1
    sox -R "$work/keyed.wav" -p synth whitenoise vol 0.05 | sox -m "$work/keyed.wav" - \
        "$work/recording/$recording_name"
}

# Two passes a day apart, a log each, a frame every 20 s for 12 minutes, the codes wandering
# as telemetry does.
make_log() {
    awk -v folder="$work/logs" 'BEGIN {
        srand(7)
        split("134 166 0 127 192 128 128", code, " ")
        for (day = 13; day <= 14; ++day) {
            for (i = 0; i < 36; ++i) {
                for (c = 1; c <= 7; ++c) {
                    code[c] += int(rand() * 5) - 2
                    code[c] = code[c] < 0 ? 0 : code[c] > 255 ? 255 : code[c]
                }
                t = 9 * 3600 + 26 * 60 + i * 20
                file = sprintf("%s/2026-03-%02d.log", folder, day)
                printf "2026-03-%02d %02d:%02d:%02d VOKA %02X %02X %02X %02X %02X 1234 2B75 90 8F %02X %02X\n",
                       day, t / 3600, t % 3600 / 60, t % 60, code[1], code[2], code[3], code[4],
                       code[5], code[6], code[7] >file
            }
        }
    }'
}

# Prints the program's visible window that is none of the windows given, once there is one.
# A tooltip could count as one: the pointer stays in a corner where no window is.
window_except() {
    local window known _
    for _ in $(seq 100); do
        for window in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null || true); do
            known=0
            for excluded in "$@"; do [ "$window" = "$excluded" ] && known=1; done
            if [ "$known" = 0 ]; then
                echo "$window"
                return 0
            fi
        done
        sleep 0.2
    done
    echo "screenshots: no new window of veskar came up" >&2
    return 1
}

# Waits until window $1 is no longer shown (a file chooser that was answered).
wait_gone() {
    local _
    for _ in $(seq 100); do
        if ! xdotool search --onlyvisible --pid "$program" 2>/dev/null | grep -qx "$1"; then
            return 0
        fi
        sleep 0.2
    done
    echo "screenshots: window $1 stayed open" >&2
    return 1
}

# Waits until window $1 stops changing (a decoding's progress, a chart's first drawing): two
# pictures a second apart differ in fewer pixels than a blinking caret has.
wait_until_still() {
    local _ changed
    timeout 30 import -window "$1" "$work/before.png"
    for _ in $(seq 60); do
        sleep 1
        timeout 30 import -window "$1" "$work/after.png"
        changed=$(compare -metric AE "$work/before.png" "$work/after.png" /dev/null 2>&1 || true)
        if [ "${changed%% *}" -lt 200 ] 2>/dev/null; then
            return 0
        fi
        mv "$work/after.png" "$work/before.png"
    done
    echo "screenshots: window $1 kept changing for a minute" >&2
    return 1
}

# Prints the active window once it is none of the windows given.
active_window_except() {
    local window known _
    for _ in $(seq 100); do
        window=$(xdotool getactivewindow 2>/dev/null || true)
        known=0
        for excluded in "$@"; do [ "$window" = "$excluded" ] && known=1; done
        if [ -n "$window" ] && [ "$known" = 0 ]; then
            echo "$window"
            return 0
        fi
        sleep 0.2
    done
    echo "screenshots: no file chooser came up" >&2
    return 1
}

# Answers the file chooser that has come up (modal, so it holds the focus once shown): the
# folder, then the files' names (several quoted), each with Enter.
answer_chooser() {
    local chooser
    chooser=$(active_window_except "${shown[@]}")
    sleep 1
    xdotool type --delay 20 "$1"
    xdotool key Return
    sleep 1
    xdotool type --delay 20 "$2"
    xdotool key Return
    wait_gone "$chooser"
}

# One language and scale: starts the dialog, opens each window by its keys and takes it.
take() {
    local language=$1 scale=$2 dialog recording passes
    export QT_SCALE_FACTOR=$scale
    if [ "$language" = ja ]; then
        export LANG=ja_JP.UTF-8 LANGUAGE=ja
    else
        export LANG=C.UTF-8 LANGUAGE=
    fi
    "$veskar" >"$work/veskar-$language-${scale}x.log" 2>&1 &
    program=$!
    pids+=("$program")
    dialog=$(window_except)
    shown=("$dialog")

    # Ctrl+O shows the Recording window, then asks for the recording.
    xdotool windowactivate --sync "$dialog" key ctrl+o
    window_except "${shown[@]}" >/dev/null
    answer_chooser "$work/recording/" "$recording_name"
    recording=$(window_except "${shown[@]}")
    shown+=("$recording")
    wait_until_still "$recording"
    timeout 30 import -window "$recording" "$shots/recording-$language-${scale}x.png"

    # Ctrl+P shows the pass view; its Ctrl+O opens logs.
    xdotool windowactivate --sync "$dialog" key ctrl+p
    passes=$(window_except "${shown[@]}")
    shown+=("$passes")
    xdotool windowactivate --sync "$passes" key ctrl+o
    answer_chooser "$work/logs/" '"2026-03-13.log" "2026-03-14.log"'
    wait_until_still "$passes"
    timeout 30 import -window "$passes" "$shots/pass-view-$language-${scale}x.png"

    kill "$program"
    wait "$program" 2>/dev/null || true
    echo "screenshots: $language at ${scale}x taken"
}

mkdir -p "$work/recording" "$work/logs" "$work/home"
chmod 700 "$work/home"
make_recording
make_log

# A display of its own from :95 on, away from the ones a desktop uses.
number=95
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done
Xvfb ":$number" -screen 0 3600x2200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$number" ] && break
    sleep 0.2
done
if [ ! -e "/tmp/.X11-unix/X$number" ]; then
    echo "screenshots: Xvfb did not start on :$number:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=:$number HOME=$work/home XDG_RUNTIME_DIR=$work/home XDG_CONFIG_HOME=$work/home/config
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 2
xdotool mousemove 0 0

for language in en ja; do
    for scale in 1 2; do
        take "$language" "$scale"
    done
done
echo "screenshots: in $shots"
