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
    // The pages are whole, but the stream's last page (marked as its end) is not there:
    // the file was cut at a page's end, and everything in it can be decoded.
    bool cutAtPageEnd = false;
};

// Walks the pages of an Ogg file and finds the first one that is damaged (its checksum is
// wrong, it is not where the previous one ends, or it ends with the file) or missing (a page
// number skipped). libsndfile's Vorbis reader skips such holes without a word and joins the
// audio on either side, so what follows would come out earlier than it was recorded. A file
// whose audio stream ends without its last page is cut short (cutAtPageEnd).
std::optional<OggDamage> findOggDamage(std::istream& in);

}  // namespace morse
