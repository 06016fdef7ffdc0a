// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "morse/Envelope.h"
#include "morse/MorseCode.h"

namespace morse {

// The matched filter's noise power over one unit, and the key-down signal's power on top.
struct Levels {
    double noise = 1;
    double signal = 1;
};

// The most a symbol heard in part through missing audio may be trusted: what was not heard
// cannot confirm it, however well the rest fits.
inline constexpr double trustedWithMissingAudio = 0.9;
// The likelihoods are raised to this power before they are weighed against each other: they
// take the noise's and the signal's power as known (both are estimates from one frame), the
// keying's timing as the grid's and the best path through each symbol for all paths. Set
// from a reliability table over generated passes with keyer jitter of 2 to 8%, fades of up
// to 6 dB and 12 to 25 WPM at -6 to -12 dB: at 1 the characters shown above 0.999 were
// wrong 6 times in 1000; at 0.6 each bin's share of right characters lies inside the bin,
// close to the mean probability shown (0.73: 78%, 0.96: 95%, 0.996: 99.5%, above 0.999: all
// of 3791). Steady machine keying (ebook2cw) comes out a little underconfident.
inline constexpr double tempering = 0.6;
// No character is surer than this: something neither the alphabet nor the model knows (a
// second signal, a keyer's slip) can always be there.
inline constexpr double somethingElse = 1e-4;

// One slot of the best path: the chosen symbol (an index into symbols()) and the runner-up,
// each with its probability, where the slot starts (in envelope steps), and the slot's
// evidence: the log-likelihood ratio of its symbol over no signal at all.
struct SlotChoice {
    int symbol = -1;
    double confidence = 0;
    int alternative = -1;
    double alternativeConfidence = 0;
    double start = 0;
    double evidence = 0;
    int pauseBefore = 0;  // whole key-up units beyond the gap before it
    double logPrior = 0;  // the natural log of the symbol's prior probability in its slot
    // The natural-log likelihood ratios over noise alone of two explanations of the stretch
    // from the first slot's start to the end of this slot's symbol: the slots so far (their
    // allowed symbols and priors), and the best Morse text of any characters at the same
    // speed (each character one of the whole alphabet, then a character gap or a word
    // space). Both may pause for whole key-up units anywhere.
    double pathScore = 0;
    double otherText = 0;
    bool inside = false;  // whether the whole symbol lies inside the envelope
    double missing = 0;   // the part of the symbol's time without usable audio
    // Per symbol of symbols(): the natural log of how likely the stretch is with that symbol
    // in the slot, tempered as the probabilities are, without the slot's prior, the most
    // likely at 0; notHeardThere for a symbol the slot does not allow. Empty for a slot of one
    // symbol and for a path alone. Copies of one frame from several recordings add them up.
    std::vector<float> logLikelihoods;
};

struct SlotRequest {
    const Envelope* envelope = nullptr;
    const std::vector<Slot>* slots = nullptr;
    bool mirrored = false;  // the envelope runs backwards: symbols are read back to front
    double unit = 1;        // in envelope steps
    double firstFrom = 0;   // the range of the first slot's start, in envelope steps
    double firstTo = 0;
    Levels levels;
    // The signal's power at a start, where it fades; levels.signal throughout when empty.
    std::function<double(double)> signalAt;
    // Only the path is wanted (each slot's symbol, start, evidence and whether it lies
    // inside): its probabilities and its weighing against other text are left unset.
    bool pathOnly = false;
};

// Chooses the most likely symbols for a row of slots by dynamic programming over their
// starts on a grid of quarter units. Each slot may start up to half a unit off the place its
// predecessor's symbol and gap put it, which follows a keyer's or a hand's irregular timing
// and a drifting speed. A symbol's probability comes from the best path through it, against
// the best paths through the other symbols the slot allows.
std::vector<SlotChoice> decodeSlots(const SlotRequest& request);

// The prior of one character of other Morse text: any symbol of the alphabet, then a
// character gap or a word space.
double otherTextCharacterPrior();

// The natural log of the modified Bessel function I0.
double logBesselI0(double x);

}  // namespace morse
