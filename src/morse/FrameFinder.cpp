// SPDX-License-Identifier: MIT
#include "morse/FrameFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "morse/PathFrame.h"
#include "morse/PathMeasure.h"

namespace morse {
namespace {

constexpr double slowestWpm = 8;
constexpr double fastestWpm = 35;
constexpr double wpmStep = 1.03;
constexpr int grid = 4;                // search positions per unit
constexpr double wordThreshold = 3.2;  // key-down over key-up power that marks a VOKA
constexpr double searchEvery = 4;      // seconds of new envelope between searches
constexpr double lookEvery = 0.25;     // seconds between looks at a frame being heard
// Key-up longer than a word space (7 units) keyed a little slow: a frame is tried as whole
// only after such a stretch. Keyers that leave 10 units between words have it inside their
// frames too; the frame tried there is found unfinished, at the cost of one decoding.
constexpr double quietUnits = 9;
constexpr double keepSeconds = 150;        // envelope kept before the search point
constexpr int longestGapUnits = 60;        // longest pause between frames a backward decode spans
constexpr double wordReach = 30;           // units after a first match that the best one may start
constexpr double fadeAllowanceDb = 6;      // how much weaker a frame cut by the start may be
constexpr double offMissingAllowed = 0.5;  // part of a word's key-up units that may be missing
// How far below the word margin a frame needs its word may score when decoded alone and
// still be decoded with its frame. The word alone and the word within its frame differ by
// the levels and the timing measured over more keying: over every bench material (our
// generator, ebook2cw, the bench's own keyer, every impairment, other Morse text) and the
// tests' recordings, a decided frame's word scored at most 5.5 lower alone than within it.
constexpr double wordAloneAllowance = 8;
// The same for the key-down unit's SNR: a decided frame's word alone showed 8.4 dB or more,
// the matches of noise mostly below leastUnitSnrDb, many below this.
constexpr double wordAloneSnrDb = leastUnitSnrDb - 3;
// How far below the word margin a frame needs its word's slots, decoded alone on the levels
// and the timing of the frame's first pass, may score and still be decoded with the fields.
constexpr double wordPassAllowance = 4;
constexpr int speedPasses = 1;          // path-only passes more that mend the speed
constexpr double speedSettled = 0.004;  // a change of speed below this ends them

// The word between two word spaces, unit by unit: true where the key is down.
std::vector<bool> wordPattern(const std::string& word) {
    std::vector<bool> pattern(wordSpace, false);
    for (std::size_t i = 0; i < word.size(); ++i) {
        const Symbol& symbol = symbols()[static_cast<std::size_t>(symbolIndex(word[i]))];
        const std::size_t at = pattern.size();
        pattern.resize(at + static_cast<std::size_t>(symbol.units), false);
        for (const int unit : symbol.keyDown) {
            pattern[at + static_cast<std::size_t>(unit)] = true;
        }
        pattern.resize(pattern.size() + (i + 1 == word.size() ? wordSpace : characterGap), false);
    }
    return pattern;
}

std::vector<double> unitsToTry(double stepRate) {
    std::vector<double> units;
    for (double wpm = slowestWpm; wpm <= fastestWpm * 1.001; wpm *= wpmStep) {
        units.push_back(1.2 / wpm * stepRate);
    }
    return units;
}

std::vector<Slot> reversedSlots(const std::vector<Slot>& forward) {
    std::vector<Slot> reversed;
    for (std::size_t i = forward.size(); i-- > 0;) {
        Slot slot = forward[i];
        slot.gapAfter = i > 0 ? forward[i - 1].gapAfter : 0;
        reversed.push_back(std::move(slot));
    }
    return reversed;
}

// The slots with only the symbols a frame holds: a hexadecimal digit in a field, the word's
// own letter. The pass that mends the speed needs a path, not a choice among the whole
// alphabet, and a third of the symbols makes it about three times cheaper.
std::vector<Slot> measuringSlots(const std::vector<Slot>& slots) {
    std::vector<Slot> measuring;
    for (const Slot& slot : slots) {
        Slot kept{{}, slot.field, slot.gapAfter, {}};
        for (std::size_t k = 0; k < slot.allowed.size(); ++k) {
            if (slot.field >= 0 && !isHexSymbol(slot.allowed[k])) {
                continue;
            }
            kept.allowed.push_back(slot.allowed[k]);
            if (!slot.logPrior.empty()) {
                kept.logPrior.push_back(slot.logPrior[k]);
            }
        }
        measuring.push_back(std::move(kept));
    }
    return measuring;
}

// The layout's word matched at one speed, start by start along a grid of quarter units. The
// matched filter's outputs are made only as far as the starts looked at need them: after a
// match that is no frame the search begins again just past it, and the first match and the
// best one near it lie a word or two ahead, far short of the whole stretch kept.
struct WordMatch {
    double start = 0;
    double unit = 0;
    double ratio = 0;  // mean key-down over mean key-up power
    double on = 0;     // mean key-down power
    double off = 0;    // mean key-up power
};

class WordScan {
  public:
    WordScan(const Envelope& envelope, const std::vector<bool>& pattern, double offset,
             double origin, double unit, int positions)
        : envelope_(envelope),
          pattern_(pattern),
          offset_(offset),
          origin_(origin),
          unit_(unit),
          positions_(std::max(positions, 0)),
          starts_(positions - grid * static_cast<int>(pattern.size()) + 1),
          gaps_(envelope.anyMissing()) {
        // The word's runs of key-down units (a dah is three), as grid offsets from where the
        // run begins to just after it ends.
        for (std::size_t k = 0; k < pattern_.size(); ++k) {
            if (pattern_[k] && (k == 0 || !pattern_[k - 1])) {
                onRuns_.emplace_back(k * grid, k * grid);
            }
            if (pattern_[k]) {
                onRuns_.back().second = (k + 1) * grid;
                onUnits_ += 1;
            }
        }
        offUnits_ = static_cast<double>(pattern_.size()) - onUnits_;
        // The running sums along every grid-th position: sums[m + grid] is energy[m] plus
        // sums[m], so a word's units at any start take a few look-ups.
        strided_.assign(grid, 0.0);
    }

