// SPDX-License-Identifier: MIT
#include "morse/FrontEnd.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace morse {
namespace {

constexpr double lowestTone = 200;
constexpr double highestTone = 3000;
constexpr double stepSeconds = 0.002;
constexpr double clickFactor = 40;         // power over the mean above which a sample is limited
constexpr double meanSquareSeconds = 1.0;  // how long the mean power remembers
constexpr int retuneEvery = 32;            // samples between updates of the mixer's step
// Exact zeros this long are a dropout: a receiver's noise is never exactly zero, and a
// generated recording without noise keys up for at most a word space (1.05 s at 8 WPM).
constexpr double dropoutSeconds = 2;
// Missing steps closer than this are reported as one stretch.
constexpr double joinSeconds = 1;

}  // namespace

FrontEnd::FrontEnd(double sampleRate)
    : rate_(sampleRate),
      step_(std::max(1, static_cast<int>(std::lround(sampleRate * stepSeconds)))),
      dropoutSteps_(std::max<std::int64_t>(
          1, std::llround(dropoutSeconds * sampleRate / std::max(1, step_)))),
      tracker_(sampleRate, lowestTone, highestTone),
      bursts_(sampleRate, tracker_.hop()),
      dcPole_(1 - 2 * std::numbers::pi * 10 / sampleRate),
      meanSquareWeight_(1 / (meanSquareSeconds * sampleRate)),
      attackWeight_(1 / (0.01 * sampleRate)),
      peakDecay_(1 - 1 / (10 * sampleRate)) {}

// A one-pole high-pass removes a DC offset. A sample far above the recent mean power is
// limited to that level: a click then cannot swamp the tone's envelope, while a tone keyed
// after a silence only loses amplitude for a moment, never its phase. The floor keeps a
// digital silence from limiting the next key-down to nothing.
void FrontEnd::condition(float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const double x = samples[i];
        dcOut_ = x - dcIn_ + dcPole_ * dcOut_;
        dcIn_ = x;
        double power = dcOut_ * dcOut_;
        const double limit = clickFactor * std::max(meanSquare_, 1e-3 * peak_);
        double y = dcOut_;
        if (peak_ > 0 && power > limit) {
            y = std::copysign(std::sqrt(limit), dcOut_);
            power = limit;
        }
        // Quick to rise, so a key-down after a silence is not limited for long; slow to fall.
        const double weight = power > meanSquare_ ? attackWeight_ : meanSquareWeight_;
        meanSquare_ += (power - meanSquare_) * (conditioned_ > 0 ? weight : 1.0);
        peak_ = std::max(meanSquare_, peak_ * peakDecay_);
        samples[i] = static_cast<float>(y);
        ++conditioned_;
    }
}

// Counts what each sample holds, step by step, and replaces a sample that is not a number
// or far beyond full scale by zero before any filter keeps it in its state. The counts are
// made without a branch, so that the usual recording pays little for them.
void FrontEnd::screen(float* samples, std::size_t count) {
    for (std::size_t at = 0; at < count;) {
        const std::size_t n =
            std::min(count - at, static_cast<std::size_t>(step_ - counting_.samples));
        int unusable = 0;
        int zeros = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            const float magnitude = std::abs(samples[i]);
            unusable += !(magnitude <= beyondAnyScale) ? 1 : 0;  // NaN fails every comparison
            zeros += magnitude == 0 ? 1 : 0;
        }
        if (unusable > 0) {
            silenceUnusable(samples + at, n);
        }
        counting_.zeros += zeros;
        counting_.samples += static_cast<int>(n);
        at += n;
        if (counting_.samples == step_) {
            closeStep(false);
        }
    }
}

// The rare samples that are no sound, counted by why and replaced by silence.
void FrontEnd::silenceUnusable(float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(samples[i])) {
            ++counting_.notNumbers;
            samples[i] = 0;
        } else if (std::abs(samples[i]) > beyondAnyScale) {
            ++counting_.tooLarge;
            samples[i] = 0;
        }
    }
}

void FrontEnd::closeStep(bool finishing) {
    const StepCount c = counting_;
    counting_ = {};
    std::uint8_t kind = usable;
    if (c.notNumbers > 0) {
        kind = static_cast<std::uint8_t>(MissingAudio::Reason::NotANumber);
    } else if (c.tooLarge > 0) {
        kind = static_cast<std::uint8_t>(MissingAudio::Reason::FarBeyondFullScale);
    }
    stepKind_.push_back(kind);
    const std::int64_t step = stepKindStart_ + static_cast<std::int64_t>(stepKind_.size()) - 1;
    if (kind != usable) {
        markStep(step, kind);
    }
    // A run of zeros becomes a dropout once it is long enough; the mixer waits for the
    // run's steps until then (see screenedSteps).
    silentRun_ = c.samples > 0 && c.zeros == c.samples ? silentRun_ + 1 : 0;
    if (silentRun_ == dropoutSteps_) {
        for (std::int64_t s = step - silentRun_ + 1; s <= step; ++s) {
            markStep(s, static_cast<std::uint8_t>(MissingAudio::Reason::DigitalSilence));
        }
    } else if (silentRun_ > dropoutSteps_) {
        markStep(step, static_cast<std::uint8_t>(MissingAudio::Reason::DigitalSilence));
    }
    if (finishing) {
        silentRun_ = 0;
    }
}

