// SPDX-License-Identifier: MIT
#include "morse/ToneTracker.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ranges>

namespace morse {
namespace {

constexpr double frameSeconds = 0.064;  // a 16 Hz bin
constexpr int smoothingHalfWidth = 12;  // frames each side of the straight-line fit
// A frame is decided as soon as the straight-line fit around it has all its frames: a track's
// tone is known well under half a second behind the newest audio, so a frame's last element
// reaches the decoder at once.
constexpr int decisionLag = smoothingHalfWidth;
// A newborn track is traced back over the last 30 s, so that a weak tone believed only after
// a quarter of a minute of fading and keying still starts where it began: a frame lasts 20 to
// 60 s, and one whose start is lost is lost whole. Its frames already decided for the other
// tracks are decided for it at its birth.
constexpr int traceReach = 960;
// A track that ends is cut back by its last three seconds, where it was not heard: of those,
// its frames not yet decided are never decided, and a later birth may trace through them.
constexpr int endingTrim = 96;
// The noise floor of a bin: this quantile of the power of the bins around it, scaled to the
// mean of noise alone (an exponential power: its quarter quantile is 0.288 of its mean).
constexpr int floorReach = 24;  // bins each side
constexpr int floorEvery = 6;   // bins between two quantiles measured; lines in between
constexpr double floorQuantile = 0.25;
constexpr float floorScale = 1 / 0.288F;
// Per frame: the floor rises in about a quarter second and falls in two frames, so a burst of
// static does not hide the tones for long after it.
constexpr float floorRise = 0.15F;
constexpr float floorFall = 0.5F;
// A tone is heard in a frame where its bin is this far above the floor (6 dB) and a peak.
constexpr float heardRatio = 4;
constexpr int searchReach = 2;        // bins around the predicted position a track looks in
constexpr double fastestDrift = 0.6;  // bins a frame, about 300 Hz/s
// Births: a running sum of log(1 + ratio) - birthCost along the best path of at most one bin
// a frame, never below zero; noise alone pulls it back (an hour of it bears no track), a tone
// a few dB above the floor lifts it over birthLevel within a second or two, and a weak keyed
// tone in a slow fade, half its frames key-up, within some seconds: traced back, it still
// gives the frame that began its transmission.
constexpr float birthCost = 1.2F;
constexpr float birthLevel = 16;
// Traced back from its birth, a tone began where the sum of log(1 + ratio) - traceCost along
// the trace, counted back from the birth, is highest: noise alone pulls it down by about 0.3
// a frame, a keyed tone a few dB over the floor lifts it even with half its frames key-up.
// The track starts a little before that, as the tone's first elements may be the weakest.
constexpr float traceCost = 0.8F;
constexpr int tracePadding = 48;  // frames, about 1.5 s
constexpr int birthSpacing = 7;   // bins: no tone is born this close to a track (a main lobe)
constexpr int mergeSpacing = 3;   // bins: two tracks this close follow one tone
// A tone is born only where the power averaged over a few seconds peaks (the keying's
// sidebands and key clicks of a strong station slope away from it), and not far below a
// track nearby (whose skirt it would be).
constexpr float averageWeight = 0.03F;  // per frame: about a second
constexpr int peakReach = 3;            // bins each side the average must not exceed
constexpr int skirtReach = 25;          // bins: a track's skirt reaches this far
constexpr float skirtDepth = 1e-3F;     // 30 dB below it
constexpr double deathSeconds = 8;
// No floor lies more than 50 dB under the band's loudest bin of the last seconds: in a
// recording without noise, a lossy coder's faint leftovers are no tone to follow.
constexpr float dynamicRange = 1e-5F;
constexpr float loudestDecay = 0.97F;  // a track not heard this long ends
// Keying: the power of a keyed tone drops to the noise between elements, a carrier's does
// not. Over the latest few seconds, the high quantile over the low one tells them apart.
constexpr std::size_t keyingFrames = 128;
constexpr std::size_t keyingLeast = 40;
constexpr float keyingContrast = 4;

// The smallest even size of the form 2^a 3^b 5^c at least as large: KissFFT is fast there.
int fftSizeFor(int least) {
    for (int n = std::max(least, 16);; ++n) {
        int rest = n;
        for (const int factor : {2, 3, 5}) {
            while (rest % factor == 0) {
                rest /= factor;
            }
        }
        if (rest == 1 && n % 2 == 0) {
            return n;
        }
    }
}

// The 4-term Blackman-Harris window: sidelobes 92 dB down.
std::vector<float> blackmanHarris(int size) {
    constexpr std::array<double, 4> a{0.35875, 0.48829, 0.14128, 0.01168};
    std::vector<float> window(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        const double x = 2 * std::numbers::pi * i / size;
        window[static_cast<std::size_t>(i)] = static_cast<float>(
            a[0] - a[1] * std::cos(x) + a[2] * std::cos(2 * x) - a[3] * std::cos(3 * x));
    }
    return window;
}

float quantile(std::vector<float>& values, double q) {
    const auto at = static_cast<std::ptrdiff_t>(q * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + at, values.end());
    return values[static_cast<std::size_t>(at)];
}

}  // namespace

ToneTracker::ToneTracker(double sampleRate, double lowHz, double highHz)
    : rate_(sampleRate),
      size_(fftSizeFor(static_cast<int>(std::lround(sampleRate * frameSeconds)))),
      hop_(size_ / 2) {
    const double hz = binHz();
    firstBin_ = std::max(1, static_cast<int>(std::floor(lowHz / hz)));
    const int lastBin =
        std::min(size_ / 2 - 2, static_cast<int>(std::ceil(std::min(highHz, rate_ * 0.48) / hz)));
    binCount_ = std::max(3, lastBin - firstBin_ + 1);
    window_ = blackmanHarris(size_);
    fft_ = kiss_fftr_alloc(size_, 0, nullptr, nullptr);
    floor_.assign(static_cast<std::size_t>(binCount_), 0.0F);
    rise_.assign(static_cast<std::size_t>(binCount_), 0.0F);
    average_.assign(static_cast<std::size_t>(binCount_), 0.0F);
}

ToneTracker::~ToneTracker() {
    kiss_fftr_free(fft_);
}

std::int64_t ToneTracker::lagSamples() const {
    return static_cast<std::int64_t>(decisionLag + 2) * hop_ + size_;
}

std::int64_t ToneTracker::traceSamples() const {
    return static_cast<std::int64_t>(traceReach + 2) * hop_ + size_;
}

void ToneTracker::push(const float* samples, std::size_t count) {
    input_.insert(input_.end(), samples, samples + count);
    std::size_t used = 0;
    std::vector<float> frame(static_cast<std::size_t>(size_));
    while (input_.size() - used >= static_cast<std::size_t>(size_)) {
        const auto from = input_.begin() + static_cast<std::ptrdiff_t>(used);
        std::transform(from, from + size_, window_.begin(), frame.begin(),
                       [](float x, float w) { return x * w; });
        analyse(frame);
        used += static_cast<std::size_t>(hop_);
    }
    input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(used));
}

