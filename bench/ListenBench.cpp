// SPDX-License-Identifier: MIT
// Listening to hours of noise through a pipe, as rtl_fm gives a receiver left on: the memory
// in use every half hour of audio (it must stay flat), and the speed, whose inverse is the
// share of one core that listening at 48 kHz takes.
//
//   listen_bench [HOURS]    (6 unless given)
#include <unistd.h>

#include <ctime>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "heard/HeardFrames.h"
#include "listen/Listener.h"

namespace {

constexpr double sampleRate = 48000;

// The memory in use now (VmRSS), in MB.
double residentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr) / 1024;
        }
    }
    return 0;
}

// Gaussian noise at a receiver's level, 16-bit little-endian, into the pipe until done.
void writeNoise(int descriptor, std::int64_t samples) {
    std::mt19937 random(1);
    std::normal_distribution<float> noise(0, 0.1F * 32768);
    std::array<unsigned char, 1 << 16> block{};
    for (std::int64_t written = 0; written < samples;) {
        const std::size_t count = std::min<std::int64_t>(block.size() / 2, samples - written);
        for (std::size_t i = 0; i < count; ++i) {
            const auto value = static_cast<std::int16_t>(
                std::lround(std::clamp(noise(random), -32768.0F, 32767.0F)));
            const auto bits = static_cast<std::uint16_t>(value);
            block[2 * i] = static_cast<unsigned char>(bits & 0xFFU);
            block[2 * i + 1] = static_cast<unsigned char>(bits >> 8U);
        }
        for (std::size_t at = 0; at < 2 * count;) {
            const ssize_t wrote = ::write(descriptor, block.data() + at, 2 * count - at);
            if (wrote <= 0) {
                return;
            }
            at += static_cast<std::size_t>(wrote);
        }
        written += static_cast<std::int64_t>(count);
    }
}

// The CPU time of the calling thread, the listener's (the noise is made on another).
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char* argv[]) {
    const double hours = argc > 1 ? std::strtod(argv[1], nullptr) : 6;
    const auto samples = static_cast<std::int64_t>(hours * 3600 * sampleRate);
    int ends[2];
    if (::pipe(ends) != 0) {
        std::perror("pipe");
        return 1;
    }
    std::thread writer([&] {
        writeNoise(ends[1], samples);
        ::close(ends[1]);
    });
    const std::unique_ptr<listening::Source> source =
        listening::openRaw(ends[0], sampleRate, "standard input");
    listening::ListenOptions options;
    options.layout = heard::beaconLayout();
    long frames = 0;
    options.frame = [&](const morse::HeardFrame&) { ++frames; };
    // The level comes ten times a second of audio: the memory is read every half hour of it.
    long tenths = 0;
    double firstMb = 0;
    double highestMb = 0;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuSeconds();
    options.level = [&](float) {
        if (++tenths % 18000 != 0) {
            return;
        }
        const double mb = residentMb();
        const double minutes = static_cast<double>(tenths) / 600;
        firstMb = firstMb == 0 ? mb : firstMb;
        highestMb = std::max(highestMb, mb);
        std::printf(
            "%6.0f min of audio: %6.1f MB in use, %5.0f times real time on the "
            "listener's CPU time\n",
            minutes, mb, minutes * 60 / (threadCpuSeconds() - cpuStart));
        std::fflush(stdout);
    };
    const listening::ListenResult result = listening::listenTo(*source, options);
    writer.join();
    ::close(ends[0]);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = threadCpuSeconds() - cpuStart;
    std::printf(
        "%.1f h of noise at 48 kHz through a pipe in %.0f s (%.0f s of the listener's "
        "CPU): %.0f times real time, so live at 48 kHz it takes %.2f%% of one core; "
        "%ld frames (none expected)\n",
        result.seconds / 3600, seconds, cpu, result.seconds / cpu, 100 * cpu / result.seconds,
        frames);
    std::printf(
        "memory: %.1f MB after the first half hour, %.1f MB at most after it "
        "(growth %.1f MB)%s%s\n",
        firstMb, highestMb, highestMb - firstMb, result.problem.empty() ? "" : "; ",
        result.problem.c_str());
    return 0;
}