void FrontEnd::markStep(std::int64_t step, std::uint8_t reason) {
    stepKind_[static_cast<std::size_t>(step - stepKindStart_)] = reason;
    const auto why = static_cast<MissingAudio::Reason>(reason);
    const double from = static_cast<double>(step * step_) / rate_;
    const double to = static_cast<double>((step + 1) * step_) / rate_;
    // Bursts are found as the steps are mixed, later than the screening finds the rest:
    // a stretch goes in its place in time.
    auto later = std::find_if(stretches_.rbegin(), stretches_.rend(),
                              [&](const MissingAudio& stretch) { return stretch.from <= from; });
    if (later != stretches_.rbegin()) {
        stretches_.insert(later.base(), {from, to, why});
    } else if (!stretches_.empty() && stretches_.back().reason == why &&
               from - stretches_.back().to < joinSeconds) {
        stretches_.back().to = to;
    } else {
        stretches_.push_back({from, to, why});
    }
}

// The steps whose kind is known: all screened, but a run of zeros not yet long enough to be
// a dropout.
std::int64_t FrontEnd::screenedSteps() const {
    const std::int64_t closed = stepKindStart_ + static_cast<std::int64_t>(stepKind_.size());
    return silentRun_ < dropoutSteps_ ? closed - silentRun_ : closed;
}

void FrontEnd::push(const float* samples, std::size_t count) {
    std::vector<float> block(samples, samples + count);
    screen(block.data(), block.size());
    condition(block.data(), block.size());
    tracker_.push(block.data(), block.size());
    delayed_.insert(delayed_.end(), block.begin(), block.end());
    mixReady(false);
}

void FrontEnd::finish() {
    if (counting_.samples > 0) {
        closeStep(true);
    }
    silentRun_ = 0;
    tracker_.finish();
    mixReady(true);
    for (Mixer& mixer : mixers_) {
        mixer.chunk.ended = true;
        done_.push_back(std::move(mixer.chunk));
    }
    mixers_.clear();
}

void FrontEnd::takeColumns() {
    for (ToneColumn& column : tracker_.take()) {
        for (const TrackTone& tone : column.tones) {
            const auto mixer = std::find_if(mixers_.begin(), mixers_.end(), [&](const Mixer& m) {
                return m.chunk.track == tone.track;
            });
            // A track's first points wait in its column until its mixer starts.
            if (mixer != mixers_.end()) {
                mixer->chunk.tone.push_back({tone.track, static_cast<double>(column.sample) / rate_,
                                             tone.hz, tone.strength});
            }
        }
        columns_.push_back(std::move(column));
    }
}

// The columns around the next sample to mix give each track's tone there. At the start of a
// step, a track found in them gets a mixer, and a mixer whose track is in neither ends.
void FrontEnd::syncMixers(bool stepStart) {
    while (columns_.size() > 2 && columns_[1].sample <= nextToMix_) {
        columns_.pop_front();
    }
    const ToneColumn& before = columns_.front();
    const ToneColumn& after = columns_.size() > 1 ? columns_[1] : columns_.front();
    for (Mixer& mixer : mixers_) {
        mixer.present = false;
    }
    const auto place = [&](const TrackTone& tone, const ToneColumn& column, bool early) {
        auto mixer = std::find_if(mixers_.begin(), mixers_.end(),
                                  [&](const Mixer& m) { return m.chunk.track == tone.track; });
        if (mixer == mixers_.end()) {
            if (!stepStart) {
                return;
            }
            Mixer born;
            born.chunk.track = tone.track;
            born.chunk.firstStep = nextToMix_ / step_;
            born.hzFrom = born.hzTo = tone.hz;
            born.sampleFrom = born.sampleTo = column.sample;
            for (const ToneColumn& c : columns_) {
                for (const TrackTone& t : c.tones) {
                    if (t.track == tone.track) {
                        born.chunk.tone.push_back(
                            {t.track, static_cast<double>(c.sample) / rate_, t.hz, t.strength});
                    }
                }
            }
            mixers_.push_back(std::move(born));
            mixer = mixers_.end() - 1;
        }
        mixer->present = true;
        mixer->chunk.keyed = mixer->chunk.keyed || tone.keyed;
        if (early) {
            mixer->hzFrom = mixer->hzTo = tone.hz;
            mixer->sampleFrom = mixer->sampleTo = column.sample;
        } else {
            mixer->hzTo = tone.hz;
            mixer->sampleTo = column.sample;
        }
    };
    for (const TrackTone& tone : before.tones) {
        place(tone, before, true);
    }
    if (&after != &before) {
        for (const TrackTone& tone : after.tones) {
            place(tone, after, false);
        }
    }
    if (!stepStart) {
        return;
    }
    for (auto it = mixers_.begin(); it != mixers_.end();) {
        if (it->present) {
            ++it;
            continue;
        }
        it->chunk.ended = true;
        done_.push_back(std::move(it->chunk));
        it = mixers_.erase(it);
    }
}

