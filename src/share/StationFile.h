// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "share/SettingsValue.h"
#include "share/Station.h"

namespace share {

// The station's settings file, in the INI form of Qt's settings:
//
//   [station]
//   callSign=JA1ABC
//   locator=PM95vq
//   latitude=35.6
//   longitude=139.7
//   minConfidence=0.95
//   noradId=99999
//   frequencyMHz=437.375
//   sendEveryCheck=false
//   servers\1\url=https://example.org/api/telemetry/
//   servers\1\enabled=true
//   servers\size=1
//
// A value is read as Qt's settings write it: plain, or in double quotes when it holds a
// comma, semicolon or equals sign or starts or ends with a blank; with the escapes \n, \t,
// \r, \a, \b, \f, \v, \0, \\, \", \' and \?, \xH to \xHHHH and octal \OOO; "@@" for a value
// that starts with "@". What those settings would read differently from what was meant (a
// list, a value cut at a ';', a continued line, an escape they drop, a server beyond the
// count) is refused with its line, never guessed at. A key given twice takes its later value,
// as those settings read it.
// Other groups are left to whoever wrote them: read past, and kept as they are when the
// station is saved. Keys of [station] that Veskar does not know are read past, and are not
// written again when the station is saved.

// A station file is a few hundred bytes; a larger one is not one and is not read.
inline constexpr std::size_t longestStationFile = std::size_t{64} << 10;

// The form the file holds, or why it cannot be read as one and on which line.
struct StationFileForm {
    std::optional<StationForm> form;
    long line = 0;  // the line the problem is on, from 1; 0 when it concerns the whole file
    std::string problem;
};
StationFileForm parseStationFile(std::string_view text);

// The [station] group's text for a station, escaped as Qt's settings escape it.
std::string stationFileText(const Station& station);

// Reads and checks a station file: the station, or the reasons in words, each with the
// file's name ("FILE:LINE: reason" for a line that cannot be read). The file must be a
// regular file of at most longestStationFile bytes: a folder, a device or a named pipe is
// refused without reading from it or waiting for it.
struct LoadedStation {
    std::optional<Station> station;
    std::vector<std::string> problems;
};
LoadedStation loadStation(const std::string& path);

// Writes the station to the file, readable and writable by its owner alone, replacing the
// file whole (a file found with wider permissions is replaced by one without); its other
// groups are kept as they were (a line of them that cannot be read is refused with its line,
// not written again). Creates the file's folder when it is missing. Empty when saved,
// otherwise the reason with the file's name; the file is then left as it was.
std::string saveStationFile(const std::string& path, const Station& station);

// Where Veskar keeps its settings and its outbox: $XDG_CONFIG_HOME/veskar/station.ini and
// $XDG_DATA_HOME/veskar/outbox.txt, under ~/.config and ~/.local/share when those are unset.
std::string defaultStationPath();
std::string defaultOutboxPath();

}  // namespace share
