// SPDX-License-Identifier: MIT
#include "check/Decimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using check::Sample;

// Samples at times 0, 1, 2, ... with distinct values in a scrambled order.
std::vector<Sample> run(std::uint32_t count) {
    std::vector<Sample> samples;
    for (std::uint32_t i = 0; i < count; ++i) {
        samples.push_back({static_cast<double>(i), static_cast<double>((i * 7919) % count), i});
    }
    return samples;
}

std::vector<std::uint32_t> recordsOf(const std::vector<Sample>& samples) {
    std::vector<std::uint32_t> records;
    for (const Sample& sample : samples) {
        records.push_back(sample.record);
    }
    return records;
}

// What few enough samples give: every one in the range, and the neighbour beyond each end
// so that the line runs on to the chart's edge.
TEST(Decimation, FewSamplesAreKeptWithANeighbourBeyondEachEnd) {
    const struct {
        const char* name;
        double from;
        double to;
        std::vector<std::uint32_t> records;
    } cases[] = {
        {"inside", 2.0, 5.0, {1, 2, 3, 4, 5, 6}}, {"from the start", 0.0, 3.0, {0, 1, 2, 3, 4}},
        {"to the end", 7.0, 9.0, {6, 7, 8, 9}},   {"between two samples", 3.2, 3.8, {3, 4}},
        {"an empty range", 4.0, 4.0, {3, 4, 5}},
    };
    const std::vector<Sample> samples = run(10);
    for (const auto& c : cases) {
        EXPECT_EQ(recordsOf(check::decimated(samples, c.from, c.to, 10)), c.records) << c.name;
    }
    EXPECT_TRUE(check::decimated({}, 0.0, 1.0, 10).empty());
}

// Many samples: in each pixel column the first, the lowest, the highest and the last, in
// time order, so that the line drawn looks as it would with every sample.
TEST(Decimation, EachColumnKeepsItsFirstLowestHighestAndLast) {
    const std::vector<Sample> samples = run(1000);
    const int columns = 10;
    const std::vector<Sample> shown = check::decimated(samples, 0.0, 1000.0, columns);
    std::vector<std::uint32_t> expected;
    for (std::size_t column = 0; column < columns; ++column) {
        const auto begin = samples.begin() + static_cast<std::ptrdiff_t>(column * 100);
        const auto end = begin + 100;
        const auto byValue = [](const Sample& a, const Sample& b) { return a.value < b.value; };
        const auto low = std::min_element(begin + 1, end - 1, byValue);
        const auto high = std::max_element(begin + 1, end - 1, byValue);
        expected.push_back(begin->record);
        expected.push_back(std::min(low, high)->record);
        expected.push_back(std::max(low, high)->record);
        expected.push_back((end - 1)->record);
    }
    EXPECT_EQ(recordsOf(shown), expected);
    // The extremes of the whole run are among them.
    const auto byValue = [](const Sample& a, const Sample& b) { return a.value < b.value; };
    const std::vector<std::uint32_t> records = recordsOf(shown);
    for (const auto& extreme : {*std::min_element(samples.begin(), samples.end(), byValue),
                                *std::max_element(samples.begin(), samples.end(), byValue)}) {
        EXPECT_NE(std::find(records.begin(), records.end(), extreme.record), records.end());
    }
}

// The cost follows the pixels: a zoomed range of a long run gives no more than four samples
// a column and the two neighbours, and a sample right at the range's end, which goes with
// the neighbour after it.
TEST(Decimation, AZoomedRangeGivesAtMostFourSamplesAColumn) {
    const std::vector<Sample> samples = run(100000);
    const std::vector<Sample> shown = check::decimated(samples, 25000.0, 75000.0, 300);
    EXPECT_LE(shown.size(), 300U * 4 + 3);
    EXPECT_EQ(shown.front().record, 24999U);
    EXPECT_EQ(shown.back().record, 75001U);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(),
                               [](const Sample& a, const Sample& b) { return a.time < b.time; }));
}

}  // namespace