void ToneTracker::analyse(const std::vector<float>& frame) {
    std::vector<kiss_fft_cpx> spectrum(static_cast<std::size_t>(size_ / 2 + 1));
    kiss_fftr(fft_, frame.data(), spectrum.data());
    std::vector<float> power(static_cast<std::size_t>(binCount_));
    for (int b = 0; b < binCount_; ++b) {
        const int bin = firstBin_ + b;
        const kiss_fft_cpx& c = spectrum[static_cast<std::size_t>(bin)];
        power[static_cast<std::size_t>(b)] = c.r * c.r + c.i * c.i;
    }
    std::vector<float> sorted = power;
    const float median = quantile(sorted, 0.5);
    const float loudest = *std::max_element(power.begin(), power.end());
    noise_.push_back({frames_ * hop_ + size_ / 2, median, loudest});

    loudestAverage_ = std::max(loudest, loudestAverage_ * loudestDecay);
    measureFloor(power);
    for (std::size_t b = 0; b < power.size(); ++b) {
        average_[b] =
            frames_ == 0 ? power[b] : average_[b] + averageWeight * (power[b] - average_[b]);
    }
    std::vector<float> ratio(power.size());
    for (std::size_t b = 0; b < power.size(); ++b) {
        ratio[b] = power[b] / floor_[b];
    }
    for (Track& track : tracks_) {
        if (!track.ended) {
            follow(track, ratio, power);
        }
    }
    ratios_.push_back(std::move(ratio));
    powers_.push_back(std::move(power));
    separate();
    detectBirths(ratios_.back());
    ++frames_;
    for (Track& track : tracks_) {
        if (!track.ended &&
            static_cast<double>(frames_ - track.lastHeard) * hop_ > deathSeconds * rate_) {
            end(track);
        }
    }
    while (frames_ - decided_ > decisionLag) {
        decide(decided_++);
    }
    forgetBeyondTrace();
}

