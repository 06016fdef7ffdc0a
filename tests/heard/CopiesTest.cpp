// SPDX-License-Identifier: MIT
#include "heard/Copies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "heard/HeardFrames.h"

namespace heard {
namespace {

namespace fs = std::filesystem;

// One row of the table: the recording's file name, the JSON written beside it (if any), and the
// station, start and problem that describeRecording must give for them; name also names the case
// and its scratch folder.
struct DescribedCase {
    const char* name;
    std::string file;
    std::string metadata;  // FILE.json beside it; none when empty
    std::string station;
    std::string start;    // as formatUtc gives it; empty for none
    std::string problem;  // a part of the problem; empty for none
};

// Each case gets its own folder under the temporary directory, named after the case, so no case
// sees another's recording or metadata.
class DescribedRecordings : public ::testing::TestWithParam<DescribedCase> {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("veskar-copies-" + std::string(GetParam().name));
        // Clearing first removes what an earlier run left when it stopped before TearDown.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

// The metadata names the station and its start; without it (or when it cannot be read) the
// file's name gives the start, and the reason is kept for the window to show.
TEST_P(DescribedRecordings, FromTheirMetadataOrName) {
    const DescribedCase& row = GetParam();
    const fs::path audio = folder / row.file;
    // A few bytes so the file exists; every expectation in the table follows from the file's name
    // and the JSON beside it.
    std::ofstream(audio) << "audio";
    if (!row.metadata.empty()) {
        fs::path metadata = audio;
        // replace_extension works on the copy, so audio still names the recording:
        // satnogs_7_2026-12-11T10-02-10.ogg gets satnogs_7_2026-12-11T10-02-10.json beside it.
        std::ofstream(metadata.replace_extension(".json")) << row.metadata;
    }
    const RecordingInfo info = describeRecording(audio.string());
    EXPECT_EQ(info.station, row.station);
    // A missing start compares as the empty string, which is how the table writes none.
    EXPECT_EQ(info.start ? morse::formatUtc(*info.start) : "", row.start);
    if (row.problem.empty()) {
        EXPECT_EQ(info.problem, "");
    } else {
        // Only a part of the problem is matched; the whole text is printed when it fails.
        EXPECT_NE(info.problem.find(row.problem), std::string::npos) << info.problem;
    }
}

// The metadata's start (10:02:11) beats the name's (10:02:10) and gives the station. Without
// usable metadata the station is the file name and the start is read from the name's dashed time.
// A metadata file without a start keeps the file name as station even though it names STATION-B.
// February 30 gives no start and a problem. The last argument names each case by its name field.
INSTANTIATE_TEST_SUITE_P(
    Recordings, DescribedRecordings,
    ::testing::Values(
        DescribedCase{"Metadata", "satnogs_7_2026-12-11T10-02-10.ogg",
                      R"({"id":7,"start":"2026-12-11T10:02:11Z","station_name":"STATION-A"})",
                      "STATION-A", "2026-12-11T10:02:11Z", ""},
        DescribedCase{"SatnogsName", "satnogs_7_2026-12-11T10-02-10.ogg", "",
                      "satnogs_7_2026-12-11T10-02-10.ogg", "2026-12-11T10:02:10Z", ""},
        DescribedCase{"MetadataNotJson", "satnogs_7_2026-12-11T10-02-10.ogg", "{oops",
                      "satnogs_7_2026-12-11T10-02-10.ogg", "2026-12-11T10:02:10Z",
                      ".json not read: not JSON"},
        DescribedCase{"MetadataWithoutStart", "pass.wav", R"({"station_name":"STATION-B"})",
                      "pass.wav", "", "its start is no time"},
        DescribedCase{"NoStartAnywhere", "pass.wav", "", "pass.wav", "", ""},
        DescribedCase{"NoSuchTime", "satnogs_7_2026-02-30T10-02-10.ogg", "",
                      "satnogs_7_2026-02-30T10-02-10.ogg", "", "has no day 30"}),
    [](const ::testing::TestParamInfo<DescribedCase>& info) { return info.param.name; });

// Only the .ogg files at the top of the folder come back, in name order: a.json, c.ogg.part and
// the sub folder are left out, and a.ogg comes first though b.ogg was written first.
TEST(RecordingsInFolder, LeaveOutMetadataAndUnfinishedDownloads) {
    const fs::path folder = fs::temp_directory_path() / "veskar-copies-folder";
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    for (const char* name : {"b.ogg", "a.ogg", "a.json", "c.ogg.part"}) {
        std::ofstream(folder / name) << "x";
    }
    const std::vector<std::string> files = recordingsInFolder(folder.string());
    EXPECT_EQ(files,
              (std::vector<std::string>{(folder / "a.ogg").string(), (folder / "b.ogg").string()}));
    fs::remove_all(folder);
    // A folder that is gone makes the listing throw rather than give an empty list.
    EXPECT_THROW(recordingsInFolder(folder.string()), fs::filesystem_error);
}

// A copy of one frame heard alone at secondsIn into a recording.
morse::Copy copyHearingAt(const std::string& name, double startUtc, double secondsIn) {
    // The frame lasts 20 s from secondsIn, is decided, and only its first field is heard, as 86,
    // each digit at 0.99 with 0 as the alternative.
    morse::HeardFrame frame;
    frame.start = secondsIn;
    frame.origin = secondsIn;
    frame.end = secondsIn + 20;
    frame.decided = true;
    frame.fields.resize(check::fieldCount);
    frame.fields[0].text = "86";
    frame.fields[0].characters = {{'8', 0.99, '0', 0.01, 0, {}}, {'6', 0.99, '0', 0.01, 0, {}}};
    return {name, startUtc, {frame}};
}

// Copies that overlap make one pass, whatever their order; a frame's copies and its place in
// each are the caller's.
TEST(CombinePasses, GroupsTheCopiesByTimeAndPlacesEachFrame) {
    // The copies are out of time order: LATE starts at 5000, A at 1000, B at 1050.
    const std::vector<morse::Copy> copies{copyHearingAt("LATE", 5000, 10),
                                          copyHearingAt("A", 1000, 10),
                                          copyHearingAt("B", 1050, 40)};
    const std::vector<FrameHeardTogether> frames =
        combinePasses(copies, {5100, 1100, 1150}, beaconLayout());
    // One entry per frame heard, in time order: A's at 1010, B's at 1090, LATE's at 5010; A's and
    // B's frames are 80 s apart, so neither copy hears the other's.
    ASSERT_EQ(frames.size(), 3U);
    EXPECT_EQ(frames[0].combined.copies, std::vector<int>{1});
    EXPECT_EQ(frames[0].copiesOfPass, 2);
    // frameOfCopy is indexed by the copies as given: A (index 1) holds this frame as its frame 0;
    // LATE and B have none (-1).
    EXPECT_EQ(frames[0].frameOfCopy, (std::vector<int>{-1, 0, -1}));
    EXPECT_EQ(frames[1].combined.copies, std::vector<int>{2});
    // The second character of the first field was heard by copy 2, B.
    EXPECT_EQ(frames[1].combined.heardBy[0][1].front().copy, 2);
    EXPECT_EQ(frames[2].combined.copies, std::vector<int>{0});
    EXPECT_EQ(frames[2].copiesOfPass, 1);
    // The count is out of the copies of the pass, 2 here, not of all three copies given.
    EXPECT_EQ(heardByText(frames[1], copies), "heard by 1 of 2 (B)");
}

}  // namespace
}  // namespace heard
