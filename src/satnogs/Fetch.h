// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "morse/RecordingTime.h"
#include "satnogs/Http.h"

namespace satnogs {

// The network answers at most 60 requests an hour for observations to a user without an
// account (its anonymous throttle rate for the observations API); listing keeps below it.
// The audio files are plain downloads from its storage and count for nothing there.
constexpr int listingRequestsAnHour = 60;

// The listing requests of the last hour, so that the next waits when there were as many as
// the network allows. Kept in a file when given one, so that runs one after another keep to
// the rate together.
class ListingPace {
  public:
    using Clock = std::chrono::system_clock;
    explicit ListingPace(std::filesystem::path file = {}, int perHour = listingRequestsAnHour);
    // How long the next request must wait from now (zero when it may go).
    Clock::duration waitBefore(Clock::time_point now);
    void sent(Clock::time_point now);

  private:
    void load();
    void save() const;

    std::filesystem::path file_;
    int perHour_;
    std::deque<Clock::time_point> sent_;
};

struct FetchOptions {
    std::int64_t norad = 0;
    morse::UtcSeconds from = 0;
    morse::UtcSeconds to = 0;
    std::filesystem::path dir;
    std::string network = "https://network.satnogs.org";
    // An observation's audio is a few megabytes; a file beyond this is no recording of a pass.
    std::uint64_t largestAudio = std::uint64_t{512} << 20U;
    bool terminal = false;  // the progress line is redrawn in place on a terminal
    // Where the listing requests of the last hour are kept between runs; none when empty.
    std::filesystem::path paceFile;
    // How the run waits (a test may count instead).
    std::function<void(std::chrono::steady_clock::duration)> sleep;
};

struct FetchSummary {
    int listed = 0;
    int fetched = 0;
    int alreadyHere = 0;
    int withoutAudio = 0;
    int failed = 0;
    bool listingFailed = false;
};

// The folder an observation cache goes in unless given: $XDG_CACHE_HOME/veskar/satnogs/NORAD
// (~/.cache when XDG_CACHE_HOME is unset or not absolute).
std::filesystem::path defaultCacheFolder(std::int64_t norad);
// $XDG_CACHE_HOME/veskar/satnogs/listing-requests: the times of the latest listing requests.
std::filesystem::path defaultPaceFile();

// Lists the observations of the satellite in the window and downloads each one's audio and
// metadata into options.dir; the progress line and every failure in words go to messages.
FetchSummary fetch(const FetchOptions& options, Http& http, std::ostream& messages);

}  // namespace satnogs