// A birth traces back no further than traceReach frames: what lies before is forgotten, and
// an ended track once the whole of it lies there.
void ToneTracker::forgetBeyondTrace() {
    const std::int64_t earliest = frames_ - traceReach;
    while (firstRatioFrame_ < earliest && !ratios_.empty()) {
        ratios_.pop_front();
        powers_.pop_front();
        ++firstRatioFrame_;
    }
    for (Track& track : tracks_) {
        while (track.firstFrame < earliest - smoothingHalfWidth && !track.points.empty()) {
            track.points.pop_front();
            ++track.firstFrame;
        }
    }
    std::erase_if(tracks_, [&](const Track& track) {
        return track.ended &&
               track.firstFrame + static_cast<std::int64_t>(track.points.size()) <= earliest;
    });
}

// Each bin's noise floor: a low quantile of the bins around it, measured every few bins and
// drawn as lines in between, then smoothed over frames. A floor under it all keeps a
// recording without any noise from dividing by zero.
void ToneTracker::measureFloor(const std::vector<float>& power) {
    std::vector<int> anchors;
    for (int b = 0; b < binCount_; b += floorEvery) {
        anchors.push_back(b);
    }
    if (anchors.back() != binCount_ - 1) {
        anchors.push_back(binCount_ - 1);
    }
    std::vector<float> levels;
    std::vector<float> around;
    for (const int anchor : anchors) {
        const int from = std::max(0, std::min(anchor - floorReach, binCount_ - 2 * floorReach - 1));
        const int to = std::min(binCount_ - 1, from + 2 * floorReach);
        around.assign(power.begin() + from, power.begin() + to + 1);
        levels.push_back(std::max({quantile(around, floorQuantile) * floorScale,
                                   dynamicRange * loudestAverage_, 1e-30F}));
    }
    const bool first = frames_ == 0;
    for (std::size_t i = 0; i + 1 < anchors.size(); ++i) {
        const int a = anchors[i];
        const int b = anchors[i + 1];
        for (int bin = a; bin <= b; ++bin) {
            const float t = static_cast<float>(bin - a) / static_cast<float>(b - a);
            const float level = levels[i] + t * (levels[i + 1] - levels[i]);
            float& f = floor_[static_cast<std::size_t>(bin)];
            f = first ? level : f + (level > f ? floorRise : floorFall) * (level - f);
        }
    }
}

// The parabola through the log power of a bin and its neighbours puts the peak between bins
// (the power, not its ratio to the floor: near a strong tone the floor slopes).
double ToneTracker::peakOffset(const std::vector<float>& power, int bin) const {
    if (bin <= 0 || bin + 1 >= binCount_) {
        return 0;
    }
    const double l = std::log(power[static_cast<std::size_t>(bin - 1)] + 1e-30);
    const double c = std::log(power[static_cast<std::size_t>(bin)] + 1e-30);
    const int above = bin + 1;
    const double r = std::log(power[static_cast<std::size_t>(above)] + 1e-30);
    const double curvature = l - 2 * c + r;
    return curvature < 0 ? std::clamp(0.5 * (l - r) / curvature, -0.5, 0.5) : 0;
}

