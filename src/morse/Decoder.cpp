// SPDX-License-Identifier: MIT
#include "morse/Decoder.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "morse/FrameFinder.h"
#include "morse/FrontEnd.h"
#include "morse/OggPages.h"
#include "morse/SnrEstimate.h"

namespace morse {

namespace {

bool usableRate(double rate) {
    return rate >= lowestSampleRate && rate <= highestSampleRate;
}

// How long a track that does not key (yet) keeps its envelope for a finder: long enough to
// hold the start of a frame while the keying is recognised.
constexpr double waitingSeconds = 12;
// How long each track's step powers are kept for the SNR of a frame found in them: a frame
// is reported at most a few minutes after it ended.
constexpr double powerSeconds = 240;
// How long a frame waits for a copy on another track: all tracks' envelopes grow together,
// and their finders look at the same moments, so a copy is found at the same look or, a
// little weaker, at the next.
constexpr double holdSeconds = 0.25;
constexpr std::size_t sentKept = 16;

// Whether two frames of different tracks are one transmission heard twice: they cover
// mostly the same time at the same speed, and either start or end together (a leaked copy
// keeps the original's timing, however it is read) or say mostly the same. Another
// station's keying read as a frame matches neither.
bool sameFrame(const HeardFrame& a, const HeardFrame& b) {
    const double common = std::min(a.end, b.end) - std::max(a.start, b.start);
    if (a.track == b.track || common <= 0.5 * std::min(a.end - a.start, b.end - b.start) ||
        std::abs(a.wpm - b.wpm) > 0.05 * std::max(a.wpm, b.wpm)) {
        return false;
    }
    constexpr double together = 0.15;  // seconds
    if (std::abs(a.start - b.start) < together || std::abs(a.end - b.end) < together) {
        return true;
    }
    int both = 0;
    int agree = 0;
    for (std::size_t f = 0; f < std::min(a.fields.size(), b.fields.size()); ++f) {
        if (a.fields[f].heard() && b.fields[f].heard()) {
            ++both;
            agree += a.fields[f].text == b.fields[f].text ? 1 : 0;
        }
    }
    return both > 0 && 2 * agree >= both;
}

}  // namespace

Decoder::Decoder(double sampleRate, FrameLayout layout, FrameSink frames, ToneSink tone,
                 FrameSink notFrames)
    : layout_(std::move(layout)),
      frames_(std::move(frames)),
      notFrames_(std::move(notFrames)),
      tone_(std::move(tone)) {
    if (!usableRate(sampleRate)) {
        throw std::invalid_argument("sample rate outside 1 kHz to 768 kHz");
    }
    if (!layout_.usable()) {
        throw std::invalid_argument(
            "a frame layout without a word of the Morse alphabet or "
            "without fields of one to eight digits");
    }
    frontEnd_ = std::make_unique<FrontEnd>(sampleRate);
    stepRate_ = frontEnd_->basebandRate();
}

Decoder::~Decoder() = default;

void Decoder::push(const float* samples, std::size_t count) {
    frontEnd_->push(samples, count);
    forward();
}

void Decoder::finish() {
    frontEnd_->finish();
    forward();
    for (auto& [id, track] : tracks_) {
        if (track.finder) {
            track.finder->finish();
        }
    }
    tracks_.clear();
    release(true);
}

void Decoder::forward() {
    for (TrackChunk& chunk : frontEnd_->takeTracks()) {
        if (tone_) {
            for (const TonePoint& point : chunk.tone) {
                tone_(point);
            }
        }
        auto [at, born] = tracks_.try_emplace(chunk.track);
        Track& track = at->second;
        if (born) {
            track.firstStep = chunk.firstStep;
            track.firstPower = chunk.firstStep;
        }
        if (chunk.keyed && !track.finder) {
            startFinding(chunk.track, track);
        }
        feed(track, chunk);
        if (chunk.ended) {
            if (track.finder) {
                track.finder->finish();
            }
            tracks_.erase(at);
        }
    }
    release(false);
}

// A finder counts steps from its first: the track's times are shifted by its start, there
// and back.
void Decoder::startFinding(int id, Track& track) {
    track.finder = std::make_unique<FrameFinder>(
        stepRate_, layout_, [this, id](const HeardFrame& frame) { report(frame, id); },
        track.firstStep);
    const double shift = static_cast<double>(track.firstStep) / stepRate_;
    std::vector<TonePoint> tone(track.tone.begin(), track.tone.end());
    for (TonePoint& point : tone) {
        point.seconds -= shift;
    }
    track.finder->push({track.steps.begin(), track.steps.end()},
                       {track.missing.begin(), track.missing.end()}, tone);
    track.steps.clear();
    track.missing.clear();
    track.tone.clear();
}

void Decoder::feed(Track& track, TrackChunk& chunk) const {
    for (const std::complex<float>& step : chunk.steps) {
        track.power.push_back(std::norm(step));
    }
    const auto keptSteps = static_cast<std::size_t>(powerSeconds * stepRate_);
    while (track.power.size() > keptSteps) {
        track.power.pop_front();
        ++track.firstPower;
    }
    if (track.finder) {
        const double shift = static_cast<double>(track.firstStep) / stepRate_;
        for (TonePoint& point : chunk.tone) {
            point.seconds -= shift;
        }
        track.finder->push(chunk.steps, chunk.missing, chunk.tone);
        return;
    }
    // Not keyed (yet): only the latest seconds are kept, and the finder's step 0 moves on.
    track.steps.insert(track.steps.end(), chunk.steps.begin(), chunk.steps.end());
    track.missing.insert(track.missing.end(), chunk.missing.begin(), chunk.missing.end());
    track.tone.insert(track.tone.end(), chunk.tone.begin(), chunk.tone.end());
    const auto keep = static_cast<std::size_t>(waitingSeconds * stepRate_);
    while (track.steps.size() > keep) {
        track.steps.pop_front();
        track.missing.pop_front();
        ++track.firstStep;
    }
    const double from = static_cast<double>(track.firstStep) / stepRate_;
    while (!track.tone.empty() && track.tone.front().seconds < from) {
        track.tone.pop_front();
    }
}

// From the track's step powers over the frame; the finder's own figure where they are gone.
double Decoder::snrDb(const HeardFrame& frame, const Track& track) const {
    const auto from = std::max<std::int64_t>(
        track.firstPower, static_cast<std::int64_t>(std::floor(frame.start * stepRate_)));
    const auto to =
        std::min<std::int64_t>(track.firstPower + static_cast<std::int64_t>(track.power.size()),
                               static_cast<std::int64_t>(std::ceil(frame.end * stepRate_)));
    if (to <= from || frame.wpm <= 0) {
        return frame.snrDb;
    }
    const std::vector<float> power(track.power.begin() + (from - track.firstPower),
                                   track.power.begin() + (to - track.firstPower));
    return keyedSnrDb(power, 1.2 / frame.wpm * stepRate_, stepRate_, frontEnd_->stepNoiseGain())
        .value_or(frame.snrDb);
}

void Decoder::report(HeardFrame frame, int id) {
    const auto at = tracks_.find(id);
    if (at == tracks_.end()) {
        return;
    }
    const Track& track = at->second;
    const double shift = static_cast<double>(track.firstStep) / stepRate_;
    frame.start += shift;
    frame.end += shift;
    frame.origin += shift;
    frame.track = id;
    frame.snrDb = snrDb(frame, track);
    if (!frame.decided) {
        if (notFrames_) {
            notFrames_(frame);
        }
        return;
    }
    for (const HeardFrame& sent : sent_) {
        if (sameFrame(sent, frame)) {
            return;
        }
    }
    for (Held& held : held_) {
        if (sameFrame(held.frame, frame)) {
            if (held.frame.snrDb < frame.snrDb) {
                held.frame = frame;
            }
            return;
        }
    }
    held_.push_back({frame, frontEnd_->mixedSeconds()});
}

void Decoder::release(bool all) {
    const double now = frontEnd_->mixedSeconds();
    for (auto it = held_.begin(); it != held_.end();) {
        if (!all && now - it->reported < holdSeconds) {
            ++it;
            continue;
        }
        frames_(it->frame);
        sent_.push_back(it->frame);
        if (sent_.size() > sentKept) {
            sent_.pop_front();
        }
        it = held_.erase(it);
    }
}

const std::vector<MissingAudio>& Decoder::missing() const {
    return frontEnd_->missingStretches();
}

AudioError::AudioError(std::string file, std::string reason)
    : std::runtime_error(file + ": " + reason),
      file_(std::move(file)),
      reason_(std::move(reason)) {}

namespace {

struct SoundFile {
    // Ours to close: libsndfile closes a descriptor it was given on some failures and not on
    // others, so it is told never to.
    int descriptor = -1;
    SNDFILE* handle = nullptr;
    SF_INFO info{};
    bool headerPromisesMore = false;
    bool lengthKnown = false;  // a pipe's is not, nor an Ogg's whose end is damaged
    std::optional<OggDamage> damage;
    SoundFile() = default;
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;
    ~SoundFile() {
        if (handle != nullptr) {
            sf_close(handle);
        }
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
};

// libsndfile's reasons start with a capital and end with a full stop; ours do not.
std::string plainReason(std::string reason) {
    while (!reason.empty() &&
           (reason.back() == '.' || reason.back() == '\n' || reason.back() == ' ')) {
        reason.pop_back();
    }
    if (!reason.empty() && reason.front() >= 'A' && reason.front() <= 'Z' &&
        !(reason.size() > 1 && reason[1] >= 'A' && reason[1] <= 'Z')) {
        reason.front() = static_cast<char>(reason.front() - 'A' + 'a');
    }
    return reason;
}

std::string seconds(double value) {
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << value << " s";
    return text.str();
}

// An Ogg Vorbis file is checked page by page before it is decoded; a pipe cannot be read
// twice, so it is not.
void checkOggPages(const std::string& path, SoundFile& file) {
    const int format = file.info.format;
    if ((format & SF_FORMAT_TYPEMASK) != SF_FORMAT_OGG ||
        (format & SF_FORMAT_SUBMASK) != SF_FORMAT_VORBIS || file.info.seekable == 0) {
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (in) {
        file.damage = findOggDamage(in);
    }
}

void open(const std::string& path, SoundFile& file) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw AudioError(path, std::strerror(EISDIR));
    }
    // Opened once, so that a pipe is read by libsndfile alone.
    file.descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.descriptor < 0) {
        throw AudioError(path, std::strerror(errno));
    }
    file.handle = sf_open_fd(file.descriptor, SFM_READ, &file.info, SF_FALSE);
    if (file.handle == nullptr) {
        const std::string reason = sf_strerror(nullptr);
        throw AudioError(path,
                         reason.find("Format not recognised") != std::string::npos
                             ? "not an audio file libsndfile can read (WAV, FLAC, Ogg Vorbis...)"
                             : plainReason(reason));
    }
    // Refused before anything is made for it: the decoder's buffers grow with the rate.
    if (!usableRate(file.info.samplerate)) {
        throw AudioError(path, "its header gives a sample rate of " +
                                   std::to_string(file.info.samplerate) +
                                   " Hz, outside 1 kHz to 768 kHz");
    }
    if (file.info.channels < 1) {
        throw AudioError(path, "its header gives no channel");
    }
    // libsndfile reads a WAV file cut short as if whole; its log tells.
    std::array<char, 2048> log{};
    sf_command(file.handle, SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()));
    file.headerPromisesMore =
        std::string_view(log.data()).find("(should be") != std::string_view::npos;
    // A pipe's length is unknown, and libsndfile says so with its largest count.
    file.lengthKnown = file.info.seekable != 0 && file.info.frames > 0 &&
                       file.info.frames < std::numeric_limits<sf_count_t>::max();
    checkOggPages(path, file);
}

