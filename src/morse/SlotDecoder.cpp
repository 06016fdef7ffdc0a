// SPDX-License-Identifier: MIT
#include "morse/SlotDecoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace morse {
namespace {

constexpr int grid = 6;  // positions per unit
// A keyer's gap is not the layout's exact length: a hand, or a keyer that does not keep
// time, stretches each element and each gap by several percent, and a word space of seven
// units by the most. So the next slot may start off its predecessor's timing by a spread
// that grows with the gap: about a tenth of a unit for the edges themselves, and 6% of the
// gap, the keying's own jitter. The penalty is the log of that Gaussian spread, so a small
// wander costs almost nothing and a large one much.
constexpr double edgeSpread = 0.12;  // units
constexpr double gapSpread = 0.06;   // of the gap's length
constexpr double slackWidth = 2.5;   // spreads, either way
// The first slot's start, and the end of a symbol where two explanations are weighed, move
// by a fixed half unit.
constexpr int slack = 3;
double spreadOf(int gapUnits) {
    return (edgeSpread + gapSpread * gapUnits) * grid;
}

// Positions a slot may start off its predecessor's timing after a gap of gapUnits.
int slackOf(int gapUnits) {
    return static_cast<int>(std::ceil(slackWidth * spreadOf(gapUnits)));
}

float slackCost(int gapUnits, int d) {
    const double z = d / spreadOf(gapUnits);
    return static_cast<float>(0.5 * z * z);
}

// A gap's slack with the cost of each offset, -reach to reach, made once for a loop over
// every position.
struct GapSlack {
    int gapUnits = 0;
    int reach = 0;
    std::vector<float> cost;

