// SPDX-License-Identifier: MIT
// veskar-decode, the pass view and --plot read a log with one reader: the same frames, times
// and line numbers, whatever the log's line ends.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "batch/BatchDecoder.h"
#include "logs/FrameLine.h"
#include "logs/PassLog.h"

namespace {

constexpr std::time_t readingTime = 1300000000;  // for lines without a time

const std::string frameA = "2010-01-02 03:04:05 VOKA 86 A6 00 7F C0 1234 2B75 90 8F 80 80";
const std::string frameB = "2010-01-02 03:06:05 VOKA FF - 78 - 80 - 0000 5A 3C 35 38";
const std::string frameC = "VOKA - - - - - - FFFF 5A 3C 00 FF";

// The same four lines (three frames and a bad one) with every kind of line end.
const struct {
    const char* name;
    std::string log;
} logs[] = {
    {"LF", frameA + "\n" + frameB + "\nnot a frame\n" + frameC + "\n"},
    {"byte-order mark", "\xEF\xBB\xBF" + frameA + "\n" + frameB + "\nnot a frame\n" + frameC},
    {"CR LF", frameA + "\r\n" + frameB + "\r\nnot a frame\r\n" + frameC + "\r\n"},
    {"lone CR", frameA + "\r" + frameB + "\rnot a frame\r" + frameC + "\r"},
    {"all at once", "\xEF\xBB\xBF" + frameA + "\r\n" + frameB + "\rnot a frame\n" + frameC},
};

// What veskar-decode writes as CSV, and the CSV of the pass log's records written by the same
// writer.
std::string decodedAsCsv(const std::string& log) {
    std::ostringstream out, errors;
    batch::BatchDecoder decoder(*check::findOutputFormat("csv"), out, errors,
                                [] { return readingTime; });
    std::istringstream in(log);
    decoder.decodeLog(in, "log");
    decoder.finish();
    return out.str();
}

std::string passAsCsv(const logs::PassLog& pass) {
    const std::unique_ptr<check::FrameWriter> writer = check::findOutputFormat("csv")->makeWriter();
    std::string out;
    writer->begin(out);
    for (const check::CheckRecord& record : pass.records) {
        writer->frame(record, out);
    }
    writer->end(out);
    return out;
}

std::vector<std::string> problemsOf(const logs::PassLog& pass) {
    std::vector<std::string> problems;
    for (const logs::LineProblem& problem : pass.problems) {
        problems.push_back(std::to_string(problem.line) + ": " + problem.reason);
    }
    return problems;
}

logs::PassLog readAsPass(const std::string& log) {
    std::istringstream in(log);
    return logs::readPassLog(in, "log", [] { return readingTime; });
}

TEST(LogReaders, ALogReadsTheSameInVeskarDecodeAndThePassView) {
    const std::string expected = decodedAsCsv(logs[0].log);
    const std::vector<std::string> expectedProblems = problemsOf(readAsPass(logs[0].log));
    ASSERT_FALSE(expectedProblems.empty());
    EXPECT_EQ(expectedProblems[0].substr(0, 3), "3: ");
    for (const auto& c : logs) {
        const logs::PassLog pass = readAsPass(c.log);
        ASSERT_EQ(pass.records.size(), 3U) << c.name;
        EXPECT_EQ(pass.records[0].texts[0], "86") << c.name;
        EXPECT_EQ(pass.records[2].origin.line, 4) << c.name;
        EXPECT_EQ(problemsOf(pass), expectedProblems) << c.name;
        EXPECT_FALSE(pass.readError) << c.name;
        EXPECT_EQ(passAsCsv(pass), expected) << c.name;
        // Each frame's line, pasted, fills the boxes with the texts the log gave it.
        const std::string pasted[] = {frameA, frameB, frameC};
        for (std::size_t i = 0; i < pass.records.size(); ++i) {
            EXPECT_EQ(logs::readWholeFrame(pasted[i]), pass.records[i].texts) << c.name;
        }
        EXPECT_EQ(decodedAsCsv(c.log), expected) << c.name;
    }
}

}  // namespace
