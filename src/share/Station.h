// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "share/Locator.h"
#include "share/ServerUrl.h"

namespace share {

// A telemetry server that takes frames by HTTP POST, and whether to send to it.
struct Server {
    std::string url;
    bool enabled = false;
};

// The SatNOGS DB telemetry endpoint: offered in the server list, never enabled for the
// operator.
inline constexpr std::string_view satnogsTelemetryUrl = "https://db.satnogs.org/api/telemetry/";

// A frame heard in a recording is forwarded on its own when every character was heard with
// at least this probability, as veskar-cw's --min-confidence: below it, only after the
// operator checked the doubtful boxes by hand.
inline constexpr double defaultConfidenceFloor = 0.99;

// The receiving station as the operator set it up; every field already checked.
struct Station {
    std::string callSign;  // upper case
    std::string locator;   // 4, 6 or 8 characters, containing the position
    Position position;
    // The latitude and longitude as the operator typed them; both empty when the position is
    // the locator's centre, which is only as precise as the locator.
    std::string typedLatitude;
    std::string typedLongitude;
    long noradId = 0;
    std::string frequencyMHz;  // empty when not given
    std::vector<Server> servers;
    bool sendEveryCheck = false;
    // A frame heard in a recording is forwarded on its own from this probability of its
    // least likely character.
    double minConfidence = defaultConfidenceFloor;

    std::vector<std::string> enabledUrls() const;
};

// The station as typed, before it is checked: every field a text.
struct StationForm {
    std::string callSign;
    std::string locator;
    std::string latitude;
    std::string longitude;
    std::string noradId;
    std::string frequencyMHz;
    std::vector<Server> servers;
    bool sendEveryCheck = false;
    std::string minConfidence;  // empty for defaultConfidenceFloor
};

// What is wrong with one field, in words for the operator.
struct Problem {
    std::string field;  // "Call sign", "Locator", ... or "Server 2"
    std::string message;
};

// A value as checked: the value, or what is wrong with the text.
template <class T>
struct Checked {
    std::optional<T> value;
    std::string problem;
};

Checked<std::string> checkCallSign(std::string_view text);
Checked<std::string> checkLocator(std::string_view text);
Checked<double> checkLatitude(std::string_view text);
Checked<double> checkLongitude(std::string_view text);
Checked<long> checkNoradId(std::string_view text);
Checked<std::string> checkFrequency(std::string_view text);
Checked<std::string> checkUrl(std::string_view text);
// A probability from 0 to 1; empty text is defaultConfidenceFloor.
Checked<double> checkMinConfidence(std::string_view text);

// The whole station: a position from the latitude and longitude, or from the locator's
// centre when they are empty; the locator from the position when it is empty. Every problem
// of every field, or the station.
struct CheckedStation {
    std::optional<Station> station;
    std::vector<Problem> problems;
};
CheckedStation checkStation(const StationForm& form);

// The form that shows a station as it is.
StationForm formOf(const Station& station);

// The server list a new station starts with: the SatNOGS DB endpoint, not enabled.
std::vector<Server> offeredServers();

// "35.6", the shortest decimal of up to six places.
std::string degreesText(double degrees);

// The station's position as its report gives it, "35.60N" and "139.71E": to the decimals the
// operator typed, or, for a locator's centre, to the precision the locator carries (a
// 6-character square is 2.5' x 5', so two decimals; 4 characters one, 8 characters three).
struct PositionTexts {
    std::string latitude;
    std::string longitude;
};
PositionTexts positionTexts(const Station& station);

// The centre of a locator's square as the Station dialog shows it: decimal degrees to the
// locator's precision ("35.60", "139.71"); empty texts when it is not a whole locator.
PositionTexts centreTexts(std::string_view locator);

}  // namespace share
