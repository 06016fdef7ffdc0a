// SPDX-License-Identifier: MIT
#pragma once

#include <complex>
#include <cstdint>
#include <deque>
#include <vector>

#include "morse/HeardFrame.h"
#include "morse/NoiseBursts.h"
#include "morse/ToneTracker.h"

namespace morse {

// Turns audio into the complex envelope of every tone in the band: removes a DC offset,
// blanks clicks, follows each tone (ToneTracker) and mixes it down to 0 Hz on its own, then
// sums it over short steps of about 2 ms. Summing these steps over a unit later gives
// exactly the matched filter of a key-down unit. All tracks are mixed in step, so a step's
// screening holds for every track, as far as the tracker has decided (half a second behind
// the newest samples). A track born later, traced back to where its tone began, is mixed at
// its birth from there up to the others, from the samples and the screening of the last
// half minute, which are kept for that.
//
// Audio that carries nothing is screened out first: samples that are not numbers or lie far
// beyond full scale, long runs of exact zeros (a dropout), and bursts of broadband noise far
// above the recording's own (static, which clips or not). Clipping alone is no reason: a
// hot recording's noise floor or a strong key-down that touches full scale still carries
// the tone's timing. Such a step comes out as zero and marked missing, so
// the decoder neither hears a key-down in it nor takes it for key-up; the stretches are
// kept for the caller's report.
// A track's envelope steps and tone points produced since the last call.
struct TrackChunk {
    int track = 0;
    std::int64_t firstStep = 0;  // the absolute step of the track's first step ever
    std::vector<std::complex<float>> steps;
    std::vector<std::uint8_t> missing;  // whether each step was missing audio
    std::vector<TonePoint> tone;
    bool keyed = false;  // its power comes and goes as a key's does
    bool ended = false;  // nothing more will come for it
};

class FrontEnd {
  public:
    explicit FrontEnd(double sampleRate);

    void push(const float* samples, std::size_t count);
    void finish();

    double basebandRate() const { return rate_ / static_cast<double>(step_); }
    // The noise power of an envelope step over that of a plain sum of its samples: the
    // channel filter passes less than the step's whole band.
    double stepNoiseGain() const { return noiseGain_; }
    // What each track produced since the last call, tracks in order of birth.
    std::vector<TrackChunk> takeTracks();
    const std::vector<MissingAudio>& missingStretches() const { return stretches_; }
    // How far the tracks' envelopes reach.
    double mixedSeconds() const { return static_cast<double>(nextToMix_) / rate_; }

  private:
    // What the samples of one envelope step held.
    struct StepCount {
        int samples = 0;
        int notNumbers = 0;
        int tooLarge = 0;
        int zeros = 0;
    };
    static constexpr std::uint8_t usable = 0xFF;

    void screen(float* samples, std::size_t count);
    void silenceUnusable(float* samples, std::size_t count);
    void closeStep(bool finishing);
    void markStep(std::int64_t step, std::uint8_t reason);
    std::int64_t screenedSteps() const;
    // One track's oscillator and the step it is summing.
    struct Mixer {
        TrackChunk chunk;
        double hzFrom = 0, hzTo = 0;  // the tone at the two columns around the samples mixed
        std::int64_t sampleFrom = 0, sampleTo = 0;
        double re = 1, im = 0;          // the oscillator
        double turnRe = 1, turnIm = 0;  // its turn per sample
        double sumRe = 0, sumIm = 0;
        double rampRe = 0, rampIm = 0;  // the step's samples weighted by a ramp from 0 to 1
        double lastRampRe = 0, lastRampIm = 0;
        std::deque<std::complex<float>> filterInput;  // the channel filter's latest steps
        std::deque<std::uint8_t> filterMissing;       // the flags of the steps it delays
        bool present = true;
    };

    void emitStep();
    void finishStep(Mixer& mixer, bool missing) const;
    void condition(float* samples, std::size_t count);
    void mixReady(bool finishing);
    void takeColumns();
    bool mergeTraced(const ToneColumn& column);
    void catchUp(int track, std::deque<ToneColumn> earlier);
    std::int64_t birthSample(std::int64_t firstColumn) const;
    static bool syncAlone(Mixer& mixer, std::deque<ToneColumn>& columns, std::int64_t at,
                          bool stepStart);
    void syncMixers(bool stepStart);
    static void place(Mixer& mixer, const TrackTone& tone, const ToneColumn& column, bool early);
    Mixer bornMixer(const TrackTone& tone, const ToneColumn& column,
                    const std::deque<ToneColumn>& columns) const;
    void retune(Mixer& mixer, std::int64_t at) const;
    void mixSpan(std::size_t count);
    template <std::size_t N>
    void mixTogether(Mixer* group, std::int64_t from, std::size_t count) const;
    void filterStep(Mixer& mixer, std::complex<float> step, bool missing) const;
    void flushFilter(Mixer& mixer) const;
    void endMixer(Mixer& mixer);
    void forgetBeyondTrace();

    double rate_;
    int step_;
    std::int64_t dropoutSteps_;
    std::vector<float> taps_;  // the channel filter's, on the steps
    double noiseGain_ = 1;
    ToneTracker tracker_;
    NoiseBursts bursts_;

    double dcIn_ = 0, dcOut_ = 0, dcPole_;
    double meanSquare_ = 0;
    double meanSquareWeight_;
    double attackWeight_;
    double peak_ = 0;  // the highest mean power lately
    double peakDecay_;
    std::int64_t conditioned_ = 0;

    // Conditioned samples waiting for their tones, and those already mixed as far back as a
    // newborn track's past reaches, which it is mixed from at its birth.
    std::vector<float> delayed_;
    std::size_t delayedUsed_ = 0;     // of delayed_, already mixed
    std::int64_t nextToMix_ = 0;      // absolute index of delayed_[delayedUsed_]
    std::deque<ToneColumn> columns_;  // the tracker's columns around nextToMix_
    std::vector<Mixer> mixers_;
    std::vector<TrackChunk> done_;           // chunks of tracks ended since the last take
    std::deque<std::uint8_t> mixedMissing_;  // whether each step mixed was missing, lately
    std::int64_t mixedMissingStart_ = 0;     // the step of mixedMissing_.front()

    StepCount counting_;                 // the step being screened
    std::deque<std::uint8_t> stepKind_;  // usable or a MissingAudio::Reason, per step not mixed
    std::int64_t stepKindStart_ = 0;     // the step of stepKind_.front()
    std::int64_t silentRun_ = 0;         // steps of exact zeros just screened
    std::vector<MissingAudio> stretches_;
};

}  // namespace morse
