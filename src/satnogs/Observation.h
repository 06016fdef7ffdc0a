// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "morse/RecordingTime.h"

namespace satnogs {

// One observation of the network, as far as fetching and combining need it. Texts are the
// server's, unchecked: print them through text::printable.
struct Observation {
    std::int64_t id = 0;
    morse::UtcSeconds start = 0;
    std::optional<morse::UtcSeconds> end;
    std::string stationName;
    std::optional<std::int64_t> groundStation;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::string payload;  // the audio's URL; empty when the observation has none
    std::string status;
};

// One page of the observations list. Observations the page gives without a usable id or
// start are left out, each with the reason in skipped.
struct ObservationPage {
    std::vector<Observation> observations;
    std::vector<std::string> skipped;
    std::string next;  // the next page's URL from a {"next": ..., "results": [...]} page
};

// Reads a page: a JSON list of observations, or an object with "results" and "next".
// Throws std::runtime_error, with the reason, for anything else.
ObservationPage readObservationPage(const std::string& body);

// The URL of rel="next" in a Link header ("<URL>; rel=\"next\", <URL>; rel=\"prev\""), or
// empty.
std::string nextLink(const std::string& link);

// The names in the cache folder: satnogs_<id>_<YYYY-MM-DDTHH-MM-SS>.ogg for the audio, as
// the network names it, and the same with .json for the metadata. Built from the id and the
// start alone, so nothing the server says can lead outside the folder.
std::string audioName(const Observation& observation);
std::string metadataName(const Observation& observation);

// The metadata as a small JSON object, and back. readMetadata throws std::runtime_error with
// the reason.
std::string metadataJson(const Observation& observation, std::int64_t norad);
Observation readMetadata(const std::string& text);

}  // namespace satnogs
