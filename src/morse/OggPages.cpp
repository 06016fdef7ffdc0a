// SPDX-License-Identifier: MIT
#include "morse/OggPages.h"

#include <array>
#include <map>
#include <vector>

namespace morse {
namespace {

// The fixed part of a page header: capture pattern at bytes 0-3, version at 4, header type at 5,
// granule at 6-13, serial at 14-17, page sequence at 18-21, checksum at 22-25 and the count of
// lacing values at 26.
constexpr std::size_t headerSize = 27;
constexpr std::int64_t noGranule = -1;        // a page on which no packet ends
constexpr unsigned char lastPageFlag = 0x04;  // "end of stream" in a page's header type

// The Ogg checksum: CRC-32 with the polynomial 0x04C11DB7, not reflected, starting at 0.
const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            // Each table entry is its byte placed in the top eight bits and run through eight
            // rounds of shift, and xor with the polynomial when the top bit was set.
            std::uint32_t r = i << 24U;
            for (int bit = 0; bit < 8; ++bit) {
                r = (r & 0x80000000U) != 0 ? (r << 1U) ^ 0x04C11DB7U : r << 1U;
            }
            t[i] = r;
        }
        return t;
    }();
    return table;
}

std::uint32_t crcOf(const std::vector<unsigned char>& bytes, std::uint32_t crc) {
    for (const unsigned char b : bytes) {
        // The top byte of the running value, xored with the next byte, picks the table entry;
        // because the value carries over, calls can be chained over header, lacing table and body
        // as if they were one buffer.
        crc = (crc << 8U) ^ crcTable()[((crc >> 24U) ^ b) & 0xFFU];
    }
    return crc;
}

std::uint64_t littleEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    // Counts down from the last byte, so that byte ends up most significant: {0x01, 0x02} gives
    // 0x0201.
    for (int i = count; i-- > 0;) {
        value = (value << 8U) | bytes[i];
    }
    return value;
}

bool readExactly(std::istream& in, std::vector<unsigned char>& into, std::size_t count) {
    into.resize(count);
    in.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount()) == count;
}

struct Page {
    bool last = false;  // the stream's end
    std::int64_t granule = 0;
    std::uint32_t serial = 0;
    std::uint32_t sequence = 0;
};

// Reads the page at the stream's place; the reason it is no good page otherwise.
std::optional<std::string> readPage(std::istream& in, Page& page, bool& ended) {
    std::vector<unsigned char> header;
    ended = false;
    if (!readExactly(in, header, headerSize)) {
        // Only a read that got no byte at all is the file's clean end; a header cut short is
        // damage.
        ended = header.empty() || in.gcount() == 0;
        return ended ? std::nullopt : std::optional<std::string>("the file ends inside a page");
    }
    if (header[0] != 'O' || header[1] != 'g' || header[2] != 'g' || header[3] != 'S' ||
        header[4] != 0) {
        return "no Ogg page where the previous one ends";
    }
    std::vector<unsigned char> segments;
    if (!readExactly(in, segments, header[26])) {
        return "the file ends inside a page";
    }
    std::size_t bodySize = 0;
    for (const unsigned char lacing : segments) {
        // The body's size is the sum of the lacing values, each 0 to 255.
        bodySize += lacing;
    }
    std::vector<unsigned char> body;
    if (!readExactly(in, body, bodySize)) {
        return "the file ends inside a page";
    }
    const auto stored = static_cast<std::uint32_t>(littleEndian(&header[22], 4));
    // The checksum is computed over the page with its own field zeroed, so the stored value is
    // taken out first.
    std::fill(header.begin() + 22, header.begin() + 26, 0);
    if (crcOf(body, crcOf(segments, crcOf(header, 0))) != stored) {
        return "a page's checksum is wrong";
    }
    page.last = (header[5] & lastPageFlag) != 0;
    // A granule of all ones reads as -1, which is noGranule.
    page.granule = static_cast<std::int64_t>(littleEndian(&header[6], 8));
    page.serial = static_cast<std::uint32_t>(littleEndian(&header[14], 4));
    page.sequence = static_cast<std::uint32_t>(littleEndian(&header[18], 4));
    return std::nullopt;
}

}  // namespace

std::optional<OggDamage> findOggDamage(std::istream& in) {
    std::map<std::uint32_t, std::uint32_t> lastSequence;  // per logical stream
    std::optional<std::uint32_t> audio;                   // the first stream: the one decoded
    std::int64_t samplesGood = 0;
    bool audioEnded = false;
    for (;;) {
        // Taken before the read, so any damage is reported at the start of the page that failed.
        const std::int64_t at = in.tellg();
        Page page;
        bool ended = false;
        std::optional<std::string> reason = readPage(in, page, ended);
        if (ended) {
            // Reaching the file's end is damage only when the audio stream had pages and none of
            // them carried the end flag.
            if (audio && !audioEnded) {
                return OggDamage{at, samplesGood, "the stream's last page is missing", true};
            }
            return std::nullopt;
        }
        if (!reason) {
            const auto previous = lastSequence.find(page.serial);
            // A serial's first page has no predecessor, so whatever number it carries is accepted.
            if (previous != lastSequence.end() && page.sequence != previous->second + 1) {
                reason = "pages are missing";
            }
            lastSequence[page.serial] = page.sequence;
        }
        if (reason) {
            return OggDamage{at, samplesGood, *reason};
        }
        // The serial of the first page read becomes the audio stream's and stays fixed.
        audio = audio.value_or(page.serial);
        if (page.serial == *audio) {
            audioEnded = audioEnded || page.last;
            if (page.granule != noGranule) {
                // The maximum keeps samplesGood from going back when a later page carries a
                // smaller granule.
                samplesGood = std::max(samplesGood, page.granule);
            }
        }
    }
}

}  // namespace morse