// The longest recording whose length a header is believed for: far more than a pass lasts.
// A damaged Ogg's last granule position (garbage, or -1 read as a count) gives lengths of
// millions of years, which are no length at all.
constexpr double longestBelievedSeconds = 86400;

// "it ends after 43.2 s; the file is cut short or damaged", or with the length the header
// gives when that is one to believe.
std::string endedEarly(const SoundFile& file, const DecodeResult& result) {
    const double promised =
        static_cast<double>(file.info.frames) / static_cast<double>(file.info.samplerate);
    if (!file.lengthKnown || promised <= result.seconds || promised > longestBelievedSeconds) {
        return "it ends after " + seconds(result.seconds) + "; the file is cut short or damaged";
    }
    return "truncated: it ends after " + seconds(result.seconds) + " of the " + seconds(promised) +
           " its header gives";
}

// What is wrong with the file as read, or nothing.
std::string problemOf(const SoundFile& file, const DecodeResult& result, sf_count_t read) {
    if (file.damage && file.damage->cutAtPageEnd) {
        return result.cancelled ? std::string() : endedEarly(file, result);
    }
    if (file.damage) {
        return "damaged at " +
               seconds(static_cast<double>(file.damage->samplesGood) / file.info.samplerate) +
               " (byte " + std::to_string(file.damage->byte) + ": " + file.damage->reason +
               "); the rest is not decoded, so that no later frame comes out at a wrong time";
    }
    if (sf_error(file.handle) != SF_ERR_NO_ERROR) {
        return "damaged after " + seconds(result.seconds) + ": " +
               plainReason(sf_strerror(file.handle));
    }
    if (file.headerPromisesMore) {
        return "truncated: it ends after " + seconds(result.seconds) +
               ", before the end its header gives";
    }
    if (!result.cancelled && file.lengthKnown && read < file.info.frames) {
        return endedEarly(file, result);
    }
    return {};
}

}  // namespace

