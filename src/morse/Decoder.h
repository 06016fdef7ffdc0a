// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <complex>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "morse/HeardFrame.h"

namespace morse {

// The sample rates a recording may have: below, no tone of the beacon fits; above, no
// receiver records, and the decoder's buffers would grow with the rate for nothing.
constexpr double lowestSampleRate = 1000;
constexpr double highestSampleRate = 768000;

class FrontEnd;
class FrameFinder;
struct TrackChunk;

// Decodes beacon frames from audio samples pushed in blocks of any size, on every keyed tone
// of the band: each track found by the front end that keys gets its own frame finder, and
// its frames carry its track. A steady carrier is tracked (and shown) but searched for
// nothing. Memory stays flat however long the recording: only the last few minutes of each
// live track's envelope are kept, and tracks end.
class Decoder {
  public:
    using FrameSink = std::function<void(const HeardFrame&)>;
    using ToneSink = std::function<void(const TonePoint&)>;
    // sampleRate must lie from lowestSampleRate to highestSampleRate and the layout must be
    // usable (std::invalid_argument otherwise). frames hears the decided frames of the layout,
    // notFrames the stretches that looked like a frame but were not decided as one
    // (HeardFrame::decided false, with their margin).
    Decoder(double sampleRate, FrameLayout layout, FrameSink frames, ToneSink tone = {},
            FrameSink notFrames = {});
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    void push(const float* samples, std::size_t count);
    // Decodes what is still pending; call once, after the last push.
    void finish();
    // The stretches taken as missing audio so far.
    const std::vector<MissingAudio>& missing() const;

  private:
    // One track's decoding. Until its track keys, the last seconds of its envelope wait
    // here, so a frame that began before the keying was recognised is still found.
    struct Track {
        std::unique_ptr<FrameFinder> finder;
        std::int64_t firstStep = 0;  // the absolute step of the finder's step 0
        std::deque<std::complex<float>> steps;
        std::deque<std::uint8_t> missing;
        std::deque<TonePoint> tone;
        std::deque<float> power;      // each step's power lately, for the frames' SNR
        std::int64_t firstPower = 0;  // the absolute step of power.front()
    };

    void forward();
    void feed(Track& track, TrackChunk& chunk) const;
    void startFinding(int id, Track& track);
    void report(HeardFrame frame, int id);
    void release(bool all);
    double snrDb(const HeardFrame& frame, const Track& track) const;

    std::unique_ptr<FrontEnd> frontEnd_;
    std::map<int, Track> tracks_;
    // Frames wait a while before they go out: a strong tone leaks into the envelope of a
    // track beside it, and the same frame heard there as well is the weaker copy.
    struct Held {
        HeardFrame frame;
        double reported = 0;  // mixedSeconds() when it was found
    };
    std::vector<Held> held_;
    std::deque<HeardFrame> sent_;  // the latest frames gone out
    FrameLayout layout_;
    FrameSink frames_;
    FrameSink notFrames_;
    ToneSink tone_;
    double stepRate_ = 0;
};

// A file that could not be read as audio, and why.
class AudioError : public std::runtime_error {
  public:
    AudioError(std::string file, std::string reason);
    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string file_;
    std::string reason_;
};

struct DecodeOptions {
    FrameLayout layout;  // the frames to find; decodeFile needs a usable one
    // The part of the file read so far, 0 to 1; or -1, once, when its length is unknown (a
    // pipe).
    std::function<void(double)> progress;
    const std::atomic<bool>* cancel = nullptr;
    Decoder::FrameSink frame;     // each frame as soon as it is decided
    Decoder::FrameSink notFrame;  // each stretch that looked like a frame but is not one
    Decoder::ToneSink tone;       // the tracked tone, about 30 points a second
    // The first channel's samples as they are read, with the file's sample rate, for a view
    // that draws them (a waterfall).
    std::function<void(const float*, std::size_t, double)> samples;
};

struct DecodeResult {
    std::vector<HeardFrame> frames;
    double seconds = 0;  // of audio read
    double sampleRate = 0;
    bool cancelled = false;
    // Set when only part of the file could be read (it is truncated or damaged); the frames
    // are those of the part read.
    std::string problem;
    // The stretches without usable audio (not numbers, far beyond full scale, a burst of
    // noise, a dropout), which the decoder took as missing: no character heard across one is
    // certain.
    std::vector<MissingAudio> missing;
};

// Replaces each sample that is no sound (not a number, or beyond any scale a recording is
// written at) by silence, for whatever shows or plays the samples.
void silenceUnusable(float* samples, std::size_t count);

// A stretch of missing audio in words: "from 12.0 s to 13.0 s: clipped audio (...)", or
// "at 12.0 s: ..." for a short one.
std::string describe(const MissingAudio& stretch);

// Decodes a recording (WAV, FLAC, Ogg Vorbis and whatever else libsndfile reads; the first
// channel), a file or a pipe. Throws AudioError when the file cannot be opened as audio or
// its sample rate is outside lowestSampleRate to highestSampleRate; std::invalid_argument when
// options.layout is not usable.
DecodeResult decodeFile(const std::string& path, const DecodeOptions& options = {});

}  // namespace morse