    explicit GapSlack(int gap) : gapUnits(gap), reach(slackOf(gap)) {
        for (int d = -reach; d <= reach; ++d) {
            cost.push_back(slackCost(gap, d));
        }
    }
    float costOf(int d) const {
        const int index = d + reach;
        return cost[static_cast<std::size_t>(index)];
    }
};
constexpr float impossible = -1e30F;
// A key-up unit of other text beyond its gaps (a pause, or the stretch after it ends). Both
// explanations of a stretch, the layout and other text, may pause alike when they are
// weighed against each other.
constexpr float pausePrior = -1.0F;
// The frame's path may pause too: many keyers leave more than the standard gaps (Debian's
// cw and morse key ten units between words), and spacing for a slower speed stretches every
// gap between characters. So a slot may start whole units after its predecessor's gap, the
// lattice leaving room for pauses as long as the gap again. A pause costs the path more
// than the weighing, so that a weak frame keeps its layout's timing unless the signal says
// otherwise: at one nat a unit, the path of a weak or fading frame pauses to chase noise
// (the bench's own keyer at -6 dB: 94% of frames exact against 99% at two); at three, cw's
// heavy weighting at 25 WPM loses a character.
constexpr float pathPausePrior = -2.0F;
int pauseRoom(int gapUnits) {
    return gapUnits >= characterGap ? gapUnits : 0;
}

// The larger of two scores, as std::max chooses it (the first unless the second is larger),
// but by value: GCC turns a loop of this into vector maxima, and a loop of std::max, which
// returns a reference, into a branch per position.
inline float larger(float a, float b) {
    return a < b ? b : a;
}

// When a frame is weighed against other text, a unit the model calls key-down may be key-up
// after all, and the other way round: a keyer's element a little short or long, an edge
// that falls inside the unit, a fade deeper than the levels say. With that small chance the
// ratio of a unit's likelihoods stays within about ±log(1/unitSlip), however clean the
// signal, so that a clean recording weighs a unit the layout's timing misplaces as a slip,
// not as an impossibility. (The path itself is chosen on the unbounded ratios: among paths
// of the same layout, the sharper evidence decides better.)
constexpr double unitSlip = 1e-3;

std::vector<float> bounded(const std::vector<float>& evidence) {
    std::vector<float> out(evidence.size());
    for (std::size_t q = 0; q < evidence.size(); ++q) {
        const double p = std::exp(std::min(static_cast<double>(evidence[q]), 50.0));
        out[q] = static_cast<float>(std::log((1 - unitSlip) * p + unitSlip) -
                                    std::log((1 - unitSlip) + unitSlip * p));
    }
    return out;
}

// The log-likelihood ratio, for each grid position, of a key-down unit there over a key-up
// unit: a carrier of known power in complex Gaussian noise against the noise alone (the
// Rice and Rayleigh densities of the matched filter's magnitude).
std::vector<float> unitEvidence(const SlotRequest& request, std::size_t positions,
                                std::vector<bool>& inside) {
    std::vector<float> evidence(positions, 0.0F);
    inside.assign(positions, false);
    const double sigma = std::sqrt(request.levels.noise);
    const double step = request.unit / grid;
    for (std::size_t q = 0; q < positions; ++q) {
        const double start = request.firstFrom + static_cast<double>(q) * step;
        if (!request.envelope->covers(start, request.unit)) {
            continue;
        }
        inside[q] = true;
        // Missing audio is evidence of neither key-down nor key-up.
        if (request.envelope->missing(start, request.unit) > 0) {
            continue;
        }
        const double signal = request.signalAt ? request.signalAt(start) : request.levels.signal;
        const double rho = std::sqrt(std::max(signal, 1e-9) / request.levels.noise);
        // A click is capped at the strongest key-down unit that is at all likely.
        const double r =
            std::min(std::sqrt(request.envelope->energy(start, request.unit)) / sigma, rho + 4);
        evidence[q] = static_cast<float>(-rho * rho + logBesselI0(2 * rho * r));
    }
    return evidence;
}

struct Tables {
    std::size_t positions = 0;
    std::vector<std::vector<float>> symbolScore;  // per symbol, per grid start
    std::vector<int> length;                      // per symbol, in grid positions
};

// One key-down stretch of a symbol (a dot or a dash), in units from the symbol's start.
struct Element {
    int offset;
    int units;
};

// The symbol's elements in the order the envelope runs.
std::vector<Element> elementsOf(const Symbol& symbol, bool mirrored) {
    std::vector<bool> down(static_cast<std::size_t>(symbol.units), false);
    for (const int unit : symbol.keyDown) {
        down[static_cast<std::size_t>(mirrored ? symbol.units - 1 - unit : unit)] = true;
    }
    std::vector<Element> elements;
    for (int u = 0; u < symbol.units; ++u) {
        if (!down[static_cast<std::size_t>(u)]) {
            continue;
        }
        if (u > 0 && down[static_cast<std::size_t>(u - 1)]) {
            ++elements.back().units;
        } else {
            elements.push_back({u, 1});
        }
    }
    return elements;
}

// The evidence of an element of `units` key-down units starting at each position; a unit
// beyond the end adds nothing.
std::vector<float> elementScores(const std::vector<float>& evidence, int units) {
    std::vector<float> score(evidence.size(), 0.0F);
    for (int unit = 0; unit < units; ++unit) {
        const std::size_t offset = static_cast<std::size_t>(unit) * grid;
        const std::size_t inside = evidence.size() > offset ? evidence.size() - offset : 0;
        for (std::size_t q = 0; q < inside; ++q) {
            score[q] += evidence[q + offset];
        }
    }
    return score;
}

// Inside a character, each element may begin a little off where the one before it puts it:
// a keyer's dash or dot and the gap after it are each a few percent off, and over a long
// character (a zero: five dashes) the offsets add up to half a unit. Each element is
// placed anew after the one before, up to elementSlack positions either way, at the cost
// of the Gaussian spread of an element and its gap.
constexpr int elementSlack = 1;

float elementShiftCost(const Element& element, int d) {
    return slackCost(element.units + 1, d);
}

// The best score of a symbol's elements from each start, element by element from its last.
std::vector<float> symbolScores(const std::vector<Element>& elements,
                                const std::vector<std::vector<float>>& byLength) {
    const std::size_t size = byLength[1].size();
    // rest[p]: the best score of the elements from the current one on, when it starts at p;
    // past the end, nothing.
    std::vector<float> rest = byLength[static_cast<std::size_t>(elements.back().units)];
    std::vector<float> shifted(size, 0.0F);
    for (std::size_t i = elements.size() - 1; i-- > 0;) {
        const std::vector<float>& own = byLength[static_cast<std::size_t>(elements[i].units)];
        const int step = (elements[i + 1].offset - elements[i].offset) * grid;
        // The offsets -elementSlack to elementSlack, each with its cost.
        std::array<float, 2 * elementSlack + 1> cost{};
        for (std::size_t k = 0; k < cost.size(); ++k) {
            cost[k] = elementShiftCost(elements[i], static_cast<int>(k) - elementSlack);
        }
        const auto first = static_cast<std::size_t>(step - elementSlack);
        // Where every offset lies inside, without a branch, so the compiler runs it several
        // positions at a time; then the last positions, where an offset may fall beyond.
        const std::size_t inside = size > first + cost.size() ? size - first - cost.size() : 0;
        const float* next = rest.data() + first;
        for (std::size_t p = 0; p < inside; ++p) {
            float best = next[p] - cost[0];
            for (std::size_t k = 1; k < cost.size(); ++k) {
                best = larger(best, next[p + k] - cost[k]);
            }
            shifted[p] = own[p] + best;
        }
        for (std::size_t p = inside; p < size; ++p) {
            float best = impossible;
            for (std::size_t k = 0; k < cost.size(); ++k) {
                const std::size_t at = p + first + k;
                best = std::max(best, (at < size ? rest[at] : 0.0F) - cost[k]);
            }
            shifted[p] = own[p] + best;
        }
        rest.swap(shifted);
    }
    return rest;
}

Tables scoreSymbols(const SlotRequest& request, const std::vector<float>& evidence) {
    Tables tables;
    tables.positions = evidence.size();
    std::vector<std::vector<float>> byLength(4);
    for (int units = 1; units <= 3; ++units) {
        byLength[static_cast<std::size_t>(units)] = elementScores(evidence, units);
    }
    // A path alone needs the scores of the symbols its slots allow; weighing it against
    // other text needs every symbol's.
    std::vector<bool> used(symbols().size(), !request.pathOnly);
    for (const Slot& slot : *request.slots) {
        for (const int s : slot.allowed) {
            used[static_cast<std::size_t>(s)] = true;
        }
    }
    for (std::size_t s = 0; s < symbols().size(); ++s) {
        const Symbol& symbol = symbols()[s];
        tables.symbolScore.push_back(
            used[s] ? symbolScores(elementsOf(symbol, request.mirrored), byLength)
                    : std::vector<float>());
        tables.length.push_back(symbol.units * grid);
    }
    return tables;
}

float priorOf(const Slot& slot, std::size_t k) {
    return slot.logPrior.empty() ? 0.0F : slot.logPrior[k];
}

int advance(const Tables& tables, const Slot& slot, int symbol) {
    return tables.length[static_cast<std::size_t>(symbol)] + slot.gapAfter * grid;
}

// The best of `scores` within the slack around each position, less the slack's penalty: a
// slot may start a little off where its predecessor's timing puts it.
std::vector<float> withSlack(const std::vector<float>& scores, int gapUnits) {
    std::vector<float> out(scores.size(), impossible);
    const auto size = static_cast<int>(scores.size());
    const int reach = slackOf(gapUnits);
    // Offset by offset along the grid, without branches: an unreached score changes nothing.
    for (int d = -reach; d <= reach; ++d) {
        const float penalty = slackCost(gapUnits, d);
        const int from = std::max(0, -d);
        const int to = std::min(size, size - d);
        for (int q = from; q < to; ++q) {
            const int at = q + d;
            const float score = scores[static_cast<std::size_t>(at)];
            out[static_cast<std::size_t>(q)] =
                larger(out[static_cast<std::size_t>(q)],
                       score > impossible ? score - penalty : impossible);
        }
    }
    return out;
}

// Scores that may wait whole key-up units longer, each at the pause's cost: along the grid
// when `later` (a start reached after its predecessor's gap), back along it otherwise (what
// follows a gap that ends here).
void withPauses(std::vector<float>& scores, int gapUnits, bool later) {
    if (pauseRoom(gapUnits) == 0) {
        return;
    }
    const std::size_t size = scores.size();
    if (later) {
        for (std::size_t q = grid; q < size; ++q) {
            scores[q] = std::max(scores[q], scores[q - grid] + pathPausePrior);
        }
    } else {
        for (std::size_t q = size; q-- > grid;) {
            scores[q - grid] = std::max(scores[q - grid], scores[q] + pathPausePrior);
        }
    }
}

// The number of grid positions a row of slots can reach from the first slot's range.
int reachOf(const SlotRequest& request, int firstSpan) {
    int longest = 0;
    for (const Symbol& symbol : symbols()) {
        longest = std::max(longest, symbol.units);
    }
    int reach = firstSpan + grid * 8;
    for (const Slot& slot : *request.slots) {
        int slotLongest = 0;
        for (const int s : slot.allowed) {
            slotLongest = std::max(slotLongest, symbols()[static_cast<std::size_t>(s)].units);
        }
        reach +=
            grid * (std::min(slotLongest, longest) + slot.gapAfter + pauseRoom(slot.gapAfter)) +
            slackOf(slot.gapAfter);
    }
    return reach;
}

// After the frame's last symbol and a word space, whatever follows (the next frame, say) is
// explained freely: each unit as key-down or key-up, whichever fits. Without this a path
// shifted late would win by using the next frame's signal as its own.
std::vector<float> tailScores(const std::vector<float>& evidence) {
    std::vector<float> tail(evidence.size() + grid, 0.0F);
    for (std::size_t q = evidence.size(); q-- > 0;) {
        tail[q] = std::max(evidence[q], 0.0F) + (q + grid < tail.size() ? tail[q + grid] : 0.0F);
    }
    // Any timing of what follows, so a path gains nothing from where its own end falls.
    for (std::size_t q = 0; q < evidence.size(); ++q) {
        for (std::size_t d = 1; d < grid && q + d < tail.size(); ++d) {
            tail[q] = std::max(tail[q], tail[q + d]);
        }
    }
    return tail;
}

// Grid positions [from, to).
struct Span {
    int from = 0;
    int to = 0;
};

// The dynamic programme's tables for one request.
struct Lattice {
    const SlotRequest& request;
    Tables tables;
    Tables decisionTables;  // on bounded evidence, for weighing the layout against other text
    std::vector<bool> inside;
    std::vector<float> tail;
    int reach = 0;
    int firstSpan = 0;
    // before[j][q]: the best score of the slots before j when slot j starts at q.
    std::vector<std::vector<float>> before;
    // after[j][q]: the best score of slot j and those after it when slot j starts at q.
    std::vector<std::vector<float>> after;
    // next[j][t]: the best score of what follows slot j when slot j's symbol and gap end at
    // t (the next slot's start within the slack, or the tail after the last slot).
    std::vector<std::vector<float>> next;
    // starts[j]: where slot j can start at all, from the first slot's range, the shortest and
    // longest symbols before it and their slack. Elsewhere no path reaches it, so the passes
    // skip those positions: what they would compute there is never read.
    std::vector<Span> starts;

