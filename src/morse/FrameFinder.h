// SPDX-License-Identifier: MIT
#pragma once

#include <complex>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "morse/HeardFrame.h"
#include "morse/SlotDecoder.h"

namespace morse {

// Finds and decodes frames of a layout in the tone's envelope as it arrives. A frame is found
// by its word, between word spaces, at any speed from 8 to 35 WPM; its characters are then
// decoded forwards from there. The stretch before a frame that no earlier frame explains
// (the recording started in the middle of a frame, or a fade hid a VOKA) is decoded
// backwards from that frame's word. Only the last few minutes of the envelope are kept.
//
// A frame is given as soon as it has ended: once the key has stayed up after it for longer
// than any gap within a frame and every one of its characters was heard. The envelope is
// looked at only at fixed steps counted from the recording's start, so the frames found do
// not depend on how the envelope was cut into pushes, and finders of different tracks look
// at the same moments.
class FrameFinder {
  public:
    using FrameSink = std::function<void(const HeardFrame&)>;
    // layout must be usable(); firstStep is the step of the recording that is the finder's
    // step 0.
    FrameFinder(double stepRate, FrameLayout layout, FrameSink sink, std::int64_t firstStep = 0);

    // missing: one flag a step, set where the recording had no usable audio.
    void push(const std::vector<std::complex<float>>& steps,
              const std::vector<std::uint8_t>& missing, const std::vector<TonePoint>& tone);
    void finish();

  private:
    struct Word {
        double start = 0;  // absolute envelope step where the V begins
        double unit = 0;   // in envelope steps
        double ratio = 0;  // mean key-down over mean key-up matched-filter power
        Levels levels;
        // Where a decoding of the frame so far found it unfinished: it is not tried again
        // before the key has been down after that.
        std::optional<double> unfinishedAt;
    };
    struct Decoded {
        std::vector<SlotChoice> choices;  // in frame order, starts in absolute steps
        double unit = 0;
        Levels levels;
        // Set where only the word was decoded, so far behind other text that the frame could
        // not be decided: its margin (choices holds the word's slots alone).
        std::optional<double> wordOnly;
    };

    // The layout's word decoded alone: its margin over other Morse text, its key-down
    // unit's SNR, and the stretch to report where it is no frame (none where it is barely
    // above the noise).
    struct WordAlone {
        std::optional<double> margin;  // none where the word could not be decoded
        double unitSnrDb = 0;
        std::optional<HeardFrame> stretch;
        // Whether the word is so far behind other text, or so weak, that no frame decoded
        // with it could be decided.
        bool hopeless() const;
    };

    void look();
    void search(bool finishing);
    // The end of the stretch to decode the frame of w over, once it may be whole: the latest
    // step while the key stays up after the frame's shortest length; none while it is still
    // keying.
    std::optional<double> mayHaveEnded(const Word& w) const;
    bool keyDownBetween(const Word& w, double from, double to) const;
    bool whole(const Decoded& decoded, double to) const;
    std::optional<Word> findWord(bool finishing);
    std::optional<Decoded> decode(double from, double to, bool backwards, double firstFrom,
                                  double firstTo, double unit, Levels levels) const;
    // With the slots given (measuring: the same with the layout's own symbols alone, for the
    // passes that mend the speed); none where the first pass's levels show a key-down unit below
    // leastSnrDb.
    std::optional<Decoded> decodeWith(const std::vector<Slot>& slots,
                                      const std::vector<Slot>& measuring, double from, double to,
                                      bool backwards, double firstFrom, double firstTo, double unit,
                                      Levels levels, double leastSnrDb) const;
    WordAlone wordAlone(const Word& w) const;
    std::optional<HeardFrame> wordStretch(const Decoded& word, double margin) const;
    std::optional<HeardFrame> frameOf(const Decoded& decoded, bool backwards) const;
    std::optional<HeardFrame> frameBefore(const Word& w, double gapFrom,
                                          const Decoded& after) const;
    double toneBetween(double from, double to) const;
    // The end of the envelope looked at: the search sees no further than the latest look.
    double dataEnd() const { return static_cast<double>(lookedTo_); }
    void forget();

    double stepRate_;
    FrameLayout layout_;
    std::vector<Slot> slots_;
    std::vector<Slot> backwardSlots_;
    std::vector<Slot> wordSlots_;  // the first slots_, the word's letters
    // The same slots with the layout's own symbols alone, for the passes that only measure.
    std::vector<Slot> measuringSlots_;
    std::vector<Slot> backwardMeasuringSlots_;
    std::vector<Slot> wordMeasuringSlots_;
    std::vector<bool> wordPattern_;  // the word between word spaces, unit by unit: key down
    int longestFrameUnits_;
    int shortestFrameUnits_;
    FrameSink sink_;
    std::vector<std::complex<float>> history_;
    std::vector<std::uint8_t> historyMissing_;
    std::int64_t historyStart_ = 0;
    std::deque<TonePoint> tone_;
    double scanFrom_ = 0;
    std::optional<double> lastEnd_;  // where the last frame found ended
    std::int64_t lookSteps_;         // steps between two looks
    std::int64_t nextLook_;          // the step of the next look
    std::int64_t lookedTo_ = 0;
    std::int64_t firstStep_;
    std::optional<Word> awaited_;  // a word found whose frame is still being heard
};

}  // namespace morse
