// SPDX-License-Identifier: MIT
#include "listen/Listener.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "listen/Recorder.h"

namespace listen {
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

}  // namespace

ListenResult listenTo(Source& source, const ListenOptions& options) {
    const double rate = source.sampleRate();
    Recorder recorder(options.recordFile, options.recordDirectory, rate,
                      options.longestFileSeconds);
    LevelMeter meter(options.level, rate);
    ListenResult result;
    double wallStart = 0;
    std::int64_t heard = 0;
    std::unique_ptr<Pass> pass;
    int lastTrack = 0;
    double lastHeard = 0;  // the steady clock when samples last came
    std::vector<float> block;
    const auto steadyNow = [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
    const auto endPass = [&] {
        if (pass) {
            const std::vector<morse::MissingAudio> missing = pass->finish();
            result.missing.insert(result.missing.end(), missing.begin(), missing.end());
            lastTrack = std::max(lastTrack, pass->lastTrack());
            pass.reset();
        }
        recorder.endPass();
    };
    try {
        while (options.stop == nullptr || !options.stop->load()) {
            block.clear();
            const bool more = source.read(block, readTimeoutMs);
            if (const std::string notice = source.takeNotice(); !notice.empty() && options.notice) {
                options.notice(notice);
            }
            const double now = steadyNow();
            if (block.empty()) {
                if (pass && now - lastHeard >= options.passGapSeconds) {
                    endPass();
                }
            } else {
                const double wall = wallClock();
                // The block's first sample was heard as long before now as the block lasts.
                const double blockStart = wall - static_cast<double>(block.size()) / rate;
                if (heard == 0) {
                    wallStart = blockStart;
                    result.start = static_cast<morse::UtcSeconds>(std::llround(wallStart));
                    if (options.started) {
                        options.started(result.start);
                    }
                }
                if (!pass) {
                    const double offset = heard == 0 ? 0 : std::max(0.0, blockStart - wallStart);
                    pass = std::make_unique<Pass>(rate, options, offset, lastTrack);
                }
                lastHeard = now;
                heard += static_cast<std::int64_t>(block.size());
                recorder.write(block.data(), block.size(), wall);
                pass->push(block.data(), block.size());
                if (options.samples) {
                    options.samples(block.data(), block.size(), rate);
                }
                meter.add(block.data(), block.size());
            }
            if (!more) {
                break;
            }
        }
    } catch (const SourceError& error) {
        result.problem = error.what();
    }
    endPass();
    result.recordings = recorder.close();
    if (result.problem.empty()) {
        result.problem = recorder.problem();
    }
    result.seconds = static_cast<double>(heard) / rate;
    return result;
}

}  // namespace listen
