// SPDX-License-Identifier: MIT
#include "morse/FrontEnd.h"

#include <algorithm>
#include <array>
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
// Each track's channel: the samples are summed over two steps with triangular weights (a
// second-order comb: a tone whose image would fold into the channel is 38 dB down at 450 Hz
// away), then a low-pass on the steps passes 70 Hz either side of the tone (the keying of
// 35 WPM) and stops a signal 130 Hz away by 70 dB.
constexpr int channelTaps = 31;
constexpr double channelHz = 70;

std::vector<float> channelFilter(double stepRate) {
    std::vector<double> h(channelTaps);
    const double cutoff = std::min(channelHz / stepRate, 0.45);
    double sum = 0;
    for (int i = 0; i < channelTaps; ++i) {
        const double t = i - (channelTaps - 1) / 2.0;
        const double sinc =
            t == 0 ? 2 * cutoff
                   : std::sin(2 * std::numbers::pi * cutoff * t) / (std::numbers::pi * t);
        const double x = 2 * std::numbers::pi * i / (channelTaps - 1);
        const double blackman = 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x);
        h[static_cast<std::size_t>(i)] = sinc * blackman;
        sum += h[static_cast<std::size_t>(i)];
    }
    std::vector<float> taps;
    taps.reserve(h.size());
    for (const double v : h) {
        taps.push_back(static_cast<float>(v / sum));
    }
    return taps;
}

// The channel's noise power over a plain step sum's: the triangle passes 2/3 of it, and
// neighbouring triangles share a quarter of theirs.
double channelNoiseGain(const std::vector<float>& taps) {
    double gain = 0;
    for (std::size_t i = 0; i < taps.size(); ++i) {
        gain += static_cast<double>(taps[i]) * taps[i];
        if (i + 1 < taps.size()) {
            gain += 2 * 0.25 * static_cast<double>(taps[i]) * taps[i + 1];
        }
    }
    return 2.0 / 3.0 * gain;
}

}  // namespace

FrontEnd::FrontEnd(double sampleRate)
    : rate_(sampleRate),
      step_(std::max(1, static_cast<int>(std::lround(sampleRate * stepSeconds)))),
      dropoutSteps_(std::max<std::int64_t>(
          1, std::llround(dropoutSeconds * sampleRate / std::max(1, step_)))),
      taps_(channelFilter(sampleRate / step_)),
      noiseGain_(channelNoiseGain(taps_)),
      tracker_(sampleRate, lowestTone, highestTone),
      bursts_(sampleRate, tracker_.hop()),
      dcPole_(1 - 2 * std::numbers::pi * 10 / sampleRate),
      meanSquareWeight_(1 / (meanSquareSeconds * sampleRate)),
      attackWeight_(1 / (0.01 * sampleRate)),
      peakDecay_(1 - 1 / (10 * sampleRate)) {
    // The samples stay here for as long as a newborn track's past reaches, half a minute:
    // grown by doubling, the buffer would hold two copies at once for a moment.
    delayed_.reserve(static_cast<std::size_t>(tracker_.traceSamples()) + (1U << 17U));
}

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
        endMixer(mixer);
    }
    mixers_.clear();
}