// The track moves to the strongest peak near where its drift puts it, if that peak stands
// out of the noise; otherwise it holds, and its drift slowly settles.
void ToneTracker::follow(Track& track, const std::vector<float>& ratio,
                         const std::vector<float>& power) {
    const double predicted =
        std::clamp(track.bin + track.velocity, 0.0, static_cast<double>(binCount_ - 1));
    const int centre = static_cast<int>(std::lround(predicted));
    const int reach = searchReach + (frames_ - track.lastHeard > 4 ? 1 : 0);
    // The peak is found in the power: near a strong tone the floor slopes, and the ratio's
    // peak with it.
    int best = centre;
    for (int b = std::max(0, centre - reach); b <= std::min(binCount_ - 1, centre + reach); ++b) {
        if (power[static_cast<std::size_t>(b)] > power[static_cast<std::size_t>(best)]) {
            best = b;
        }
    }
    const float strength = ratio[static_cast<std::size_t>(best)];
    const float top = power[static_cast<std::size_t>(best)];
    const bool peak = (best == 0 || power[static_cast<std::size_t>(best - 1)] <= top) &&
                      (best + 1 == binCount_ || power[static_cast<std::size_t>(best) + 1] <= top);
    Point point{predicted, 0.01, ratio[static_cast<std::size_t>(centre)]};
    // A weak peak moves the track only a little and only from close by: in key-up, noise
    // peaks are everywhere around it.
    const bool strong = strength >= 3 * heardRatio;
    const bool near = std::abs(best - predicted) <= 1.5;
    if (peak && strength >= heardRatio && (strong || near)) {
        const double measured = best + peakOffset(power, best);
        const double error = measured - predicted;
        const double gain = strong ? 0.5 : 0.2;
        track.bin = predicted + gain * error;
        // Noise peaks near a weak tone would make its drift a random walk: only a strong
        // peak teaches much of it.
        const double driftGain = strong ? 0.05 : 0.004;
        track.velocity = std::clamp(track.velocity + driftGain * std::clamp(error, -0.5, 0.5),
                                    -fastestDrift, fastestDrift);
        track.lastHeard = frames_;
        const double excess = strength - heardRatio / 2;
        point = {measured, excess * excess, strength};
    } else {
        track.bin = predicted;
        track.velocity *= 0.97;
    }
    track.points.push_back(point);
    track.recent.push_back(static_cast<float>(point.strength));
    if (track.recent.size() > keyingFrames) {
        track.recent.pop_front();
    }
    classify(track);
}

// A track that ends is followed no more; its frames not yet decided still are, up to a few
// seconds before it ended.
void ToneTracker::end(Track& track) const {
    track.ended = true;
    const auto keep = std::max<std::int64_t>(0, frames_ - endingTrim - track.firstFrame);
    while (static_cast<std::int64_t>(track.points.size()) > keep) {
        track.points.pop_back();
    }
}

// Once keyed, always keyed: a keyed station may send a long dash or pause, a carrier never
// starts keying a frame.
void ToneTracker::classify(Track& track) {
    if (track.keyed || track.recent.size() < keyingLeast) {
        return;
    }
    // A steady carrier, asked again every frame: where even the weakest frame lately is not
    // keyingContrast below the strongest, no quantile is.
    const auto [least, most] = std::minmax_element(track.recent.begin(), track.recent.end());
    if (!(*most > keyingContrast * *least)) {
        return;
    }
    std::vector<float> values(track.recent.begin(), track.recent.end());
    const float high = quantile(values, 0.9);
    const float low = quantile(values, 0.2);
    track.keyed = high >= heardRatio && high > keyingContrast * low;
}

// Two tracks on one tone: the younger one ends, so the tone's frames stay on the track that
// has heard them from the start.
void ToneTracker::separate() {
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        for (std::size_t j = i + 1; j < tracks_.size(); ++j) {
            if (tracks_[i].ended || tracks_[j].ended ||
                std::abs(tracks_[i].bin - tracks_[j].bin) >= mergeSpacing) {
                continue;
            }
            const bool dropI = tracks_[i].id > tracks_[j].id;
            tracks_.erase(tracks_.begin() + static_cast<std::ptrdiff_t>(dropI ? i : j));
            separate();
            return;
        }
    }
}