    float following(std::size_t j, int to) const {
        return to >= 0 && to < reach ? next[j][static_cast<std::size_t>(to)] : impossible;
    }
    // The score of slot j's k-th allowed symbol at q and the best of what follows it.
    float symbolThenRest(std::size_t j, std::size_t k, int q) const {
        const Slot& slot = (*request.slots)[j];
        const int s = slot.allowed[k];
        const float rest = following(j, q + advance(tables, slot, s));
        if (rest <= impossible) {
            return impossible;
        }
        return tables.symbolScore[static_cast<std::size_t>(s)][static_cast<std::size_t>(q)] +
               priorOf(slot, k) + rest;
    }
};

std::vector<Span> startSpans(const Lattice& lattice) {
    std::vector<Span> spans;
    Span span{0, std::min(lattice.firstSpan + 1, lattice.reach)};
    for (const Slot& slot : *lattice.request.slots) {
        spans.push_back(span);
        int shortest = std::numeric_limits<int>::max();
        int longest = 0;
        for (const int s : slot.allowed) {
            shortest = std::min(shortest, advance(lattice.tables, slot, s));
            longest = std::max(longest, advance(lattice.tables, slot, s));
        }
        span = {
            std::max(0, span.from + shortest - slack),
            std::min(lattice.reach, span.to + longest + slack + grid * pauseRoom(slot.gapAfter))};
    }
    return spans;
}

// The inner loops of the passes, one symbol along the grid: plain arrays that do not
// overlap and no branches, so that the compiler runs them several positions at a time. A
// position not reached gives `impossible`, which changes no maximum.
void arriveAfter(const float* __restrict before, const float* __restrict score, float prior,
                 int count, float* __restrict arrive) {
    for (int q = 0; q < count; ++q) {
        const float here = before[q];
        const float reached = here + score[q] + prior;
        arrive[q] = larger(arrive[q], here > impossible ? reached : impossible);
    }
}

void bestBefore(const float* __restrict rest, const float* __restrict score, float prior, int count,
                float* __restrict after) {
    for (int q = 0; q < count; ++q) {
        const float through = score[q] + prior + rest[q];
        after[q] = larger(after[q], rest[q] > impossible ? through : impossible);
    }
}

void afterGap(const float* __restrict ended, float cost, int count, float* __restrict next) {
    for (int q = 0; q < count; ++q) {
        next[q] = larger(next[q], ended[q] > impossible ? ended[q] - cost : impossible);
    }
}

// Slot j's allowed symbols, one at a time so that each runs along its own row of scores:
// run(score row at the first start, prior, first start, how many starts, the symbol's length
// in positions), for the starts the slot can take that leave room for the symbol.
template <typename Run>
void forEachSymbol(const Lattice& lattice, std::size_t j, Run run) {
    const Slot& slot = (*lattice.request.slots)[j];
    const int from = lattice.starts[j].from;
    for (std::size_t k = 0; k < slot.allowed.size(); ++k) {
        const int s = slot.allowed[k];
        const int step = advance(lattice.tables, slot, s);
        const int last = std::min(lattice.reach - step, lattice.starts[j].to);
        if (last > from) {
            run(lattice.tables.symbolScore[static_cast<std::size_t>(s)].data() + from,
                priorOf(slot, k), from, last - from, step);
        }
    }
}

void forwardPass(Lattice& lattice) {
    const std::vector<Slot>& slots = *lattice.request.slots;
    const auto positions = static_cast<std::size_t>(lattice.reach);
    lattice.before.assign(slots.size() + 1, std::vector<float>(positions, impossible));
    for (int q = 0; q <= lattice.firstSpan && q < lattice.reach; ++q) {
        lattice.before[0][static_cast<std::size_t>(q)] = 0;
    }
    for (std::size_t j = 0; j < slots.size(); ++j) {
        std::vector<float> arrive(positions, impossible);
        const std::vector<float>& before = lattice.before[j];
        forEachSymbol(
            lattice, j, [&](const float* score, float prior, int from, int count, int step) {
                arriveAfter(before.data() + from, score, prior, count, arrive.data() + step + from);
            });
        lattice.before[j + 1] = withSlack(arrive, slots[j].gapAfter);
        withPauses(lattice.before[j + 1], slots[j].gapAfter, true);
    }
}

void backwardPass(Lattice& lattice) {
    const std::vector<Slot>& slots = *lattice.request.slots;
    const auto positions = static_cast<std::size_t>(lattice.reach);
    lattice.after.assign(slots.size() + 1, std::vector<float>(positions, 0.0F));
    lattice.next.assign(slots.size(), std::vector<float>(positions, impossible));
    for (std::size_t j = slots.size(); j-- > 0;) {
        if (j + 1 == slots.size()) {
            // The last symbol's gap is counted as a word space before the tail.
            const int wordGap = grid * (wordSpace - slots[j].gapAfter);
            for (std::size_t t = 0; t < positions; ++t) {
                const std::size_t end = t + static_cast<std::size_t>(wordGap);
                lattice.next[j][t] = end < lattice.tail.size() ? lattice.tail[end] : 0.0F;
            }
        } else {
            lattice.next[j] = withSlack(lattice.after[j + 1], slots[j].gapAfter);
            withPauses(lattice.next[j], slots[j].gapAfter, false);
        }
        std::vector<float>& after = lattice.after[j];
        std::fill(after.begin(), after.end(), impossible);
        forEachSymbol(lattice, j,
                      [&](const float* score, float prior, int from, int count, int step) {
                          bestBefore(lattice.next[j].data() + step + from, score, prior, count,
                                     after.data() + from);
                      });
    }
}

// For slot j, the score of the best path through each of its allowed symbols.
std::vector<float> bestThrough(const Lattice& lattice, std::size_t j) {
    const Slot& slot = (*lattice.request.slots)[j];
    std::vector<float> through(slot.allowed.size(), impossible);
    const std::vector<float>& before = lattice.before[j];
    for (std::size_t k = 0; k < slot.allowed.size(); ++k) {
        const int s = slot.allowed[k];
        const int last =
            std::min(lattice.reach - advance(lattice.tables, slot, s), lattice.starts[j].to);
        if (last <= 0) {
            continue;
        }
        const float* score = lattice.tables.symbolScore[static_cast<std::size_t>(s)].data();
        const float* rest = lattice.next[j].data() + advance(lattice.tables, slot, s);
        const float prior = priorOf(slot, k);
        float best = impossible;
        // Without branches: a position not reached gives `impossible`, which changes no
        // maximum.
        for (int p = lattice.starts[j].from; p < last; ++p) {
            const float here = before[static_cast<std::size_t>(p)];
            const float candidate = here + (score[p] + prior + rest[p]);
            best =
                std::max(best, here > impossible && rest[p] > impossible ? candidate : impossible);
        }
        through[k] = best;
    }
    return through;
}

// The symbol's probability and the runner-up's, from the best paths through each symbol,
// tempered: the likelihoods rest on levels and a timing that are themselves estimates.
void setProbabilities(SlotChoice& choice, const Slot& slot, const std::vector<float>& through) {
    if (slot.allowed.size() == 1) {
        choice.confidence = 1;
        return;
    }
    const float top = *std::max_element(through.begin(), through.end());
    const double total =
        std::accumulate(through.begin(), through.end(), 0.0, [top](double sum, float t) {
            return sum + std::exp(tempering * static_cast<double>(t - top));
        });
    for (std::size_t k = 0; k < slot.allowed.size(); ++k) {
        const double p = std::exp(tempering * static_cast<double>(through[k] - top)) / total;
        if (slot.allowed[k] == choice.symbol) {
            choice.confidence = p;
        } else if (p > choice.alternativeConfidence || choice.alternative < 0) {
            choice.alternative = slot.allowed[k];
            choice.alternativeConfidence = p;
        }
    }
    choice.confidence = std::min(choice.confidence, 1 - somethingElse);
    choice.logLikelihoods.assign(symbols().size(), notHeardThere);
    float topWithoutPrior = impossible;
    for (std::size_t k = 0; k < slot.allowed.size(); ++k) {
        topWithoutPrior = std::max(topWithoutPrior, through[k] - priorOf(slot, k));
    }
    for (std::size_t k = 0; k < slot.allowed.size(); ++k) {
        if (through[k] > impossible) {
            choice.logLikelihoods[static_cast<std::size_t>(slot.allowed[k])] =
                static_cast<float>(tempering * (through[k] - priorOf(slot, k) - topWithoutPrior));
        }
    }
}

// The best start of the first slot.
int bestFirstStart(const Lattice& lattice) {
    int q = 0;
    float best = impossible;
    for (int p = 0; p <= lattice.firstSpan && p < lattice.reach; ++p) {
        if (lattice.after[0][static_cast<std::size_t>(p)] > best) {
            best = lattice.after[0][static_cast<std::size_t>(p)];
            q = p;
        }
    }
    return q;
}

// Where the next slot starts on the best path, after slot j's symbol s at q (within the
// gap's slack, after any pause), and the pause's whole units.
struct NextStart {
    int at = 0;
    int pause = 0;
};

NextStart nextStart(const Lattice& lattice, std::size_t j, int s, int q) {
    const int gapUnits = (*lattice.request.slots)[j].gapAfter;
    const int to = q + advance(lattice.tables, (*lattice.request.slots)[j], s);
    NextStart next{to, 0};
    float nextScore = impossible;
    const int slackHere = slackOf(gapUnits);
    const int pauses = pauseRoom(gapUnits) > 0 ? lattice.reach / grid : 0;
    for (int pause = 0; pause <= pauses && to + pause * grid - slackHere < lattice.reach; ++pause) {
        for (int d = -slackHere; d <= slackHere; ++d) {
            const int at = to + pause * grid + d;
            if (at < 0 || at >= lattice.reach ||
                lattice.after[j + 1][static_cast<std::size_t>(at)] <= impossible) {
                continue;
            }
            const float score = lattice.after[j + 1][static_cast<std::size_t>(at)] -
                                slackCost(gapUnits, d) + static_cast<float>(pause) * pathPausePrior;
            if (score > nextScore) {
                nextScore = score;
                next = {at, pause};
            }
        }
    }
    next.at = std::min(next.at, lattice.reach - 1);
    return next;
}

// Slot j on the best path, which reaches it at q: the symbol it takes and how sure that is.
SlotChoice choiceAt(const Lattice& lattice, std::size_t j, int q) {
    const SlotRequest& request = lattice.request;
    const Slot& slot = (*request.slots)[j];
    SlotChoice choice;
    float chosenScore = impossible;
    for (std::size_t k = 0; k < slot.allowed.size(); ++k) {
        const float score = lattice.symbolThenRest(j, k, q);
        if (score > chosenScore || choice.symbol < 0) {
            chosenScore = score;
            choice.symbol = slot.allowed[k];
            choice.logPrior = priorOf(slot, k);
        }
    }
    const auto chosen = static_cast<std::size_t>(choice.symbol);
    choice.start = request.firstFrom + q * request.unit / grid;
    choice.evidence = lattice.tables.symbolScore[chosen][static_cast<std::size_t>(q)];
    const int last = q + lattice.tables.length[chosen] - grid;
    choice.inside = lattice.inside[static_cast<std::size_t>(q)] && last < lattice.reach &&
                    lattice.inside[static_cast<std::size_t>(last)];
    // A slot of one symbol is certain; otherwise its probability needs the best path
    // through each of its symbols, which costs as much as a whole pass.
    if (slot.allowed.size() == 1) {
        choice.confidence = 1;
    } else if (!request.pathOnly) {
        setProbabilities(choice, slot, bestThrough(lattice, j));
    }
    choice.missing =
        request.envelope->missing(choice.start, symbols()[chosen].units * request.unit);
    if (choice.missing > 0) {
        choice.confidence =
            std::min(choice.confidence, trustedWithMissingAudio) * (1 - choice.missing);
    }
    return choice;
}

// Both explanations may begin up to a unit before the path's first start or a little after
// it: a keyer's first element is often a little early or late.
void startNear(std::vector<float>& start, int first) {
    const int from = std::max(0, first - grid);
    const int to = std::min(first + slack, static_cast<int>(start.size()) - 1);
    for (int q = from; q <= to; ++q) {
        start[static_cast<std::size_t>(q)] = 0;
    }
}

// The best score of other Morse text from `first` up to each grid position, ending at a
// character's last key-down unit or in a pause after it.
std::vector<float> otherTextScores(const Lattice& lattice, int first) {
    const auto positions = static_cast<std::size_t>(lattice.reach);
    const auto character = static_cast<float>(otherTextCharacterPrior());
    const auto gapPrior = static_cast<float>(std::log(0.5));
    std::vector<float> start(positions, impossible);  // a character may start here
    std::vector<float> ended(positions, impossible);  // a character's key-down ends here
    startNear(start, first);
    const std::size_t symbolCount = lattice.decisionTables.symbolScore.size();
    const std::array<GapSlack, 2> gaps{GapSlack(characterGap), GapSlack(wordSpace)};
    for (std::size_t q = 0; q < positions; ++q) {
        if (start[q] > impossible) {
            for (std::size_t s = 0; s < symbolCount; ++s) {
                const std::size_t end =
                    q + static_cast<std::size_t>(lattice.decisionTables.length[s]);
                if (end < positions) {
                    ended[end] =
                        std::max(ended[end],
                                 start[q] + lattice.decisionTables.symbolScore[s][q] + character);
                }
            }
            if (q + grid < positions) {
                start[q + grid] = std::max(start[q + grid], start[q] + pausePrior);
            }
        }
        if (ended[q] <= impossible) {
            continue;
        }
        for (const GapSlack& gap : gaps) {
            for (int d = -gap.reach; d <= gap.reach; ++d) {
                const std::size_t at = q + static_cast<std::size_t>(gap.gapUnits * grid + d);
                if (at < positions) {
                    start[at] = std::max(start[at], ended[q] + gapPrior - gap.costOf(d));
                }
            }
        }
    }
    // Text that ends before a position explains the rest as key-up.
    for (std::size_t q = 1; q < positions; ++q) {
        ended[q] = std::max(ended[q], ended[q - 1]);
    }
    return ended;
}

// The best score of the slots up to each one, ending at its symbol's last key-down unit (or
// in a pause after it), with the same freedom of timing as other text has: a pause of whole
// key-up units before any symbol. Only the characters and the gaps the layout allows
// differ, so the two explanations are weighed by what they say, not by how they may bend.
std::vector<std::vector<float>> slotScoresWithPauses(const Lattice& lattice, int first) {
    const std::vector<Slot>& slots = *lattice.request.slots;
    const auto positions = static_cast<std::size_t>(lattice.reach);
    std::vector<std::vector<float>> ends(slots.size(), std::vector<float>(positions, impossible));
    std::vector<float> start(positions, impossible);
    startNear(start, first);
    for (std::size_t j = 0; j < slots.size(); ++j) {
        std::vector<float>& ended = ends[j];
        // A pause of whole key-up units before the symbol, then each symbol along the grid.
        for (std::size_t q = 0; q + grid < positions; ++q) {
            if (start[q] > impossible) {
                start[q + grid] = std::max(start[q + grid], start[q] + pausePrior);
            }
        }
        for (std::size_t k = 0; k < slots[j].allowed.size(); ++k) {
            const auto s = static_cast<std::size_t>(slots[j].allowed[k]);
            const auto length = static_cast<std::size_t>(lattice.decisionTables.length[s]);
            if (length < positions) {
                arriveAfter(start.data(), lattice.decisionTables.symbolScore[s].data(),
                            priorOf(slots[j], k), static_cast<int>(positions - length),
                            ended.data() + length);
            }
        }
        std::vector<float> following(positions, impossible);
        const GapSlack gap(slots[j].gapAfter);
        for (int d = -gap.reach; d <= gap.reach; ++d) {
            const int shift = gap.gapUnits * grid + d;
            const auto from = static_cast<std::size_t>(std::max(0, -shift));
            const auto to = static_cast<std::size_t>(
                std::max(0, static_cast<int>(positions) - std::max(0, shift)));
            if (from < to) {
                afterGap(ended.data() + from, gap.costOf(d), static_cast<int>(to - from),
                         following.data() + static_cast<std::ptrdiff_t>(from) + shift);
            }
        }
        start = std::move(following);
        for (std::size_t q = 1; q < positions; ++q) {
            ended[q] = std::max(ended[q], ended[q - 1]);
        }
    }
    return ends;
}

// The running scores of the layout's slots and of other text over the same stretch: from
// the path's first start to the end of each slot's symbol on the path.
void scoreAgainstOtherText(const Lattice& lattice, const std::vector<int>& starts,
                           std::vector<SlotChoice>& choices) {
    const std::vector<float> text = otherTextScores(lattice, starts.front());
    const std::vector<std::vector<float>> layout = slotScoresWithPauses(lattice, starts.front());
    for (std::size_t j = 0; j < choices.size(); ++j) {
        SlotChoice& choice = choices[j];
        const int end = starts[j] +
                        lattice.decisionTables.length[static_cast<std::size_t>(choice.symbol)] +
                        slack;
        const auto at = static_cast<std::size_t>(std::clamp(end, 0, lattice.reach - 1));
        choice.pathScore = static_cast<double>(layout[j][at]);
        choice.otherText = std::max(0.0, static_cast<double>(text[at]));
    }
}

}  // namespace