// The tracker's columns in order of time; a newborn track's traced columns join the columns
// still here, and those before them bring its past, which is mixed at once.
void FrontEnd::takeColumns() {
    std::vector<std::pair<int, std::deque<ToneColumn>>> born;
    for (ToneColumn& column : tracker_.take()) {
        if (column.traced) {
            const int track = column.tones.front().track;
            if (born.empty() || born.back().first != track) {
                born.emplace_back(track, std::deque<ToneColumn>{});
            }
            if (!mergeTraced(column)) {
                born.back().second.push_back(std::move(column));
            }
            continue;
        }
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
    for (auto& [track, earlier] : born) {
        catchUp(track, std::move(earlier));
    }
}

// Puts a traced column's tone into the column of the same frame, if that is still here.
bool FrontEnd::mergeTraced(const ToneColumn& column) {
    if (columns_.empty() || column.sample < columns_.front().sample) {
        return false;
    }
    const auto at =
        static_cast<std::size_t>((column.sample - columns_.front().sample) / tracker_.hop());
    if (at >= columns_.size() || columns_[at].sample != column.sample) {
        return false;
    }
    columns_[at].tones.push_back(column.tones.front());
    return true;
}

// Where a track's mixer starts: at the first step whose columns around it hold the track.
std::int64_t FrontEnd::birthSample(std::int64_t firstColumn) const {
    const std::int64_t from = std::max<std::int64_t>(0, firstColumn - tracker_.hop());
    return (from + step_ - 1) / step_ * step_;
}

// A newborn track whose mixer would have started before the samples mixed so far is mixed
// alone from there up to them, from the samples kept, the steps' screening as it was, and
// its own tones: then it goes on with the others. Its earlier columns are those before the
// columns still here.
void FrontEnd::catchUp(int track, std::deque<ToneColumn> earlier) {
    std::deque<ToneColumn> columns = std::move(earlier);
    for (const ToneColumn& column : columns_) {
        ToneColumn own{column.sample, {}, false};
        for (const TrackTone& tone : column.tones) {
            if (tone.track == track) {
                own.tones.push_back(tone);
            }
        }
        columns.push_back(std::move(own));
    }
    const auto first = std::find_if(columns.begin(), columns.end(),
                                    [](const ToneColumn& column) { return !column.tones.empty(); });
    if (first == columns.end()) {
        return;
    }
    // No further back than the samples kept, which reach as far as any trace.
    const std::int64_t kept = nextToMix_ - static_cast<std::int64_t>(delayedUsed_);
    std::int64_t at = std::max(birthSample(first->sample), (kept + step_ - 1) / step_ * step_);
    if (at >= nextToMix_) {
        return;  // the others' mixing starts it in time
    }
    Mixer mixer = bornMixer(first->tones.front(), *first, columns);
    mixer.chunk.firstStep = at / step_;
    while (at < nextToMix_) {
        const bool stepStart = at % step_ == 0;
        if (stepStart || at % retuneEvery == 0) {
            if (!syncAlone(mixer, columns, at, stepStart)) {
                endMixer(mixer);
                return;
            }
            retune(mixer, at);
        }
        const std::int64_t nextStep = (at / step_ + 1) * step_;
        const std::int64_t nextRetune = (at / retuneEvery + 1) * retuneEvery;
        const std::int64_t stop = std::min({nextStep, nextRetune, nextToMix_});
        mixTogether<1>(&mixer, at, static_cast<std::size_t>(stop - at));
        at = stop;
        if (at == nextStep) {
            const std::int64_t step = at / step_ - 1 - mixedMissingStart_;
            finishStep(mixer, step >= 0 && step < static_cast<std::int64_t>(mixedMissing_.size()) &&
                                  mixedMissing_[static_cast<std::size_t>(step)] != 0);
        }
    }
    mixers_.push_back(std::move(mixer));
}

// One mixer's tone from the columns around a sample, as syncMixers gives every mixer its
// own; false where its track has ended.
bool FrontEnd::syncAlone(Mixer& mixer, std::deque<ToneColumn>& columns, std::int64_t at,
                         bool stepStart) {
    while (columns.size() > 2 && columns[1].sample <= at) {
        columns.pop_front();
    }
    mixer.present = false;
    const ToneColumn& before = columns.front();
    const ToneColumn& after = columns.size() > 1 ? columns[1] : columns.front();
    for (const TrackTone& tone : before.tones) {
        place(mixer, tone, before, true);
    }
    if (&after != &before) {
        for (const TrackTone& tone : after.tones) {
            place(mixer, tone, after, false);
        }
    }
    return mixer.present || !stepStart;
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
    const auto placeTone = [&](const TrackTone& tone, const ToneColumn& column, bool early) {
        auto mixer = std::find_if(mixers_.begin(), mixers_.end(),
                                  [&](const Mixer& m) { return m.chunk.track == tone.track; });
        if (mixer == mixers_.end()) {
            if (!stepStart) {
                return;
            }
            mixers_.push_back(bornMixer(tone, column, columns_));
            mixer = mixers_.end() - 1;
        }
        place(*mixer, tone, column, early);
    };
    for (const TrackTone& tone : before.tones) {
        placeTone(tone, before, true);
    }
    if (&after != &before) {
        for (const TrackTone& tone : after.tones) {
            placeTone(tone, after, false);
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
        endMixer(*it);
        it = mixers_.erase(it);
    }
}

// A track's tone in a column: early, the column at or before the samples to mix, whose tone
// holds from there; otherwise the one after them.
void FrontEnd::place(Mixer& mixer, const TrackTone& tone, const ToneColumn& column, bool early) {
    if (tone.track != mixer.chunk.track) {
        return;
    }
    mixer.present = true;
    mixer.chunk.keyed = mixer.chunk.keyed || tone.keyed;
    if (early) {
        mixer.hzFrom = mixer.hzTo = tone.hz;
        mixer.sampleFrom = mixer.sampleTo = column.sample;
    } else {
        mixer.hzTo = tone.hz;
        mixer.sampleTo = column.sample;
    }
}

// A mixer that starts at the next sample to mix, at the tone of the column that holds its
// track first, with its tone points of every column there is.
FrontEnd::Mixer FrontEnd::bornMixer(const TrackTone& tone, const ToneColumn& column,
                                    const std::deque<ToneColumn>& columns) const {
    Mixer born;
    born.chunk.track = tone.track;
    born.chunk.firstStep = nextToMix_ / step_;
    born.hzFrom = born.hzTo = tone.hz;
    born.sampleFrom = born.sampleTo = column.sample;
    for (const ToneColumn& c : columns) {
        for (const TrackTone& t : c.tones) {
            if (t.track == tone.track) {
                born.chunk.tone.push_back(
                    {t.track, static_cast<double>(c.sample) / rate_, t.hz, t.strength});
            }
        }
    }
    return born;
}

// A track whose columns have ended: the steps still in its filter come out, and its chunk
// is the last.
void FrontEnd::endMixer(Mixer& mixer) {
    flushFilter(mixer);
    mixer.chunk.ended = true;
    done_.push_back(std::move(mixer.chunk));
}

// The oscillator's turn for the next samples, from the tone at their middle.
void FrontEnd::retune(Mixer& mixer, std::int64_t at) const {
    const std::int64_t middle = at + retuneEvery / 2;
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

// Mixes the next count samples with every track's oscillator. Each oscillator's turn waits
// for its turn on the sample before, so a few tracks are mixed side by side in one pass over
// the samples, where those waits overlap; each track's sums are the same as alone.
void FrontEnd::mixSpan(std::size_t count) {
    // Groups of four, but no track left alone where a group of three and one of two fit:
    // a lone oscillator waits on itself at every sample.
    std::size_t k = 0;
    while (k < mixers_.size()) {
        const std::size_t left = mixers_.size() - k;
        if (left >= 4 && left != 5) {
            mixTogether<4>(&mixers_[k], nextToMix_, count);
            k += 4;
        } else if (left >= 3) {
            mixTogether<3>(&mixers_[k], nextToMix_, count);
            k += 3;
        } else if (left == 2) {
            mixTogether<2>(&mixers_[k], nextToMix_, count);
            k += 2;
        } else {
            mixTogether<1>(&mixers_[k], nextToMix_, count);
            k += 1;
        }
    }
    delayedUsed_ += count;
    nextToMix_ += static_cast<std::int64_t>(count);
}

template <std::size_t N>
void FrontEnd::mixTogether(Mixer* group, std::int64_t from, std::size_t count) const {
    const float* x = delayed_.data() + delayedUsed_ + (from - nextToMix_);
    std::array<double, N> re{};
    std::array<double, N> im{};
    std::array<double, N> sumRe{};
    std::array<double, N> sumIm{};
    std::array<double, N> rampRe{};
    std::array<double, N> rampIm{};
    std::array<double, N> turnRe{};
    std::array<double, N> turnIm{};
    for (std::size_t k = 0; k < N; ++k) {
        const Mixer& m = group[k];
        re[k] = m.re;
        im[k] = m.im;
        sumRe[k] = m.sumRe;
        sumIm[k] = m.sumIm;
        rampRe[k] = m.rampRe;
        rampIm[k] = m.rampIm;
        turnRe[k] = m.turnRe;
        turnIm[k] = m.turnIm;
    }
    double ramp = static_cast<double>(from % step_) / step_;
    const double rampStep = 1.0 / step_;
    for (std::size_t i = 0; i < count; ++i) {
        const double sample = x[i];
#pragma GCC unroll 4
        for (std::size_t k = 0; k < N; ++k) {
            // Written out: std::complex's operator* guards against infinities, which costs here.
            const double xr = sample * re[k];
            const double xi = sample * im[k];
            sumRe[k] += xr;
            sumIm[k] += xi;
            rampRe[k] += ramp * xr;
            rampIm[k] += ramp * xi;
            const double next = re[k] * turnRe[k] - im[k] * turnIm[k];
            im[k] = re[k] * turnIm[k] + im[k] * turnRe[k];
            re[k] = next;
        }
        ramp += rampStep;
    }
    for (std::size_t k = 0; k < N; ++k) {
        Mixer& m = group[k];
        m.re = re[k];
        m.im = im[k];
        m.sumRe = sumRe[k];
        m.sumIm = sumIm[k];
        m.rampRe = rampRe[k];
        m.rampIm = rampIm[k];
    }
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
                retune(mixer, nextToMix_);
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
    forgetBeyondTrace();
}

// The samples mixed and their steps' screening are kept as far back as a newborn track's
// past may begin behind the newest sample.
void FrontEnd::forgetBeyondTrace() {
    const std::int64_t newest =
        nextToMix_ + static_cast<std::int64_t>(delayed_.size() - delayedUsed_);
    const std::int64_t keepFrom = std::min(nextToMix_, newest - tracker_.traceSamples());
    const std::int64_t kept = nextToMix_ - static_cast<std::int64_t>(delayedUsed_);
    if (keepFrom - kept > (1 << 16)) {
        delayed_.erase(delayed_.begin(),
                       delayed_.begin() + static_cast<std::ptrdiff_t>(keepFrom - kept));
        delayedUsed_ -= static_cast<std::size_t>(keepFrom - kept);
    }
    while (!mixedMissing_.empty() && (mixedMissingStart_ + 1) * step_ <= keepFrom) {
        mixedMissing_.pop_front();
        ++mixedMissingStart_;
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
    mixedMissing_.push_back(missing ? 1 : 0);
    for (Mixer& m : mixers_) {
        finishStep(m, missing);
    }
}

void FrontEnd::finishStep(Mixer& m, bool missing) const {
    // The triangle over this step and the one before: rising over that one, falling over
    // this.
    const std::complex<float> triangle(static_cast<float>(m.lastRampRe + m.sumRe - m.rampRe),
                                       static_cast<float>(m.lastRampIm + m.sumIm - m.rampIm));
    filterStep(m, missing ? std::complex<float>{} : triangle, missing);
    m.lastRampRe = m.rampRe;
    m.lastRampIm = m.rampIm;
    m.sumRe = m.sumIm = m.rampRe = m.rampIm = 0;
}

// The channel filter delays by half its length: a step comes out once the steps after it
// are in. The newest step meets the last tap; before a track's first step there were none.
void FrontEnd::filterStep(Mixer& m, std::complex<float> step, bool missing) const {
    m.filterInput.push_back(step);
    m.filterMissing.push_back(missing ? 1 : 0);
    if (m.filterInput.size() > taps_.size()) {
        m.filterInput.pop_front();
    }
    if (m.filterMissing.size() <= taps_.size() / 2) {
        return;
    }
    std::complex<float> out{};
    const std::size_t offset = taps_.size() - m.filterInput.size();
    for (std::size_t i = 0; i < m.filterInput.size(); ++i) {
        out += taps_[offset + i] * m.filterInput[i];
    }
    const bool wasMissing = m.filterMissing.front() != 0;
    m.filterMissing.pop_front();
    m.chunk.steps.push_back(wasMissing ? std::complex<float>{} : out);
    m.chunk.missing.push_back(wasMissing ? 1 : 0);
}

// At a track's end, the steps still in the filter come out, with silence after them.
void FrontEnd::flushFilter(Mixer& m) const {
    while (!m.filterMissing.empty()) {
        const bool missing = m.filterMissing.back() != 0;
        const std::size_t before = m.filterMissing.size();
        filterStep(m, {}, missing);
        // filterStep added a flag for the silence and took one out: drop the silence's.
        m.filterMissing.pop_back();
        if (m.filterMissing.size() >= before) {
            break;
        }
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