void ToneTracker::detectBirths(const std::vector<float>& ratio) {
    std::vector<float> next(rise_.size());
    for (int b = 0; b < binCount_; ++b) {
        float best = rise_[static_cast<std::size_t>(b)];
        if (b > 0) {
            best = std::max(best, rise_[static_cast<std::size_t>(b - 1)]);
        }
        if (b + 1 < binCount_) {
            best = std::max(best, rise_[static_cast<std::size_t>(b) + 1]);
        }
        next[static_cast<std::size_t>(b)] =
            std::max(0.0F, best + std::log1p(ratio[static_cast<std::size_t>(b)]) - birthCost);
    }
    rise_ = std::move(next);
    for (const Track& track : tracks_) {
        if (track.ended) {
            continue;
        }
        const int centre = static_cast<int>(std::lround(track.bin));
        for (int b = std::max(0, centre - birthSpacing);
             b <= std::min(binCount_ - 1, centre + birthSpacing); ++b) {
            rise_[static_cast<std::size_t>(b)] = 0;
        }
    }
    for (;;) {
        const auto top = std::max_element(rise_.begin(), rise_.end());
        if (*top < birthLevel) {
            break;
        }
        // The tone is at the strongest bin near the top of the sum, now.
        const int at = static_cast<int>(top - rise_.begin());
        int bin = at;
        for (int b = std::max(0, at - 1); b <= std::min(binCount_ - 1, at + 1); ++b) {
            if (ratio[static_cast<std::size_t>(b)] > ratio[static_cast<std::size_t>(bin)]) {
                bin = b;
            }
        }
        if (standsOut(bin)) {
            bear(bin);
        }
        for (int b = std::max(0, bin - birthSpacing);
             b <= std::min(binCount_ - 1, bin + birthSpacing); ++b) {
            rise_[static_cast<std::size_t>(b)] = 0;
        }
    }
}

bool ToneTracker::standsOut(int bin) const {
    const float here = average_[static_cast<std::size_t>(bin)];
    for (int b = std::max(0, bin - peakReach); b <= std::min(binCount_ - 1, bin + peakReach); ++b) {
        if (average_[static_cast<std::size_t>(b)] > here) {
            return false;
        }
    }
    return std::none_of(tracks_.begin(), tracks_.end(), [&](const Track& track) {
        if (track.ended) {
            return false;
        }
        const int centre = std::clamp(static_cast<int>(std::lround(track.bin)), 0, binCount_ - 1);
        return std::abs(centre - bin) <= skirtReach &&
               here < skirtDepth * average_[static_cast<std::size_t>(centre)];
    });
}

// A new track, traced back from the newest frame over the last traceReach frames, each
// frame to the strongest of the three bins around the one after it, and cut where the tone
// began (traceStart). Its frames already decided are decided for it at once.
void ToneTracker::bear(int bin) {
    Track track;
    track.id = nextId_++;
    track.lastHeard = frames_;
    const std::int64_t earliest = std::max(frames_ - traceReach, firstRatioFrame_);
    std::vector<Point> traced;  // from the birth back in time
    std::vector<float> evidence;
    int at = bin;
    for (std::int64_t f = frames_; f >= earliest; --f) {
        const std::vector<float>& ratio = ratioOf(f);
        const std::vector<float>& power = powerOf(f);
        // Where nothing is heard (the key is up), the trace holds.
        int best = at;
        if (f < frames_) {
            for (int b = std::max(0, at - 1); b <= std::min(binCount_ - 1, at + 1); ++b) {
                if (power[static_cast<std::size_t>(b)] > power[static_cast<std::size_t>(best)]) {
                    best = b;
                }
            }
        }
        if (followedElsewhere(best, f)) {
            break;
        }
        const float strength = ratio[static_cast<std::size_t>(best)];
        if (strength < heardRatio) {
            const float here = ratio[static_cast<std::size_t>(at)];
            traced.push_back({traced.empty() ? at : traced.back().bin, 0.01, here});
            evidence.push_back(std::log1p(here) - traceCost);
            continue;
        }
        at = best;
        const double excess = strength - heardRatio / 2;
        traced.push_back({at + peakOffset(power, at), excess * excess, strength});
        evidence.push_back(std::log1p(strength) - traceCost);
    }
    if (traced.empty()) {
        return;
    }
    traced.resize(traceStart(evidence) + 1);
    track.firstFrame = frames_ - static_cast<std::int64_t>(traced.size()) + 1;
    track.bin = traced.front().bin;
    std::reverse(traced.begin(), traced.end());  // in order of time
    for (const Point& point : traced) {
        track.points.push_back(point);
        track.recent.push_back(static_cast<float>(point.strength));
    }
    while (track.recent.size() > keyingFrames) {
        track.recent.pop_front();
    }
    classify(track);
    decideTraced(track);
    tracks_.push_back(std::move(track));
}

// A newborn track's frames before the first one not yet decided, each in a column of its own.
void ToneTracker::decideTraced(const Track& track) {
    for (std::int64_t frame = track.firstFrame; frame < decided_; ++frame) {
        ready_.push_back({frame * hop_ + size_ / 2, {toneAt(track, frame)}, true});
    }
}