double otherTextCharacterPrior() {
    return std::log(1.0 / static_cast<double>(symbols().size())) + std::log(0.5);
}

double logBesselI0(double x) {
    // Abramowitz and Stegun 9.8.1 and 9.8.2.
    const double ax = std::abs(x);
    if (ax < 3.75) {
        const double y = (x / 3.75) * (x / 3.75);
        return std::log1p(
            y * (3.5156229 +
                 y * (3.0899424 +
                      y * (1.2067492 + y * (0.2659732 + y * (0.0360768 + y * 0.0045813))))));
    }
    const double y = 3.75 / ax;
    const double poly =
        0.39894228 +
        y * (0.01328592 +
             y * (0.00225319 +
                  y * (-0.00157565 +
                       y * (0.00916281 +
                            y * (-0.02057706 +
                                 y * (0.02635537 + y * (-0.01647633 + y * 0.00392377)))))));
    return ax - 0.5 * std::log(ax) + std::log(poly);
}

std::vector<SlotChoice> decodeSlots(const SlotRequest& request) {
    Lattice lattice{request, {}, {}, {}, {}, 0, 0, {}, {}, {}, {}};
    lattice.firstSpan =
        static_cast<int>(std::ceil((request.firstTo - request.firstFrom) * grid / request.unit));
    lattice.reach = reachOf(request, lattice.firstSpan);
    const std::vector<float> evidence =
        unitEvidence(request, static_cast<std::size_t>(lattice.reach), lattice.inside);
    lattice.tables = scoreSymbols(request, evidence);
    if (!request.pathOnly) {
        lattice.decisionTables = scoreSymbols(request, bounded(evidence));
    }
    lattice.tail = tailScores(evidence);
    lattice.starts = startSpans(lattice);
    // The forward scores serve only the symbols' probabilities; the path is the backward
    // pass's.
    if (!request.pathOnly) {
        forwardPass(lattice);
    }
    backwardPass(lattice);

    std::vector<SlotChoice> choices;
    std::vector<int> starts;
    NextStart at{bestFirstStart(lattice), 0};
    for (std::size_t j = 0; j < request.slots->size(); ++j) {
        choices.push_back(choiceAt(lattice, j, at.at));
        choices.back().pauseBefore = at.pause;
        starts.push_back(at.at);
        if (j + 1 < request.slots->size()) {
            at = nextStart(lattice, j, choices.back().symbol, at.at);
        }
    }
    if (!request.pathOnly) {
        scoreAgainstOtherText(lattice, starts, choices);
    }
    return choices;
}

}  // namespace morse
