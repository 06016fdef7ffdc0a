// SPDX-License-Identifier: MIT
#include "morse/Combine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>

#include "morse/SlotDecoder.h"

namespace morse {

namespace {

// A frame of one copy, placed on the common clock.
struct Placed {
    int copy = 0;
    const HeardFrame* frame = nullptr;
    double originUtc = 0;
    bool taken = false;
};

// How much likelier two copies' frames are one frame than two (natural log) for two frames
// close in time to be taken as one: two characters heard surely alike, or many heard
// doubtfully alike. A single character of a frame keyed once is heard alike by chance one time
// in sixteen.
constexpr double sameFrameEvidence = 3;

// A character's probability of every symbol, the field's prior included as the decoder
// includes it.
std::vector<double> probabilities(const HeardCharacter& heard, const std::vector<float>& prior) {
    std::vector<double> p(heard.logLikelihoods.size());
    double top = -std::numeric_limits<double>::infinity();
    for (std::size_t s = 0; s < p.size(); ++s) {
        p[s] = heard.logLikelihoods[s] + tempering * prior[s];
        top = std::max(top, p[s]);
    }
    double total = 0;
    for (double& x : p) {
        x = std::exp(x - top);
        total += x;
    }
    for (double& x : p) {
        x /= total;
    }
    return p;
}

// The field's prior as probabilities, tempered as the decoder weighs it.
std::vector<double> priorProbabilities(const std::vector<float>& prior) {
    std::vector<double> p(prior.size());
    double total = 0;
    for (std::size_t s = 0; s < p.size(); ++s) {
        p[s] = std::exp(tempering * prior[s]);
        total += p[s];
    }
    for (double& x : p) {
        x /= total;
    }
    return p;
}

// The natural log of how much likelier the two frames are one transmission heard twice than
// two transmissions: per character heard by both, the chance that both heard the same symbol
// over the chance that two symbols drawn by the prior are alike.
double oneFrameEvidence(const HeardFrame& a, const HeardFrame& b,
                        const std::vector<std::vector<float>>& priors) {
    double evidence = 0;
    for (std::size_t f = 0; f < std::min(a.fields.size(), b.fields.size()); ++f) {
        const std::vector<HeardCharacter>& x = a.fields[f].characters;
        const std::vector<HeardCharacter>& y = b.fields[f].characters;
        const std::vector<double> prior = priorProbabilities(priors[f]);
        for (std::size_t c = 0; c < std::min(x.size(), y.size()); ++c) {
            if (x[c].logLikelihoods.empty() || y[c].logLikelihoods.empty()) {
                continue;
            }
            const std::vector<double> p = probabilities(x[c], priors[f]);
            const std::vector<double> q = probabilities(y[c], priors[f]);
            double alike = 0;
            for (std::size_t s = 0; s < p.size(); ++s) {
                alike += prior[s] > 0 ? p[s] * q[s] / prior[s] : 0;
            }
            evidence += std::log(std::max(alike, 1e-12));
        }
    }
    return evidence;
}

// Whether a copy decided a frame over the stretch of one it did not: the undecided one is the
// same keying weighed once more (a word alone, a frame decoded backwards), not a frame more.
bool overlapsADecidedFrame(const HeardFrame& frame, const std::vector<HeardFrame>& frames) {
    return !frame.decided && std::any_of(frames.begin(), frames.end(), [&](const HeardFrame& f) {
        return f.decided && f.start < frame.end && frame.start < f.end;
    });
}

std::vector<Placed> placeAll(const std::vector<Copy>& copies) {
    std::vector<Placed> placed;
    for (std::size_t c = 0; c < copies.size(); ++c) {
        for (const HeardFrame& frame : copies[c].frames) {
            const bool anyField = std::any_of(frame.fields.begin(), frame.fields.end(),
                                              [](const HeardField& f) { return f.heard(); });
            if (anyField && !overlapsADecidedFrame(frame, copies[c].frames)) {
                placed.push_back(
                    {static_cast<int>(c), &frame, copies[c].startUtc + frame.origin, false});
            }
        }
    }
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.originUtc < b.originUtc; });
    return placed;
}

