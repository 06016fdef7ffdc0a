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

// Turns audio into the tone's complex envelope: removes a DC offset, blanks clicks, follows
// the tone and mixes it down to 0 Hz, then sums it over short steps of about 2 ms. Summing
// these steps over a unit later gives exactly the matched filter of a key-down unit.
//
// Audio that carries nothing is screened out first: samples that are not numbers or lie far
// beyond full scale, long runs of exact zeros (a dropout), and bursts of broadband noise far
// above the recording's own (static, which clips or not). Clipping alone is no reason: a
// hot recording's noise floor or a strong key-down that touches full scale still carries
// the tone's timing. Such a step comes out as zero and marked missing, so
// the decoder neither hears a key-down in it nor takes it for key-up; the stretches are
// kept for the caller's report.
class FrontEnd {
  public:
    explicit FrontEnd(double sampleRate);

    void push(const float* samples, std::size_t count);
    void finish();

    double basebandRate() const { return rate_ / static_cast<double>(step_); }
    // Envelope steps and tone points produced since the last call.
    std::vector<std::complex<float>> takeBaseband();
    // Whether each envelope step taken was missing audio, in the same order.
    std::vector<std::uint8_t> takeMissing();
    std::vector<TonePoint> takeTone();
    const std::vector<MissingAudio>& missingStretches() const { return stretches_; }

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
    void emitStep();
    void condition(float* samples, std::size_t count);
    void mixReady(bool finishing);
    double toneAt(std::int64_t sample) const;

    double rate_;
    int step_;
    std::int64_t dropoutSteps_;
    ToneTracker tracker_;
    NoiseBursts bursts_;

    double dcIn_ = 0, dcOut_ = 0, dcPole_;
    double meanSquare_ = 0;
    double meanSquareWeight_;
    double attackWeight_;
    double peak_ = 0;  // the highest mean power lately
    double peakDecay_;
    std::int64_t conditioned_ = 0;

    std::deque<float> delayed_;           // conditioned samples waiting for their tone estimate
    std::int64_t nextToMix_ = 0;          // absolute index of delayed_.front()
    std::deque<ToneEstimate> tone_;       // the estimates around nextToMix_
    double phasorRe_ = 1, phasorIm_ = 0;  // the mixer's oscillator
    std::complex<double> turn_{1, 0};     // its turn per sample
    double sumRe_ = 0, sumIm_ = 0;
    int summed_ = 0;
    std::vector<std::complex<float>> baseband_;
    std::vector<std::uint8_t> missing_;

    StepCount counting_;                 // the step being screened
    std::deque<std::uint8_t> stepKind_;  // usable or a MissingAudio::Reason, per step not mixed
    std::int64_t stepKindStart_ = 0;     // the step of stepKind_.front()
    std::int64_t silentRun_ = 0;         // steps of exact zeros just screened
    std::vector<MissingAudio> stretches_;
    std::vector<TonePoint> tonePoints_;
};

}  // namespace morse
