// SPDX-License-Identifier: MIT
#include "morse/Decoder.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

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

namespace morse {

namespace {

bool usableRate(double rate) {
    return rate >= lowestSampleRate && rate <= highestSampleRate;
}

}  // namespace

Decoder::Decoder(double sampleRate, FrameLayout layout, FrameSink frames, ToneSink tone,
                 FrameSink notFrames)
    : tone_(std::move(tone)) {
    if (!usableRate(sampleRate)) {
        throw std::invalid_argument("sample rate outside 1 kHz to 768 kHz");
    }
    if (!layout.usable()) {
        throw std::invalid_argument(
            "a frame layout without a word of the Morse alphabet or "
            "without fields of one to eight digits");
    }
    frontEnd_ = std::make_unique<FrontEnd>(sampleRate);
    finder_ = std::make_unique<FrameFinder>(
        frontEnd_->basebandRate(), std::move(layout),
        [frames = std::move(frames), notFrames = std::move(notFrames)](const HeardFrame& frame) {
            const FrameSink& sink = frame.decided ? frames : notFrames;
            if (sink) {
                sink(frame);
            }
        });
}

Decoder::~Decoder() = default;

void Decoder::push(const float* samples, std::size_t count) {
    frontEnd_->push(samples, count);
    forward();
}

void Decoder::finish() {
    frontEnd_->finish();
    forward();
    finder_->finish();
}

void Decoder::forward() {
    const std::vector<TonePoint> tone = frontEnd_->takeTone();
    if (tone_) {
        for (const TonePoint& point : tone) {
            tone_(point);
        }
    }
    finder_->push(frontEnd_->takeBaseband(), frontEnd_->takeMissing(), tone);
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

// What is wrong with the file as read, or nothing.
std::string problemOf(const SoundFile& file, const DecodeResult& result, sf_count_t read) {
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
        return "truncated: it ends after " + seconds(result.seconds) + " of the " +
               seconds(static_cast<double>(file.info.frames) / file.info.samplerate) +
               " its header gives";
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
    const sf_count_t readable =
        file.damage ? file.damage->samplesGood : std::numeric_limits<sf_count_t>::max();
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
    return result;
}

}  // namespace morse