// From the earliest frame not yet taken: the nearest frame of every other copy within the
// clocks' slack that agrees with those already in.
std::vector<Placed*> matchFrom(std::vector<Placed>& placed, std::size_t first, double slack,
                               const std::vector<std::vector<float>>& priors) {
    std::vector<Placed*> group{&placed[first]};
    placed[first].taken = true;
    std::vector<int> copiesIn{placed[first].copy};
    for (std::size_t i = first + 1;
         i < placed.size() && placed[i].originUtc - placed[first].originUtc <= 2 * slack; ++i) {
        Placed& candidate = placed[i];
        if (candidate.taken ||
            std::find(copiesIn.begin(), copiesIn.end(), candidate.copy) != copiesIn.end() ||
            std::abs(candidate.originUtc - placed[first].originUtc) > slack) {
            continue;
        }
        const bool agreesWithAll = std::all_of(group.begin(), group.end(), [&](const Placed* in) {
            return oneFrameEvidence(*in->frame, *candidate.frame, priors) >= sameFrameEvidence;
        });
        if (agreesWithAll) {
            candidate.taken = true;
            group.push_back(&candidate);
            copiesIn.push_back(candidate.copy);
        }
    }
    return group;
}

// The characters of one place, added up; the field's prior counted once.
HeardCharacter combineCharacter(const std::vector<const HeardCharacter*>& heard,
                                const std::vector<float>& prior) {
    const std::size_t count = symbols().size();
    std::vector<double> score(count, 0);
    double leastMissing = 1;
    for (const HeardCharacter* h : heard) {
        const double weight = 1 - h->missing;  // what was not heard tells nothing
        leastMissing = std::min(leastMissing, h->missing);
        for (std::size_t s = 0; s < count; ++s) {
            score[s] += weight * h->logLikelihoods[s];
        }
    }
    for (std::size_t s = 0; s < count; ++s) {
        score[s] += s < prior.size() ? tempering * prior[s] : 0;
    }
    const double top = *std::max_element(score.begin(), score.end());
    double total = 0;
    for (const double x : score) {
        total += std::exp(x - top);
    }
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::partial_sort(order.begin(), order.begin() + 2, order.end(),
                      [&score](std::size_t a, std::size_t b) { return score[a] > score[b]; });
    HeardCharacter combined;
    combined.symbol = symbols()[order[0]].letter;
    combined.confidence = std::min(std::exp(score[order[0]] - top) / total, 1 - somethingElse);
    combined.alternative = symbols()[order[1]].letter;
    combined.alternativeConfidence = std::exp(score[order[1]] - top) / total;
    combined.missing = leastMissing;
    if (leastMissing > 0) {
        combined.confidence =
            std::min(combined.confidence, trustedWithMissingAudio) * (1 - leastMissing);
    }
    for (std::size_t s = 0; s < count; ++s) {
        combined.logLikelihoods.push_back(static_cast<float>(score[s] - top));
    }
    return combined;
}

// Each field's prior per symbol of symbols(), from the layout's slots.
std::vector<std::vector<float>> fieldPriors(const FrameLayout& layout) {
    std::vector<std::vector<float>> priors(layout.widths.size());
    for (const Slot& slot : frameSlots(layout)) {
        if (slot.field < 0 || !priors[static_cast<std::size_t>(slot.field)].empty()) {
            continue;
        }
        std::vector<float>& prior = priors[static_cast<std::size_t>(slot.field)];
        prior.assign(symbols().size(), notHeardThere);
        for (std::size_t k = 0; k < slot.allowed.size(); ++k) {
            prior[static_cast<std::size_t>(slot.allowed[k])] =
                slot.logPrior.empty() ? 0 : slot.logPrior[k];
        }
    }
    return priors;
}

double middleOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A frame heard by one copy alone, as it was heard.
CombinedFrame heardAlone(const Placed& only, const std::vector<Copy>& copies) {
    CombinedFrame out;
    out.frame = *only.frame;
    out.copies = {only.copy};
    out.startUtc = copies[static_cast<std::size_t>(only.copy)].startUtc + out.frame.start;
    out.frame.origin -= out.frame.start;
    out.frame.end -= out.frame.start;
    out.frame.start = 0;
    for (const HeardField& field : out.frame.fields) {
        std::vector<std::vector<Contribution>> who;
        for (const HeardCharacter& heard : field.characters) {
            who.push_back({{only.copy, heard}});
        }
        out.heardBy.push_back(std::move(who));
    }
    return out;
}

CombinedFrame combineGroup(const std::vector<Placed*>& group, const std::vector<Copy>& copies,
                           const std::vector<std::vector<float>>& priors) {
    if (group.size() == 1) {
        return heardAlone(*group.front(), copies);
    }
    // The loudest copy gives what is not added up: tone, speed, track.
    const Placed* loudest = *std::max_element(
        group.begin(), group.end(),
        [](const Placed* a, const Placed* b) { return a->frame->snrDb < b->frame->snrDb; });
    CombinedFrame out;
    HeardFrame& frame = out.frame;
    frame = *loudest->frame;
    frame.margin = 0;
    frame.wordMargin = 0;
    frame.wordHeard = false;
    std::vector<double> starts;
    std::vector<double> ends;
    for (const Placed* p : group) {
        out.copies.push_back(p->copy);
        frame.margin += p->frame->margin;
        frame.wordMargin += p->frame->wordMargin;
        frame.wordHeard = frame.wordHeard || p->frame->wordHeard;
        const double startUtc = copies[static_cast<std::size_t>(p->copy)].startUtc;
        starts.push_back(startUtc + p->frame->start);
        ends.push_back(startUtc + p->frame->end);
    }
    // Stations' clocks differ: the middle one is the best guess of the true time.
    out.startUtc = middleOf(starts);
    frame.start = 0;
    frame.end = middleOf(ends) - out.startUtc;
    std::vector<double> origins(group.size());
    std::transform(group.begin(), group.end(), origins.begin(),
                   [](const Placed* p) { return p->originUtc; });
    frame.origin = middleOf(origins) - out.startUtc;
    frame.decided = frame.margin >= decisionMargin &&
                    (frame.wordMargin >= wordDecisionMargin ||
                     std::any_of(group.begin(), group.end(),
                                 [](const Placed* p) { return p->frame->decided; }));
    out.heardBy.resize(frame.fields.size());
    for (std::size_t f = 0; f < frame.fields.size(); ++f) {
        HeardField& field = frame.fields[f];
        field.text.clear();
        field.characters.clear();
        std::size_t width = 0;
        for (const Placed* p : group) {
            width = std::max(width, p->frame->fields[f].characters.size());
        }
        for (std::size_t c = 0; c < width; ++c) {
            std::vector<const HeardCharacter*> heard;
            std::vector<Contribution> who;
            for (const Placed* p : group) {
                const std::vector<HeardCharacter>& chars = p->frame->fields[f].characters;
                if (c < chars.size() && !chars[c].logLikelihoods.empty()) {
                    heard.push_back(&chars[c]);
                    who.push_back({p->copy, chars[c]});
                }
            }
            if (heard.empty()) {
                break;  // a field is heard whole or not at all
            }
            field.characters.push_back(combineCharacter(heard, priors[f]));
            field.text += field.characters.back().symbol;
            out.heardBy[f].push_back(std::move(who));
        }
        if (field.characters.size() != width) {
            field.characters.clear();
            field.text.clear();
            out.heardBy[f].clear();
        }
    }
    return out;
}

}  // namespace

std::vector<CombinedFrame> combine(const std::vector<Copy>& copies, const FrameLayout& layout,
                                   double clockSlack) {
    std::vector<Placed> placed = placeAll(copies);
    const std::vector<std::vector<float>> priors = fieldPriors(layout);
    std::vector<CombinedFrame> combined;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i].taken) {
            combined.push_back(
                combineGroup(matchFrom(placed, i, clockSlack, priors), copies, priors));
        }
    }
    return combined;
}

}  // namespace morse
