// SPDX-License-Identifier: MIT
#include "ui/pass/Pass.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>

namespace ui {

QColor passColour(std::size_t index) {
    static const std::array<QColor, 8> colours{
        QColor(20, 60, 160), QColor(230, 110, 0),  QColor(130, 40, 160), QColor(0, 140, 140),
        QColor(160, 90, 40), QColor(200, 40, 130), QColor(90, 120, 20),  QColor(90, 90, 90)};
    // The first eight indexes take the fixed palette.
    if (index < colours.size()) {
        return colours.at(index);
    }
    // Beyond the palette, hues a golden angle apart, each at one of three depths, so that
    // neighbours differ; the blue of this run's hue is skipped.
    const double golden = 137.508;
    // For example, index 8 gives 8 × 137.508 = 1100.064, which is 20.064 modulo 360, and depth 8 %
    // 3 = 2 gives saturation 250 and value 120.
    double hue = std::fmod(static_cast<double>(index) * golden, 360.0);
    // Index 12 gives 210.096, which is moved to 270.096.
    if (hue > 200.0 && hue < 250.0) {
        hue = std::fmod(hue + 60.0, 360.0);
    }
    const int depth = static_cast<int>(index % 3);
    return QColor::fromHsv(static_cast<int>(hue), 200 + 25 * depth, 200 - 40 * depth);
}

QString combinedHeardBy(const Pass& pass, std::size_t record) {
    const std::string* heardBy = logs::combinedHeardBy(pass.combined, record);
    return heardBy != nullptr ? QString::fromStdString(*heardBy) : QString();
}

std::pair<double, double> passAround(std::vector<double> times, double time) {
    if (times.empty()) {
        return {time, time};
    }
    // The times are taken by value, so sorting here leaves the caller's vector as it was.
    std::sort(times.begin(), times.end());
    // at is the first time not before the given time; it steps back when it is past the end or
    // when the earlier neighbour is strictly closer. For times 0, 100 and 300 and a time of 180,
    // at is 300, but 80 < 120 moves it to 100.
    auto at = std::lower_bound(times.begin(), times.end(), time);
    if (at == times.end() || (at != times.begin() && time - *(at - 1) < *at - time)) {
        --at;
    }
    auto first = at;
    // The run grows in each direction while neighbouring gaps are at most passGap.
    while (first != times.begin() && *first - *(first - 1) <= passGap) {
        --first;
    }
    auto last = at;
    while (last + 1 != times.end() && *(last + 1) - *last <= passGap) {
        ++last;
    }
    return {*first, *last};
}

bool isSavedAnalysis(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The first lines say enough: a saved analysis opens with its Check's heading.
    constexpr qint64 lookedAt = qint64{64} * 1024;
    // At most 64 KiB is read; a line cut off at the end is still tested.
    const QByteArray start = file.read(lookedAt);
    bool heading = false;
    bool valueLine = false;
    for (const QByteArray& line : start.split('\n')) {
        // The heading and a value line may be found on different lines anywhere within what was
        // read.
        heading = heading || line.startsWith("Input at ");
        valueLine = valueLine || line.contains(" =\t") || line.startsWith("<VOKA-I Status>");
    }
    return heading && valueLine;
}

}  // namespace ui
