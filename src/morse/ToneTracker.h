// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

struct kiss_fftr_state;

namespace morse {

// One track's tone at one FFT frame.
struct TrackTone {
    int track = 0;
    double hz = 0;
    double strength = 0;  // power over the noise floor of its bin
    bool keyed = false;   // whether its power comes and goes as a key's does
};

// Every tracked tone at the centre of one FFT frame; or, traced, the tone of one newborn
// track alone at a frame decided before it was born.
struct ToneColumn {
    std::int64_t sample = 0;
    std::vector<TrackTone> tones;
    bool traced = false;
};

// Finds and follows every tone of the band on a short-time FFT: the beacon, other keyed
// stations, steady carriers (birdies). A 4-term Blackman-Harris window keeps a strong tone's
// leakage below the noise a few bins away, and each bin's noise floor is a low quantile of
// the power of the bins around it, so a strong neighbour's skirt is not taken for a tone
// nor counted as this tone's noise.
//
// A tone is born where the power along a path that moves at most one bin a frame keeps
// rising above the noise (a running sum that noise pulls back to zero); its track is traced
// back from there over the frames not yet decided, so a frame that starts a transmission is
// not lost to the time a weak tone needs to be believed. Each track then follows the
// strongest peak near where its position and drift put it, holds through key-up and fades,
// and ends when nothing has been heard there for a while. Two tracks closer than a tone's
// main lobe are one tone: the one heard less recently ends.
//
// Frames are decided a short lag behind the newest one (lagSamples); each decided frame gives
// every track's frequency from a weighted straight line over the frames around it, so a
// drift does not turn into a lag. A track born later is traced back up to about 30 s
// (traceSamples), and its frames already decided come at its birth as traced columns.
class ToneTracker {
  public:
    ToneTracker(double sampleRate, double lowHz, double highHz);
    ~ToneTracker();
    ToneTracker(const ToneTracker&) = delete;
    ToneTracker& operator=(const ToneTracker&) = delete;

    void push(const float* samples, std::size_t count);
    // Decides every frame still pending; push() may not be called afterwards.
    void finish();

    // Frames decided since the last call, in order of decision: the columns in order of time,
    // and at a track's birth its traced columns, in order of time, before the first column
    // decided after its birth.
    std::vector<ToneColumn> take();

    // The band's noise in each FFT frame analysed since the last call, in order of time:
    // the median power of its bins, which a few tones leave alone and broadband static
    // raises.
    struct BandNoise {
        std::int64_t sample = 0;  // the centre of the frame
        float power = 0;
        float loudest = 0;  // the power of the band's loudest bin
    };
    std::vector<BandNoise> takeNoise();
    // Samples between the centres of two frames.
    int hop() const { return hop_; }
    // Hz between two bins.
    double binHz() const { return rate_ / size_; }
    // How many samples the newest ones are ahead of the latest frame decided, at most.
    std::int64_t lagSamples() const;
    // How many samples the newest ones are ahead of a newborn track's first frame, at most.
    std::int64_t traceSamples() const;

  private:
    struct Point {
        double bin = 0;  // measured (or held) position, fractional
        double weight = 0;
        double strength = 0;
    };
    struct Track {
        int id = 0;
        double bin = 0;       // position after the newest frame
        double velocity = 0;  // bins a frame
        std::int64_t lastHeard = 0;
        std::int64_t firstFrame = 0;  // of points.front()
        std::deque<Point> points;
        std::deque<float> recent;  // strengths of the latest frames, to tell keying
        bool keyed = false;
        bool ended = false;  // no longer followed; its frames not yet decided still are
    };

    void analyse(const std::vector<float>& frame);
    void measureFloor(const std::vector<float>& power);
    void follow(Track& track, const std::vector<float>& ratio, const std::vector<float>& power);
    static void classify(Track& track);
    void end(Track& track) const;
    bool followedElsewhere(int bin, std::int64_t frame) const;
    static std::size_t traceStart(const std::vector<float>& evidence);
    void detectBirths(const std::vector<float>& ratio);
    bool standsOut(int bin) const;
    void bear(int bin);
    void separate();
    void decide(std::int64_t frame);
    void decideTraced(const Track& track);
    TrackTone toneAt(const Track& track, std::int64_t frame) const;
    void forgetBeyondTrace();
    static double smoothedBin(const Track& track, std::int64_t frame);
    double peakOffset(const std::vector<float>& power, int bin) const;
    const std::vector<float>& ratioOf(std::int64_t frame) const;
    const std::vector<float>& powerOf(std::int64_t frame) const;

    double rate_;
    int size_;
    int hop_;
    int firstBin_;
    int binCount_;
    std::vector<float> window_;
    kiss_fftr_state* fft_ = nullptr;
    std::vector<float> input_;
    std::int64_t frames_ = 0;   // FFT frames analysed so far
    std::int64_t decided_ = 0;  // frames decided so far

    float loudestAverage_ = 0;               // the band's loudest bin lately
    std::vector<float> floor_;               // per bin, smoothed over frames
    std::vector<float> average_;             // per bin, power over the last second or so
    std::vector<float> rise_;                // per bin, the running sum that bears tracks
    std::deque<std::vector<float>> ratios_;  // per frame, bin power over its floor
    std::deque<std::vector<float>> powers_;  // per frame, bin power
    std::int64_t firstRatioFrame_ = 0;
    std::vector<Track> tracks_;
    int nextId_ = 1;
    std::vector<ToneColumn> ready_;
    std::vector<BandNoise> noise_;
};

}  // namespace morse