    int starts() const { return starts_; }
    double start(int i) const { return origin_ + i * unit_ / grid + wordSpace * unit_; }

    // The match at the i-th start, if the word's key-down units stand out of its key-up ones.
    std::optional<WordMatch> matchAt(int i) {
        const std::size_t span = pattern_.size() * grid;
        extendTo(static_cast<std::size_t>(i) + span - grid + 1);
        double on = 0;
        double off = 0;
        double onCount = 0;
        double offCount = 0;
        // Two ways, so that a recording without missing audio pays nothing for it.
        if (gaps_) {
            for (std::size_t k = 0; k < pattern_.size(); ++k) {
                const std::size_t m = static_cast<std::size_t>(i) + k * grid;
                (pattern_[k] ? on : off) += weight_[m] * energy_[m];
                (pattern_[k] ? onCount : offCount) += weight_[m];
            }
            // Every key-down unit of a word must be heard, and most of its key-up ones: a
            // match made of what is left around a dropout or a burst is no word.
            if (onCount < onUnits_ || offCount < (1 - offMissingAllowed) * offUnits_) {
                return std::nullopt;
            }
        } else {
            // Each run of units, and the whole word, from two running sums.
            const double* sums = strided_.data() + i;
            for (const auto& [from, to] : onRuns_) {
                on += sums[to] - sums[from];
            }
            off = sums[span] - sums[0] - on;
            onCount = onUnits_;
            offCount = offUnits_;
        }
        // Most starts fall well short: they are told without a division. The margin keeps
        // every start the divisions below would take.
        if (on * offCount < 0.99 * wordThreshold * onCount * off) {
            return std::nullopt;
        }
        on /= onCount;
        off = std::max(off / offCount, 1e-30);
        if (on / off < wordThreshold) {
            return std::nullopt;
        }
        return WordMatch{start(i), unit_, on / off, on, off};
    }

  private:
    // The matched filter's outputs at the first `count` positions. Where audio is missing a
    // unit tells neither key-down nor key-up: it has no weight.
    void extendTo(std::size_t count) {
        count = std::min(count, static_cast<std::size_t>(positions_));
        for (std::size_t m = energy_.size(); m < count; ++m) {
            const double position = offset_ + static_cast<double>(m) * unit_ / grid;
            energy_.push_back(envelope_.energy(position, unit_));
            if (gaps_) {
                weight_.push_back(envelope_.missing(position, unit_) > 0 ? 0.0 : 1.0);
            } else {
                strided_.push_back(strided_[m] + energy_[m]);
            }
        }
    }

