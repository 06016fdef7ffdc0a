// SPDX-License-Identifier: MIT
// Sending through the outbox: N frames queued and posted to a server on 127.0.0.1 that
// answers at once, as veskar-decode --send does. Prints the time of queueing and of sending;
// the file work of a run must grow in proportion to N, not faster.
// Usage: outbox_bench [FRAMES...]   (10000 when none is given)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/LocalHttpServer.h"
#include "share/Outbox.h"
#include "share/Transport.h"

namespace {

// Measures the outbox for each requested count of frames: it builds that many forms, queues them
// into a fresh outbox file in a temporary folder named after the process, then delivers them to a
// local HTTP server and prints both times. Each call to measure makes its own server, transport
// and outbox, so different counts share only the folder name. main runs the counts in order, 10000
// when none is given, and exits 2 if any count fails.
std::vector<share::SidsForm> formsOf(int count) {
    std::vector<share::SidsForm> forms;
    for (int i = 0; i < count; ++i) {
        // The fractional second carries the index, so each form's timestamp is distinct; i = 12
        // gives "2010-01-02T03:04:05.12Z".
        const std::string timestamp = "2010-01-02T03:04:05." + std::to_string(i) + "Z";
        const std::string frame = "VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80";
        forms.push_back({{{"noradID", "99999"},
                          {"source", "JA1ABC"},
                          {"timestamp", timestamp},
                          {"frame", frame},
                          {"locator", "longLat"},
                          {"longitude", "139.7E"},
                          {"latitude", "35.6N"}},
                         frame,
                         timestamp});
    }
    return forms;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int measure(int frames) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("veskar-outbox-bench-" + std::to_string(::getpid()));
    // Starts from an empty folder, so queueing never adds to frames already there.
    std::filesystem::remove_all(dir);
    LocalHttpServer server;
    const std::unique_ptr<share::Transport> transport = share::makeHttpTransport(30);
    if (!transport) {
        std::fprintf(stderr, "outbox_bench: this build has no HTTP transport\n");
        return 2;
    }
    share::Outbox outbox((dir / "outbox.txt").string());
    const std::time_t now = 1262401445;
    const std::vector<std::string> urls{server.url()};

    // The clock starts before formsOf runs, so the queueing time includes building the forms.
    auto start = std::chrono::steady_clock::now();
    if (!outbox.queue(formsOf(frames), urls, now)) {
        std::fprintf(stderr, "outbox_bench: %s\n", outbox.error().c_str());
        return 2;
    }
    const double queued = secondsSince(start);

    start = std::chrono::steady_clock::now();
    long sent = 0;
    // The run's clock returns the same time the frames were queued at.
    const share::DeliveryRun run{[now] { return now; }, 70, urls};
    const bool delivered =
        share::deliverDue(outbox, *transport, run, [&sent](const share::Attempt&) { ++sent; });
    const double sending = secondsSince(start);
    if (!delivered) {
        std::fprintf(stderr, "outbox_bench: %s\n", outbox.error().c_str());
        return 2;
    }
    std::printf(
        "%6d frames: queued in %7.3f s, %6ld posted in %8.3f s (%.3f ms a frame), %zu "
        "requests\n",
        frames, queued, sent, sending, 1000 * sending / frames, server.requests().size());
    std::filesystem::remove_all(dir);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        // std::stoi throws on an argument that is not a number, which ends the program.
        counts.push_back(std::stoi(argv[i]));
    }
    if (counts.empty()) {
        counts.push_back(10000);
    }
    // any_of stops at the first count that fails, so later counts are not measured.
    const bool failed =
        std::any_of(counts.begin(), counts.end(), [](int frames) { return measure(frames) != 0; });
    return failed ? 2 : 0;
}
