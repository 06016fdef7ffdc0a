// SPDX-License-Identifier: MIT
// The station file (veskar-decode --station FILE) on arbitrary bytes: a refusal names a line
// of the file and a reason; a station that passes its checks writes a file that reads back
// to the same station; and any text, escaped as the settings write it, reads back as itself.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "share/StationFile.h"

namespace {

// Every line the reader counts: LF, CR LF and CR each end one.
long linesIn(const std::string& bytes) {
    long lines = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++lines;
        }
    }
    return lines;
}

void refusalNamesALine(const std::string& bytes, const share::StationFileForm& parsed) {
    if (!parsed.form &&
        (parsed.problem.empty() || parsed.line < 0 || parsed.line > linesIn(bytes))) {
        std::abort();
    }
}

void stationReadsBack(const share::StationFileForm& parsed) {
    if (!parsed.form) {
        return;
    }
    const share::CheckedStation checked = share::checkStation(*parsed.form);
    if (!checked.station) {
        return;
    }
    const std::string text = share::stationFileText(*checked.station);
    const share::StationFileForm again = share::parseStationFile(text);
    if (!again.form) {
        std::abort();
    }
    const share::CheckedStation rechecked = share::checkStation(*again.form);
    if (!rechecked.station || share::stationFileText(*rechecked.station) != text) {
        std::abort();
    }
}

// The bytes as a value: read back as they were, when they are UTF-8 (what the settings hold).
void valueReadsBack(const std::string& value) {
    const share::StationFileForm parsed =
        share::parseStationFile("[station]\ncallSign=" + share::escapedValue(value) + "\n");
    if (parsed.form && parsed.form->callSign != value) {
        std::abort();
    }
    if (!parsed.form &&
        parsed.problem != "bytes that are not UTF-8, the encoding of the settings") {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const share::StationFileForm parsed = share::parseStationFile(bytes);
    refusalNamesALine(bytes, parsed);
    stationReadsBack(parsed);
    valueReadsBack(bytes);
    return 0;
}
