// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>
#include <utility>
#include <vector>

#include "check/CheckOperation.h"
#include "logs/PassLog.h"

namespace ui {

// The Checks of one pass as the pass view shows them: this run's, or a log's.
struct Pass {
    QString name;
    QColor colour;
    std::vector<check::CheckRecord> records;
    // The records that are frames combined from several stations' copies (a log of
    // veskar-cw --combine), in record order: none is this station's own reception.
    std::vector<logs::CombinedRecord> combined;
};

// Who heard a record of a pass, "heard by 2 of 3 (A, B)", when it is a combined frame;
// empty for the station's own.
QString combinedHeardBy(const Pass& pass, std::size_t record);

// The colour of this run (index 0) and of the logs after it (1, 2, …): every index has a
// colour of its own, and no log's is this run's.
QColor passColour(std::size_t index);

// Where a frame is in the view: its pass and its index among the pass's records.
struct FrameRef {
    std::size_t pass = 0;
    std::size_t record = 0;
    bool operator==(const FrameRef&) const = default;
};

// Frames further apart than this belong to different passes over the station.
constexpr double passGap = 20.0 * 60 * 1000;  // in the axis's milliseconds

// The first and last of times (in any order) that belong to the same pass as time: the
// run of times without a gap over passGap that holds it, or the one nearest it.
std::pair<double, double> passAround(std::vector<double> times, double time);

// Whether a file that gave no frame is the main dialog's saved analysis (its result text:
// "Input at …" and "Name = value" lines), which is no log.
bool isSavedAnalysis(const QString& path);

}  // namespace ui
