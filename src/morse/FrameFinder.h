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
class FrameFinder {
  public:
    using FrameSink = std::function<void(const HeardFrame&)>;
    // layout must be usable().
    FrameFinder(double stepRate, FrameLayout layout, FrameSink sink);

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

    void search(bool finishing);
    std::optional<Word> findWord(bool finishing, bool& waiting);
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
    double dataEnd() const {
        return static_cast<double>(historyStart_ + static_cast<std::int64_t>(history_.size()));
    }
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
    FrameSink sink_;
    std::vector<std::complex<float>> history_;
    std::vector<std::uint8_t> historyMissing_;
    std::int64_t historyStart_ = 0;
    std::deque<TonePoint> tone_;
    double scanFrom_ = 0;
    std::optional<double> lastEnd_;  // where the last frame found ended
    double lastSearch_ = 0;
    double awaitedEnd_ = 0;  // the end of a found frame still being recorded
};

}  // namespace morse