    const Envelope& envelope_;
    const std::vector<bool>& pattern_;
    double offset_;  // the first position, in the envelope's steps
    double origin_;  // the first position, in absolute steps
    double unit_;
    int positions_;
    int starts_;
    bool gaps_;
    double onUnits_ = 0;
    double offUnits_ = 0;
    std::vector<std::pair<std::size_t, std::size_t>> onRuns_;
    std::vector<double> energy_;
    std::vector<double> weight_;
    std::vector<double> strided_;
};

}  // namespace

FrameFinder::FrameFinder(double stepRate, FrameLayout layout, FrameSink sink,
                         std::int64_t firstStep)
    : stepRate_(stepRate),
      layout_(std::move(layout)),
      slots_(frameSlots(layout_)),
      backwardSlots_(reversedSlots(slots_)),
      wordSlots_(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(layout_.word.size())),
      measuringSlots_(measuringSlots(slots_)),
      backwardMeasuringSlots_(reversedSlots(measuringSlots_)),
      wordMeasuringSlots_(measuringSlots(wordSlots_)),
      wordPattern_(wordPattern(layout_.word)),
      longestFrameUnits_(longestFrameUnits(layout_)),
      shortestFrameUnits_(shortestFrameUnits(layout_)),
      sink_(std::move(sink)),
      lookSteps_(std::max<std::int64_t>(1, std::llround(lookEvery * stepRate))),
      nextLook_(lookSteps_ - firstStep % lookSteps_),
      firstStep_(firstStep) {}

void FrameFinder::push(const std::vector<std::complex<float>>& steps,
                       const std::vector<std::uint8_t>& missing,
                       const std::vector<TonePoint>& tone) {
    history_.insert(history_.end(), steps.begin(), steps.end());
    historyMissing_.insert(historyMissing_.end(), missing.begin(), missing.end());
    historyMissing_.resize(history_.size(), 0);
    tone_.insert(tone_.end(), tone.begin(), tone.end());
    const std::int64_t end = historyStart_ + static_cast<std::int64_t>(history_.size());
    while (nextLook_ <= end) {
        lookedTo_ = nextLook_;
        look();
        nextLook_ += lookSteps_;
    }
}

void FrameFinder::finish() {
    lookedTo_ = historyStart_ + static_cast<std::int64_t>(history_.size());
    search(true);
}

// The word is searched for every few seconds; a frame found is looked at every look until
// it has been heard whole.
void FrameFinder::look() {
    const auto looksPerSearch = std::llround(searchEvery / lookEvery);
    if (awaited_ || ((lookedTo_ + firstStep_) / lookSteps_) % looksPerSearch == 0) {
        search(false);
    }
}

// The first VOKA after scanFrom_, as the best match of the pattern over speeds and starts
// near the first place any speed matches it.
std::optional<FrameFinder::Word> FrameFinder::findWord(bool finishing) {
    const std::vector<bool>& pattern = wordPattern_;
    const auto span = static_cast<double>(pattern.size());
    const std::vector<double> units = unitsToTry(stepRate_);
    const double longest = units.front();
    // Only the stretch searched: the envelope kept before it may be minutes long.
    const double searchFrom =
        std::max(scanFrom_ - wordSpace * longest, static_cast<double>(historyStart_));
    const std::size_t skipped = std::min(
        static_cast<std::size_t>(searchFrom - static_cast<double>(historyStart_)), history_.size());
    const double end = dataEnd();
    const auto base = static_cast<double>(historyStart_ + static_cast<std::int64_t>(skipped));
    const Envelope envelope(history_.data() + skipped, historyMissing_.data() + skipped,
                            static_cast<std::size_t>(end - base), false);

    std::vector<WordScan> scans;
    scans.reserve(units.size());
    for (const double unit : units) {
        const double origin = std::max(scanFrom_ - wordSpace * unit, base);
        const int positions = static_cast<int>((end - origin) / (unit / grid)) + 1;
        scans.emplace_back(envelope, pattern, origin - base, origin, unit, positions);
    }
    // The first match at any speed: each speed is looked at only up to the first one so far.
    double first = end;
    double firstUnit = 0;
    for (WordScan& scan : scans) {
        for (int i = 0; i < scan.starts() && scan.start(i) < first; ++i) {
            if (const std::optional<WordMatch> match = scan.matchAt(i)) {
                first = match->start;
                firstUnit = match->unit;
                break;
            }
        }
    }
    if (first >= end) {
        scanFrom_ = std::max(scanFrom_, end - (span + wordSpace) * longest);
        return std::nullopt;
    }
    // A partial match, at the wrong speed or overlapping the word, comes first; the word itself
    // matches best within a word's length of it.
    const double until = first + wordReach * firstUnit;
    if (!finishing && until + span * longest > end) {
        return std::nullopt;
    }
    Word best;
    for (WordScan& scan : scans) {
        for (int i = 0; i < scan.starts() && scan.start(i) <= until; ++i) {
            const std::optional<WordMatch> match = scan.matchAt(i);
            if (match && match->ratio > best.ratio) {
                best = {match->start,
                        match->unit,
                        match->ratio,
                        {match->off, match->on - match->off},
                        std::nullopt};
            }
        }
    }
    return best;
}

// Decodes the slots of a frame in the envelope between two absolute steps, forwards from
// `from` or backwards from `to`; firstFrom and firstTo place the first slot, counted from
// where the decoding begins. Two passes: the second with the speed, the levels and the
// fading that the first one's path shows.
std::optional<FrameFinder::Decoded> FrameFinder::decode(double from, double to, bool backwards,
                                                        double firstFrom, double firstTo,
                                                        double unit, Levels levels) const {
    return decodeWith(backwards ? backwardSlots_ : slots_,
                      backwards ? backwardMeasuringSlots_ : measuringSlots_, from, to, backwards,
                      firstFrom, firstTo, unit, levels, leastUnitSnrDb);
}

std::optional<FrameFinder::Decoded> FrameFinder::decodeWith(const std::vector<Slot>& slots,
                                                            const std::vector<Slot>& measuring,
                                                            double from, double to, bool backwards,
                                                            double firstFrom, double firstTo,
                                                            double unit, Levels levels,
                                                            double leastSnrDb) const {
    const double requestedFrom = from;
    from = std::max(from, static_cast<double>(historyStart_));
    to = std::min(to, dataEnd());
    const auto a = static_cast<std::size_t>(std::floor(from - static_cast<double>(historyStart_)));
    const auto b = static_cast<std::size_t>(std::floor(to - static_cast<double>(historyStart_)));
    if (b <= a + static_cast<std::size_t>(20 * unit)) {
        return std::nullopt;
    }
    const Envelope envelope(history_.data() + a, historyMissing_.data() + a, b - a, backwards);
    // The first slot's place, counted from the stretch actually taken.
    const double shift =
        backwards
            ? to - static_cast<double>(historyStart_ + static_cast<std::int64_t>(b))
            : static_cast<double>(historyStart_ + static_cast<std::int64_t>(a)) - requestedFrom;
    firstFrom = std::max(0.0, firstFrom - shift);
    firstTo = std::max(firstFrom, firstTo - shift);

    SlotRequest request;
    request.envelope = &envelope;
    request.slots = &slots;
    request.mirrored = backwards;
    request.unit = unit;
    request.firstFrom = firstFrom;
    request.firstTo = firstTo;
    request.levels.noise = envelope.stepNoise() * unit;
    request.levels.signal = std::max(levels.signal, 0.5 * request.levels.noise);
    // The first passes only measure the path; its probabilities are the last pass's. A
    // speed a few percent off is only partly mended by one pass (the path keeps close to the
    // timing it was given), so where it moved, it is measured once more on the frame's own
    // symbols.
    request.pathOnly = true;
    std::vector<SlotChoice> path = decodeSlots(request);
    Measured measured = measure(envelope, slots, path, backwards, unit);
    // A frame whose key-down units barely rise above the noise is no frame (frameOf), however
    // its characters read: the later passes, the last four times the first's cost, are not run for
    // it.
    if (10 * std::log10(measured.levels.signal / measured.levels.noise) < leastSnrDb) {
        return std::nullopt;
    }
    for (int pass = 0;
         pass < speedPasses && std::abs(measured.unit - request.unit) > speedSettled * request.unit;
         ++pass) {
        request.unit = measured.unit;
        request.levels.noise = envelope.stepNoise() * request.unit;
        request.slots = &measuring;
        path = decodeSlots(request);
        measured = measure(envelope, slots, path, backwards, request.unit);
    }
    request.pathOnly = false;
    request.slots = &slots;
    request.unit = measured.unit;
    // The fitted start, or the first pass's own where the speed drifts and the fit misses it.
    request.firstFrom =
        std::max(0.0, std::min(measured.firstStart, path.front().start) - measured.unit / 2);
    request.firstTo = std::max(measured.firstStart, path.front().start) + measured.unit / 2;
    request.levels = measured.levels;
    request.signalAt = signalAlong(measured, stepRate_);
    Decoded decoded{{}, request.unit, request.levels, std::nullopt};
    // Decoded forwards, a frame is decided only if its word leads other text; the word's
    // margin comes out of the word's slots alone on the same levels and timing (over the
    // bench's materials and the tests, never more than 1.6 below the whole frame's), at a
    // fiftieth of the fields' cost.
    if (!backwards && slots.size() == slots_.size()) {
        SlotRequest word = request;
        word.slots = &wordSlots_;
        path = decodeSlots(word);
        const double wordMargin = path.back().pathScore - path.back().otherText;
        if (wordMargin < wordDecisionMargin - wordPassAllowance) {
            decoded.wordOnly = wordMargin;
        }
    }
    if (!decoded.wordOnly) {
        path = decodeSlots(request);
    }
    const auto length = static_cast<double>(b - a);
    for (std::size_t j = 0; j < path.size(); ++j) {
        SlotChoice choice = path[backwards ? path.size() - 1 - j : j];
        const double symbolLength =
            symbols()[static_cast<std::size_t>(choice.symbol)].units * request.unit;
        const double start = backwards ? length - choice.start - symbolLength : choice.start;
        choice.start = static_cast<double>(a + static_cast<std::size_t>(historyStart_)) + start;
        decoded.choices.push_back(choice);
    }
    return decoded;
}

// The word decoded by itself, with the levels and the speed of its match: a fiftieth or less
// of what the whole frame costs. On another station's track almost every match of the word
// is that station's text, which other Morse text at its speed explains better already in
// the word; only a word that could still lead its frame is decoded with the frame.
FrameFinder::WordAlone FrameFinder::wordAlone(const Word& w) const {
    const double margin = (wordSpace + 1) * w.unit;
    const double end = w.start + (static_cast<double>(wordPattern_.size()) + 2) * w.unit;
    const std::optional<Decoded> decoded =
        decodeWith(wordSlots_, wordMeasuringSlots_, w.start - margin, end, false, margin - w.unit,
                   margin + w.unit, w.unit, w.levels, -std::numeric_limits<double>::infinity());
    WordAlone word;
    if (!decoded) {
        return word;
    }
    const std::vector<SlotChoice>& choices = decoded->choices;
    word.margin = choices.back().pathScore - choices.back().otherText;
    word.unitSnrDb = 10 * std::log10(decoded->levels.signal / decoded->levels.noise);
    word.stretch = wordStretch(*decoded, *word.margin);
    return word;
}

// A word that is no frame, as a stretch with its margin; none where it is barely above the
// noise, as for a whole frame.
std::optional<HeardFrame> FrameFinder::wordStretch(const Decoded& word, double margin) const {
    const double unitSnr = 10 * std::log10(word.levels.signal / word.levels.noise);
    if (unitSnr < leastUnitSnrDb) {
        return std::nullopt;
    }
    const std::vector<SlotChoice>& choices = word.choices;
    HeardFrame stretch;
    stretch.fields.resize(layout_.widths.size());
    stretch.start = choices.front().start / stepRate_;
    const int lastUnits = symbols()[static_cast<std::size_t>(choices.back().symbol)].units;
    stretch.end = (choices.back().start + lastUnits * word.unit) / stepRate_;
    stretch.wordHeard = std::all_of(choices.begin(), choices.end(),
                                    [](const SlotChoice& choice) { return choice.inside; });
    stretch.margin = margin;
    stretch.wordMargin = margin;
    stretch.toneHz = toneBetween(choices.front().start, stretch.end * stepRate_);
    const double unitSeconds = word.unit / stepRate_;
    stretch.wpm = 1.2 / unitSeconds;
    stretch.snrDb = unitSnr - 10 * std::log10(2500 * unitSeconds);
    return stretch;
}

bool FrameFinder::WordAlone::hopeless() const {
    return margin &&
           (*margin < wordDecisionMargin - wordAloneAllowance || unitSnrDb < wordAloneSnrDb);
}

// The tone at the frame's middle, from a straight line through the tracked tone weighted
// by its strength: in the key-up gaps the tracker only follows noise, and the tone drifts.
double FrameFinder::toneBetween(double from, double to) const {
    const double middle = (from + to) / 2 / stepRate_;
    double sw = 0;
    double st = 0;
    double sf = 0;
    double stt = 0;
    double stf = 0;
    for (const TonePoint& point : tone_) {
        const double at = point.seconds * stepRate_;
        if (at < from || at > to) {
            continue;
        }
        const double w = std::clamp(point.strength - 2, 0.0, 10.0);
        const double t = point.seconds - middle;
        sw += w;
        st += w * t;
        sf += w * point.hz;
        stt += w * t * t;
        stf += w * t * point.hz;
    }
    if (sw <= 0) {
        return 0;
    }
    const double spread = sw * stt - st * st;
    const double slope = spread > 1e-9 * sw * sw ? (sw * stf - st * sf) / spread : 0;
    return (sf - slope * st) / sw;
}

std::optional<HeardFrame> FrameFinder::frameOf(const Decoded& decoded, bool backwards) const {
    std::optional<HeardFrame> frame = frameOfPath(
        {layout_, slots_, decoded.choices, decoded.unit, decoded.levels, stepRate_}, backwards);
    if (frame) {
        frame->toneHz = toneBetween(frame->start * stepRate_, frame->end * stepRate_);
    }
    return frame;
}

// The part of a frame before a VOKA that no frame found so far explains, decoded backwards
// from that VOKA. Noise there can pass for a field or two, so such a frame needs two fields
// and a signal not much weaker than the frame after it.
std::optional<HeardFrame> FrameFinder::frameBefore(const Word& w, double gapFrom,
                                                   const Decoded& after) const {
    const double from =
        std::max(gapFrom, w.start - (longestFrameUnits_ * 1.15 + longestGapUnits) * w.unit);
    const double gapLimit = std::min<double>(longestGapUnits, (w.start - from) / w.unit - 20);
    const std::optional<Decoded> before =
        decode(from, w.start, true, (wordSpace - 1) * w.unit, gapLimit * w.unit, w.unit, w.levels);
    if (!before) {
        return std::nullopt;
    }
    std::optional<HeardFrame> frame = frameOf(*before, true);
    const auto unitSnr = [](const Levels& levels) {
        return 10 * std::log10(levels.signal / levels.noise);
    };
    const auto heardFields = [](const HeardFrame& f) {
        return std::count_if(f.fields.begin(), f.fields.end(),
                             [](const HeardField& field) { return field.heard(); });
    };
    if (!frame || heardFields(*frame) < 2 ||
        unitSnr(before->levels) < unitSnr(after.levels) - fadeAllowanceDb) {
        return std::nullopt;
    }
    return frame;
}

void FrameFinder::search(bool finishing) {
    for (;;) {
        std::optional<Word> found;
        if (awaited_) {
            found.swap(awaited_);
        } else {
            found = findWord(finishing);
            if (!found) {
                break;
            }
            // Other text is told from the word alone, which does not wait for the frame.
            const WordAlone word = wordAlone(*found);
            if (word.hopeless()) {
                if (word.stretch) {
                    sink_(*word.stretch);
                }
                scanFrom_ = found->start + found->unit;
                continue;
            }
        }
        Word& w = *found;
        const double longestEnd = w.start + (longestFrameUnits_ * 1.15 + 10) * w.unit;
        double frameEnd = longestEnd;
        if (!finishing && longestEnd > dataEnd()) {
            const std::optional<double> ended = mayHaveEnded(w);
            if (!ended) {
                awaited_ = w;
                break;
            }
            frameEnd = *ended;
        }
        const double margin = (wordSpace + 1) * w.unit;
        const std::optional<Decoded> decoded = decode(
            w.start - margin, frameEnd, false, margin - w.unit, margin + w.unit, w.unit, w.levels);
        if (frameEnd < longestEnd && !(decoded && whole(*decoded, frameEnd))) {
            w.unfinishedAt = frameEnd;
            awaited_ = w;
            break;
        }
        if (decoded && decoded->wordOnly) {
            if (const std::optional<HeardFrame> stretch =
                    wordStretch(*decoded, *decoded->wordOnly)) {
                sink_(*stretch);
            }
            scanFrom_ = w.start + w.unit;
            continue;
        }
        std::optional<HeardFrame> frame;
        if (decoded) {
            frame = frameOf(*decoded, false);
        }
        const double gapFrom = lastEnd_.value_or(static_cast<double>(historyStart_));
        const bool decided = frame && frame->decided;
        if (decided && w.start - gapFrom > (wordSpace + 40) * w.unit) {
            if (const std::optional<HeardFrame> before = frameBefore(w, gapFrom, *decoded)) {
                sink_(*before);
            }
        }
        if (frame) {
            sink_(*frame);
        }
        // A stretch that is no frame may still hold the start of one.
        if (decided) {
            lastEnd_ = frame->end * stepRate_;
            scanFrom_ = *lastEnd_;
        } else {
            scanFrom_ = w.start + w.unit;
        }
    }
    forget();
}

std::optional<double> FrameFinder::mayHaveEnded(const Word& w) const {
    const double end = dataEnd();
    const double quietFrom = end - quietUnits * w.unit;
    if (quietFrom < w.start + shortestFrameUnits_ * 0.85 * w.unit ||
        keyDownBetween(w, quietFrom, end)) {
        return std::nullopt;
    }
    // Found unfinished before: the key must have gone down since.
    if (w.unfinishedAt && !keyDownBetween(w, *w.unfinishedAt - w.unit, quietFrom)) {
        return std::nullopt;
    }
    return end;
}

// Whether any unit of the stretch holds more than halfway from the word's key-up power to its
// key-down power. Audio missing there may have held anything: a frame's remaining characters
// fit in a dropout as well as silence does.
bool FrameFinder::keyDownBetween(const Word& w, double from, double to) const {
    from = std::max(from, static_cast<double>(historyStart_));
    if (to - from < w.unit) {
        return false;
    }
    const auto a = static_cast<std::size_t>(from - static_cast<double>(historyStart_));
    const auto b = static_cast<std::size_t>(to - static_cast<double>(historyStart_));
    const Envelope envelope(history_.data() + a, historyMissing_.data() + a, b - a, false);
    if (envelope.anyMissing()) {
        return true;
    }
    const double threshold = w.levels.noise + w.levels.signal / 2;
    for (double at = 0; at + w.unit <= static_cast<double>(b - a); at += w.unit / 2) {
        if (envelope.energy(at, w.unit) > threshold) {
            return true;
        }
    }
    return false;
}

// Whether every slot of the frame lies inside the stretch, the last heard and well before its
// end. A path may run on through missing audio, which fits any characters: a frame whose last
// character was not heard may still be sending.
bool FrameFinder::whole(const Decoded& decoded, double to) const {
    if (decoded.wordOnly) {
        return true;
    }
    const std::vector<SlotChoice>& choices = decoded.choices;
    if (choices.size() != slots_.size() ||
        !std::all_of(choices.begin(), choices.end(),
                     [](const SlotChoice& choice) { return choice.inside; })) {
        return false;
    }
    const SlotChoice& last = choices.back();
    if (last.missing > 0) {
        return false;
    }
    const double lastEnd =
        last.start + symbols()[static_cast<std::size_t>(last.symbol)].units * decoded.unit;
    return lastEnd <= to - quietUnits / 2 * decoded.unit;
}

void FrameFinder::forget() {
    // A backward decoding reaches at most a frame and a pause before a word, which lies
    // after scanFrom_: the last frame's end, long ago on a station that never sent one
    // again, holds nothing back.
    const double keepFrom = scanFrom_ - keepSeconds * stepRate_;
    const auto drop = static_cast<std::int64_t>(keepFrom) - historyStart_;
    if (drop > static_cast<std::int64_t>(30 * stepRate_)) {
        history_.erase(history_.begin(), history_.begin() + drop);
        historyMissing_.erase(historyMissing_.begin(), historyMissing_.begin() + drop);
        historyStart_ += drop;
    }
    while (!tone_.empty() &&
           tone_.front().seconds * stepRate_ < static_cast<double>(historyStart_)) {
        tone_.pop_front();
    }
}

}  // namespace morse
