# Sourced by the run and test commands: installs the Debian packages they need.
# As root it installs what is missing; otherwise it prints the exact command and stops.

# Building and running the program: the toolchain, Qt 6 Widgets, Svg, Charts (the pass view)
# and Network, libcurl for veskar-decode --send, and the Japanese font that stands in for the
# dialog font; scdoc makes the manual pages; Qt's translation tools (lupdate, lrelease and
# their CMake functions) and Qt's own translations.
build_packages=(cmake g++ make qt6-base-dev qt6-svg-dev qt6-charts-dev libcurl4-openssl-dev
                qt6-tools-dev qt6-l10n-tools qt6-translations-l10n fonts-ipafont-gothic scdoc)
# veskar-cw: audio files through libsndfile, FFTs through KissFFT, both found by pkg-config.
build_packages+=(pkg-config libsndfile1-dev libkissfft-dev)
# veskar-satnogs reads the network's JSON answers with nlohmann-json.
build_packages+=(nlohmann-json3-dev)
# The Recording window plays a frame's stretch of a recording through Qt Multimedia.
build_packages+=(qt6-multimedia-dev)
# veskar-cw --device captures through PulseAudio's client library (PipeWire serves it too).
build_packages+=(libpulse-dev)
# lld, the faster linker, which the build uses where it is installed.
build_packages+=(lld)
# Building and running the tests and benchmarks, and checking the package.
# clang and its runtimes build the sanitized tests and the fuzz targets; lintian checks the
# package; Qt's private headers let the accessibility test switch accessibility on as a
# screen reader would.
test_packages=(libgtest-dev libbenchmark-dev desktop-file-utils appstream dpkg-dev file clang
               libclang-rt-14-dev lintian qt6-base-private-dev)
# Ninja, which the test command builds with; scripts/lint.sh, which it runs.
test_packages+=(ninja-build clang-format clang-tidy cppcheck)
# The capture test starts a PulseAudio server of its own with a null sink, plays into it
# with paplay and lists its streams with pactl.
test_packages+=(pulseaudio pulseaudio-utils)
# The Morse decoder's tests and morse_bench on keying the project did not make: ebook2cw keys
# frames and other texts (MP3/Ogg), cw (unixcw) and the morse trainer key them to a sound
# card, which ALSA's file plugin turns into a file (no sound card needed), cw brings cwgen's
# random groups and morse its QSO generator, multimon-ng is the generic decoder beside ours,
# sox resamples and filters for it, lame and vorbis-tools code recordings as MP3 and Vorbis.
bench_packages=(ebook2cw cw morse multimon-ng sox lame vorbis-tools)
# The screen-reader run of scripts/orca_pass.sh, not part of the test command.
orca_packages=(orca at-spi2-core dbus-x11 xvfb xdotool openbox)
# scripts/screenshots.sh: its own X server driven by keys, ImageMagick's import and compare,
# a recording keyed by ebook2cw and given noise by sox, the Japanese font.
screenshot_packages=(xvfb xdotool openbox imagemagick ebook2cw sox fonts-ipafont-gothic)

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update
        apt-get install -y "${missing[@]}"
    else
        echo "Veskar needs these Debian packages, which are not installed: ${missing[*]}" >&2
        echo "Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}
