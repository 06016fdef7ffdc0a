// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Trial.h"

// The tables of morse_bench on material the project did not make, and the goals judged on
// their figures.
namespace morse::bench {

struct Settings {
    bool quick = false;
    int framesPerCell = 0;   // --frames: the frames of every cell, instead of each table's own
    std::string impairment;  // --impairment TEXT: only the impairments whose names hold it
    bool peer = true;        // multimon-ng and sox are there
    bool showMisses = false;
    double peerFilterHz = 100;
    std::filesystem::path scratch;
};

// Where a decoder's character errors pass 2%, from a table over SNR.
struct TwoPercentPoint {
    enum class Where { Inside, AboveRange, BelowRange } where = Where::Inside;
    double snr = 0;  // the point, or the range's edge it lies beyond
    std::string text() const;
};

// From a table over SNR, high to low: the first step from below at or under 2%, interpolated.
TwoPercentPoint twoPercentPoint(const std::vector<std::pair<double, double>>& snrAndCer);

struct ImpairmentFinding {
    std::string name;
    TwoPercentPoint ours;
    TwoPercentPoint peer;
};

// Each goal's figure, filled by the tables that ran (unset: not measured in this run).
struct Findings {
    std::optional<int> framesFromOtherTexts;
    std::optional<int> framesFromNoiseHour;
    std::optional<double> noiseMinutes;
    std::optional<double> besideStrongerExact;  // share of frames exact, -3 dB
    std::optional<double> independentExactAt6;
    std::optional<double> independentFieldsRightAt10;
    std::optional<double> independentCerAt11;  // 20 WPM, no fading
    std::optional<double> carrierOrStationExactAt6;
    std::optional<double> fadingExactAt6;
    std::vector<ImpairmentFinding> impairments;
    std::optional<bool> calibrated;
    std::string calibrationFigure;
    std::optional<double> realTimeFactor;
    std::optional<double> memoryGrowthMb;
    std::string memoryFigure;
    std::optional<double> liveLatencyMedian;  // seconds
    std::optional<double> liveLatencyWorst;
    int liveFrames = 0;
    std::optional<bool> liveSameFrames;       // whatever the pieces the audio came in
    std::optional<double> liveCpuShare;       // of one core
    std::optional<double> combinedExactAt12;  // three copies at -12 dB
    std::optional<double> singleExactAt12;
    std::optional<int> combinedFromDifferentFrames;
};

void ebook2cwGrid(const Settings& settings, Accumulated& reliability, Findings& findings);
void soundCardGrid(const Settings& settings, Accumulated& reliability, Findings& findings);
void independentGrid(const Settings& settings, Accumulated& reliability, Findings& findings);
void impairmentTable(const Settings& settings, Accumulated& reliability, Findings& findings);
void falseFrameTable(const Settings& settings, Findings& findings);
void speedAndMemory(const Settings& settings, Findings& findings);
// Frames as a live source gives them: how long after their last key-down, the same whatever
// pieces the audio comes in, and the CPU of a band with five signals.
void liveTable(const Settings& settings, Findings& findings);
// Copies of one pass from three stations, alone and combined.
void combiningTable(const Settings& settings, Findings& findings);
// The CPU time this process has used (user and system): on a machine shared with builds, the
// wall clock says more about the others than about the decoder.
double cpuSeconds();
void reliabilityTable(const Accumulated& reliability, Findings& findings);
// Prints each goal with PASS, FAIL or "not measured", and its figure; returns whether every
// measured goal passed.
bool printGoals(const Findings& findings);

}  // namespace morse::bench
