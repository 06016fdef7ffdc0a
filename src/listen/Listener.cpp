// SPDX-License-Identifier: MIT
#include "listen/Listener.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "listen/Recorder.h"

namespace listening {
namespace {

// How long a read waits, so that stop is seen within a tenth of a second.
constexpr int readTimeoutMs = 100;

double wallClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The loudest sample of each tenth of a second, for a level meter.
class LevelMeter {
  public:
    LevelMeter(const std::function<void(float)>& sink, double sampleRate)
        : sink_(sink), span_(std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate / 10))) {}

    void add(const float* samples, std::size_t count) {
        if (!sink_) {
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const float size = std::fabs(samples[i]);
            peak_ = size > peak_ ? std::min(size, 1.0F) : peak_;  // NaN stays out
            if (++seen_ == span_) {
                sink_(peak_);
                peak_ = 0;
                seen_ = 0;
            }
        }
    }

  private:
    const std::function<void(float)>& sink_;
    std::size_t span_;
    std::size_t seen_ = 0;
    float peak_ = 0;
};

// One stretch of audio without a pause of passGapSeconds: its own decoder, whose times are
// moved by the pass's start in the listening, so every time reported is from the listening's
// start on the wall clock, however long the source was away in between.
class Pass {
  public:
    Pass(double sampleRate, const ListenOptions& options, double offset, int firstTrack)
        : offset_(offset),
          firstTrack_(firstTrack),
          decoder_(sampleRate, options.layout, moved(options.frame), movedTone(options.tone),
                   moved(options.notFrame)) {}

    void push(const float* samples, std::size_t count) { decoder_.push(samples, count); }

    // Decides the last frames; the stretches missing, in the listening's times.
    std::vector<morse::MissingAudio> finish() {
        decoder_.finish();
        std::vector<morse::MissingAudio> missing = decoder_.missing();
        for (morse::MissingAudio& stretch : missing) {
            stretch.from += offset_;
            stretch.to += offset_;
        }
        return missing;
    }
    int lastTrack() const { return lastTrack_; }

  private:
    morse::Decoder::FrameSink moved(const morse::Decoder::FrameSink& sink) {
        if (!sink) {
            return {};
        }
        return [this, &sink](const morse::HeardFrame& heard) {
            morse::HeardFrame frame = heard;
            frame.start += offset_;
            frame.end += offset_;
            frame.track += firstTrack_;
            lastTrack_ = std::max(lastTrack_, frame.track);
            sink(frame);
        };
    }
    morse::Decoder::ToneSink movedTone(const morse::Decoder::ToneSink& sink) {
        return [this, &sink](const morse::TonePoint& heard) {
            morse::TonePoint point = heard;
            point.seconds += offset_;
            point.track += firstTrack_;
            lastTrack_ = std::max(lastTrack_, point.track);
            if (sink) {
                sink(point);
            }
        };
    }

    double offset_;
    int firstTrack_;
    int lastTrack_ = 0;
    morse::Decoder decoder_;
};

// One listening: reads the source until it ends, fails or is stopped, and hands each block
// to the pass, the recording, the level meter and the caller.
class Listening {
  public:
    Listening(Source& source, const ListenOptions& options)
        : source_(source),
          options_(options),
          rate_(source.sampleRate()),
          recorder_(options.recordFile, options.recordDirectory, rate_, options.longestFileSeconds),
          meter_(options.level, rate_) {}

    ListenResult run() {
        try {
            while (options_.stop == nullptr || !options_.stop->load()) {
                if (!readOnce()) {
                    break;
                }
            }
        } catch (const SourceError& error) {
            result_.problem = error.what();
        }
        endPass();
        result_.recordings = recorder_.close();
        if (result_.problem.empty()) {
            result_.problem = recorder_.problem();
        }
        result_.seconds = static_cast<double>(heard_) / rate_;
        return result_;
    }

  private:
    static double steadyClock() {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }

    // False once the source has ended.
    bool readOnce() {
        block_.clear();
        const bool more = source_.read(block_, readTimeoutMs);
        if (const std::string notice = source_.takeNotice(); !notice.empty() && options_.notice) {
            options_.notice(notice);
        }
        if (!block_.empty()) {
            take();
        } else if (pass_ && steadyClock() - lastHeard_ >= options_.passGapSeconds) {
            endPass();
        }
        return more;
    }

    void take() {
        const double wall = wallClock();
        // The block's first sample was heard as long before now as the block lasts.
        const double blockStart = wall - static_cast<double>(block_.size()) / rate_;
        if (heard_ == 0) {
            wallStart_ = blockStart;
            result_.start = static_cast<morse::UtcSeconds>(std::llround(wallStart_));
            if (options_.started) {
                options_.started(result_.start);
            }
        }
        const bool silent = silentForAGap();
        // One file keeps every sample heard; a folder keeps the passes alone.
        if (!silent || !options_.recordFile.empty()) {
            recorder_.write(block_.data(), block_.size(), wall);
        }
        if (silent) {
            endPass();
        } else {
            if (!pass_) {
                const double offset = heard_ == 0 ? 0 : std::max(0.0, blockStart - wallStart_);
                pass_ = std::make_unique<Pass>(rate_, options_, offset, lastTrack_);
            }
            pass_->push(block_.data(), block_.size());
        }
        lastHeard_ = steadyClock();
        heard_ += static_cast<std::int64_t>(block_.size());
        if (options_.samples) {
            options_.samples(block_.data(), block_.size(), rate_);
        }
        meter_.add(block_.data(), block_.size());
    }

    // Whether the block is all exact zeros and the source has sent nothing else for a pass's
    // gap: gqrx sends zeros while its squelch is closed. Such a stretch ends the pass as an
    // absent source does, and is neither recorded nor decoded until sound comes again.
    bool silentForAGap() {
        const auto sound =
            std::find_if(block_.rbegin(), block_.rend(), [](float sample) { return sample != 0; });
        const bool allZero = sound == block_.rend();
        const auto zerosAtEnd = static_cast<std::int64_t>(sound - block_.rbegin());
        zeros_ = allZero ? zeros_ + zerosAtEnd : zerosAtEnd;
        return allZero && static_cast<double>(zeros_) >= options_.passGapSeconds * rate_;
    }

    void endPass() {
        if (pass_) {
            const std::vector<morse::MissingAudio> missing = pass_->finish();
            result_.missing.insert(result_.missing.end(), missing.begin(), missing.end());
            lastTrack_ = std::max(lastTrack_, pass_->lastTrack());
            pass_.reset();
        }
        recorder_.endPass();
    }

    Source& source_;
    const ListenOptions& options_;
    double rate_;
    Recorder recorder_;
    LevelMeter meter_;
    ListenResult result_;
    std::unique_ptr<Pass> pass_;
    std::vector<float> block_;
    double wallStart_ = 0;    // the wall clock at the first sample
    double lastHeard_ = 0;    // the steady clock when samples last came
    std::int64_t heard_ = 0;  // samples
    std::int64_t zeros_ = 0;  // exact zeros in a row up to the latest sample
    int lastTrack_ = 0;       // the highest track number of the passes before
};

}  // namespace

ListenResult listenTo(Source& source, const ListenOptions& options) {
    return Listening(source, options).run();
}

}  // namespace listening
