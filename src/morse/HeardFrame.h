// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <vector>

#include "morse/MorseCode.h"

namespace morse {

// One character as heard: the most likely symbol of the whole Morse alphabet, how likely it
// is, and the runner-up. Where a field's digit belongs, a symbol that is no hexadecimal digit
// (a T, say) may be the most likely one: the field then holds no number.
struct HeardCharacter {
    char symbol = '?';
    double confidence = 0;  // the probability of symbol, 0 to 1
    char alternative = '?';
    double alternativeConfidence = 0;
    double missing = 0;  // the part of its time for which the recording had no usable audio
    // Per symbol of symbols(): the tempered natural log of how likely the recording is with
    // that symbol here, without the field's prior, the most likely at 0 (see
    // SlotChoice::logLikelihoods); empty where not measured.
    std::vector<float> logLikelihoods;
};

// One field of a frame. A field cut off by the recording's start or end, or drowned, was not
// heard: its text is empty and it has no characters.
struct HeardField {
    std::string text;
    std::vector<HeardCharacter> characters;

    bool heard() const { return !text.empty(); }
    // Whether every character heard is a hexadecimal digit, so the field holds a number.
    bool hexadecimal() const;
    // The probability that every character is right (1 for a field not heard).
    double confidence() const;
};

// A beacon frame found in a recording.
struct HeardFrame {
    double start = 0;  // seconds from the recording's start to the first character heard
    double end = 0;    // ... and to the end of the last one heard
    // Seconds from the recording's start to where the frame's word begins, or would begin where
    // the recording cut it off: copies of a frame from several recordings are matched by it.
    double origin = 0;
    double toneHz = 0;
    int track = 0;  // the tone track it was heard on (see TonePoint::track)
    double wpm = 0;
    double snrDb = 0;        // carrier power during key-down over the noise power in 2500 Hz
    bool wordHeard = false;  // whether the layout's word lies inside the recording
    std::vector<HeardField> fields;  // one a field of the layout, in frame order
    // How much better the frame explains its stretch of the recording than anything else:
    // the natural log of its likelihood over that of the best other explanation, noise
    // alone or any other Morse text at the same speed. A frame is decided when this reaches
    // decisionMargin; only decided frames are frames, the rest are reported as stretches
    // that are not one.
    double margin = 0;
    // The same for the layout's word alone (0 when the frame was decoded backwards from the next
    // frame's word): it can reach only about 5.4 a letter, the log of the alphabet's size and of
    // the two gaps.
    double wordMargin = 0;
    bool decided = false;

    // The probability that every heard character is right.
    double confidence() const;
};

// The margin a frame needs. Noise alone and other Morse text (call signs, QSO text, other
// satellites' beacons with hexadecimal groups) stay below it: measured on hours of noise and
// on keying from other programs, the highest margin seen there was far below it, while a
// frame heard whole at -10 dB reaches hundreds.
constexpr double decisionMargin = 12;
constexpr double wordDecisionMargin = 8;

// No recorded sound reaches this: a float sample beyond it is a writer's or a decoder's
// fault. (Some programs write floats at a 16-bit integer's scale, up to 32768.)
constexpr float beyondAnyScale = 1e5F;

// A stretch of a recording without usable audio, which the decoder took as missing rather
// than as signal or silence.
struct MissingAudio {
    enum class Reason { NotANumber, FarBeyondFullScale, DigitalSilence, NoiseBurst };
    double from = 0;  // seconds from the recording's start
    double to = 0;
    Reason reason = Reason::NotANumber;
};

// The reason in words: "samples that are not numbers", ...
const char* describe(MissingAudio::Reason reason);

// A tracked tone at one moment, for a waterfall display. Every tone of the band has its own
// track, numbered from 1 in the order the tones were found.
struct TonePoint {
    int track = 0;
    double seconds = 0;
    double hz = 0;
    double strength = 0;  // the tone's power over the noise's median in its FFT bin
};

}  // namespace morse