void silenceUnusable(float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!(std::abs(samples[i]) <= beyondAnyScale)) {  // NaN fails every comparison
            samples[i] = 0;
        }
    }
}

std::string describe(const MissingAudio& stretch) {
    // A stretch within a tenth of a second is a place: "at 11.5 s", not "from 11.5 s to
    // 11.5 s".
    const std::string where = stretch.to - stretch.from < 0.1
                                  ? "at " + seconds(stretch.from)
                                  : "from " + seconds(stretch.from) + " to " + seconds(stretch.to);
    return where + ": " + describe(stretch.reason);
}

DecodeResult decodeFile(const std::string& path, const DecodeOptions& options) {
    SoundFile file;
    open(path, file);
    DecodeResult result;
    result.sampleRate = file.info.samplerate;
    Decoder decoder(
        file.info.samplerate, options.layout,
        [&](const HeardFrame& frame) {
            result.frames.push_back(frame);
            if (options.frame) {
                options.frame(frame);
            }
        },
        options.tone, options.notFrame);

    constexpr sf_count_t blockFrames = 8192;
    const auto channels = static_cast<std::size_t>(file.info.channels);
    std::vector<float> block(static_cast<std::size_t>(blockFrames) * channels);
    std::vector<float> first(static_cast<std::size_t>(blockFrames));
    // Past the damage of an Ogg file, libsndfile goes on with whatever page it finds next.
    const sf_count_t readable = file.damage && !file.damage->cutAtPageEnd
                                    ? file.damage->samplesGood
                                    : std::numeric_limits<sf_count_t>::max();
    sf_count_t read = 0;
    if (options.progress && !file.lengthKnown) {
        options.progress(-1);
    }
    while (read < readable) {
        if (options.cancel != nullptr && options.cancel->load()) {
            result.cancelled = true;
            break;
        }
        const sf_count_t got =
            std::min(sf_readf_float(file.handle, block.data(), blockFrames), readable - read);
        if (got <= 0) {
            break;
        }
        for (sf_count_t i = 0; i < got; ++i) {
            first[static_cast<std::size_t>(i)] = block[static_cast<std::size_t>(i) * channels];
        }
        decoder.push(first.data(), static_cast<std::size_t>(got));
        if (options.samples) {
            silenceUnusable(first.data(), static_cast<std::size_t>(got));
            options.samples(first.data(), static_cast<std::size_t>(got), file.info.samplerate);
        }
        read += got;
        if (options.progress && file.lengthKnown) {
            options.progress(
                std::min(1.0, static_cast<double>(read) / static_cast<double>(file.info.frames)));
        }
    }
    result.seconds = static_cast<double>(read) / file.info.samplerate;
    result.problem = problemOf(file, result, read);
    if (!result.cancelled) {
        decoder.finish();
    }
    result.missing = decoder.missing();
    // Tracks report their frames as each is found; the list is in the recording's order.
    std::stable_sort(result.frames.begin(), result.frames.end(),
                     [](const HeardFrame& a, const HeardFrame& b) { return a.start < b.start; });
    return result;
}

}  // namespace morse