TrackTone ToneTracker::toneAt(const Track& track, std::int64_t frame) const {
    const double bin = smoothedBin(track, frame);
    const Point& here = track.points[static_cast<std::size_t>(frame - track.firstFrame)];
    return {track.id, (firstBin_ + bin) * binHz(), here.strength, track.keyed};
}

// Whether another track was on this bin in that frame: a trace that meets one has found a
// tone already followed (a drifting tone passes bins that go on summing its power for a
// while), and what lies before is that track's.
bool ToneTracker::followedElsewhere(int bin, std::int64_t frame) const {
    return std::any_of(tracks_.begin(), tracks_.end(), [&](const Track& track) {
        const std::int64_t at = frame - track.firstFrame;
        return at >= 0 && at < static_cast<std::int64_t>(track.points.size()) &&
               std::abs(track.points[static_cast<std::size_t>(at)].bin - bin) < mergeSpacing;
    });
}

// Of a trace's evidence, newest first: the index where the tone began (the sum from the
// birth back to it is highest), and a little before.
std::size_t ToneTracker::traceStart(const std::vector<float>& evidence) {
    double sum = 0;
    double best = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < evidence.size(); ++i) {
        sum += evidence[i];
        if (sum > best) {
            best = sum;
            start = i;
        }
    }
    return std::min(start + tracePadding, evidence.size() - 1);
}

const std::vector<float>& ToneTracker::ratioOf(std::int64_t frame) const {
    const std::int64_t at =
        std::clamp(frame, firstRatioFrame_,
                   firstRatioFrame_ + static_cast<std::int64_t>(ratios_.size()) - 1) -
        firstRatioFrame_;
    return ratios_[static_cast<std::size_t>(at)];
}

const std::vector<float>& ToneTracker::powerOf(std::int64_t frame) const {
    const std::int64_t at =
        std::clamp(frame, firstRatioFrame_,
                   firstRatioFrame_ + static_cast<std::int64_t>(powers_.size()) - 1) -
        firstRatioFrame_;
    return powers_[static_cast<std::size_t>(at)];
}

// A weighted straight line through the track's positions around the frame: the tone is
// heard only while the key is down, and a drift must not turn into a lag.
double ToneTracker::smoothedBin(const Track& track, std::int64_t frame) {
    const std::int64_t last = track.firstFrame + static_cast<std::int64_t>(track.points.size()) - 1;
    const std::int64_t from = std::max(track.firstFrame, frame - smoothingHalfWidth);
    const std::int64_t to = std::min(last, frame + smoothingHalfWidth);
    double sw = 0;
    double st = 0;
    double sf = 0;
    double stt = 0;
    double stf = 0;
    for (std::int64_t f = from; f <= to; ++f) {
        const Point& p = track.points[static_cast<std::size_t>(f - track.firstFrame)];
        const auto t = static_cast<double>(f - frame);
        sw += p.weight;
        st += p.weight * t;
        sf += p.weight * p.bin;
        stt += p.weight * t * t;
        stf += p.weight * t * p.bin;
    }
    // A slope needs heard frames spread over time: two loud frames side by side would
    // throw the line far off elsewhere. No tone drifts faster than fastestDrift.
    const double variance = sw * stt - st * st;
    const double slope = variance > 4 * sw * sw ? std::clamp((sw * stf - st * sf) / variance,
                                                             -fastestDrift, fastestDrift)
                                                : 0;
    return (sf - slope * st) / sw;
}

void ToneTracker::decide(std::int64_t frame) {
    ToneColumn column{frame * hop_ + size_ / 2, {}, false};
    for (const Track& track : tracks_) {
        const std::int64_t last =
            track.firstFrame + static_cast<std::int64_t>(track.points.size()) - 1;
        if (frame >= track.firstFrame && frame <= last) {
            column.tones.push_back(toneAt(track, frame));
        }
    }
    ready_.push_back(std::move(column));
}

void ToneTracker::finish() {
    while (decided_ < frames_) {
        decide(decided_++);
    }
}

std::vector<ToneColumn> ToneTracker::take() {
    std::vector<ToneColumn> out;
    out.swap(ready_);
    return out;
}

std::vector<ToneTracker::BandNoise> ToneTracker::takeNoise() {
    std::vector<BandNoise> out;
    out.swap(noise_);
    return out;
}

}  // namespace morse