// The oscillator's turn for the next samples, from the tone at their middle.
void FrontEnd::retune(Mixer& mixer) const {
    const std::int64_t middle = nextToMix_ + retuneEvery / 2;
    double hz = mixer.hzFrom;
    if (mixer.sampleTo > mixer.sampleFrom) {
        const double t = std::clamp(static_cast<double>(middle - mixer.sampleFrom) /
                                        static_cast<double>(mixer.sampleTo - mixer.sampleFrom),
                                    0.0, 1.0);
        hz += t * (mixer.hzTo - mixer.hzFrom);
    }
    const double angle = -2 * std::numbers::pi * hz / rate_;
    mixer.turnRe = std::cos(angle);
    mixer.turnIm = std::sin(angle);
    const double length = std::hypot(mixer.re, mixer.im);
    mixer.re /= length;
    mixer.im /= length;
}

// Mixes the next count samples with every track's oscillator.
void FrontEnd::mixSpan(std::size_t count) {
    const float* x = delayed_.data() + delayedUsed_;
    for (Mixer& m : mixers_) {
        double re = m.re, im = m.im, sumRe = m.sumRe, sumIm = m.sumIm;
        const double turnRe = m.turnRe, turnIm = m.turnIm;
        for (std::size_t i = 0; i < count; ++i) {
            // Written out: std::complex's operator* guards against infinities, which costs here.
            sumRe += x[i] * re;
            sumIm += x[i] * im;
            const double next = re * turnRe - im * turnIm;
            im = re * turnIm + im * turnRe;
            re = next;
        }
        m.re = re;
        m.im = im;
        m.sumRe = sumRe;
        m.sumIm = sumIm;
    }
    delayedUsed_ += count;
    nextToMix_ += static_cast<std::int64_t>(count);
}

// Mixes down every delayed sample whose tones are known: those before the newest column, or
// all of them at the end.
void FrontEnd::mixReady(bool finishing) {
    takeColumns();
    bursts_.add(tracker_.takeNoise(), finishing);
    const std::int64_t delayedEnd =
        nextToMix_ + static_cast<std::int64_t>(delayed_.size() - delayedUsed_);
    if (!finishing && columns_.empty()) {
        return;
    }
    std::int64_t last =
        finishing || columns_.empty() ? delayedEnd : std::min(columns_.back().sample, delayedEnd);
    // A step is mixed once its screening is settled.
    if (!finishing) {
        last = std::min(last, screenedSteps() * step_);
    }
    while (nextToMix_ < last) {
        const bool stepStart = nextToMix_ % step_ == 0;
        if (!columns_.empty() && (stepStart || nextToMix_ % retuneEvery == 0)) {
            syncMixers(stepStart);
            for (Mixer& mixer : mixers_) {
                retune(mixer);
            }
        }
        const std::int64_t nextStep = (nextToMix_ / step_ + 1) * step_;
        const std::int64_t nextRetune = (nextToMix_ / retuneEvery + 1) * retuneEvery;
        const std::int64_t end = std::min({nextStep, nextRetune, last});
        mixSpan(static_cast<std::size_t>(end - nextToMix_));
        if (nextToMix_ == nextStep) {
            emitStep();
        }
    }
    if (delayedUsed_ > (1U << 16U)) {
        delayed_.erase(delayed_.begin(),
                       delayed_.begin() + static_cast<std::ptrdiff_t>(delayedUsed_));
        delayedUsed_ = 0;
    }
}

// A missing step carries nothing: whatever its samples summed to (static, say) is
// no evidence of any tone.
void FrontEnd::emitStep() {
    if (!stepKind_.empty() && stepKind_.front() == usable &&
        bursts_.covers(stepKindStart_ * step_ + step_ / 2)) {
        markStep(stepKindStart_, static_cast<std::uint8_t>(MissingAudio::Reason::NoiseBurst));
    }
    const bool missing = !stepKind_.empty() && stepKind_.front() != usable;
    if (!stepKind_.empty()) {
        stepKind_.pop_front();
        ++stepKindStart_;
    }
    for (Mixer& m : mixers_) {
        m.chunk.steps.emplace_back(missing ? 0.0F : static_cast<float>(m.sumRe),
                                   missing ? 0.0F : static_cast<float>(m.sumIm));
        m.chunk.missing.push_back(missing ? 1 : 0);
        m.sumRe = 0;
        m.sumIm = 0;
    }
}

std::vector<TrackChunk> FrontEnd::takeTracks() {
    std::vector<TrackChunk> out;
    out.swap(done_);
    for (Mixer& mixer : mixers_) {
        TrackChunk chunk;
        chunk.track = mixer.chunk.track;
        chunk.firstStep = mixer.chunk.firstStep;
        chunk.keyed = mixer.chunk.keyed;
        std::swap(chunk, mixer.chunk);
        out.push_back(std::move(chunk));
    }
    return out;
}

}  // namespace morse
