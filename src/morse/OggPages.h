// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace morse {

// Where an Ogg file stops being one unbroken stream of pages.
struct OggDamage {
    std::int64_t byte = 0;         // where the first page that does not follow begins
    std::int64_t samplesGood = 0;  // audio samples the pages before it end with
    std::string reason;
};

// Walks the pages of an Ogg file and finds the first one that is damaged (its checksum is
// wrong, it is not where the previous one ends, or it ends with the file) or missing (a page
// number skipped). libsndfile's Vorbis reader skips such holes without a word and joins the
// audio on either side, so what follows would come out earlier than it was recorded.
std::optional<OggDamage> findOggDamage(std::istream& in);

}  // namespace morse
