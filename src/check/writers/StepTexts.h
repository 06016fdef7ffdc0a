// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/DecodePlan.h"
#include "decoders/DecodedFrame.h"
#include "decoders/TextWriter.h"

namespace check {

// What everything a step of the plan gives depends on, when that is a small number: a
// channel's code and state (its texts come from them alone), the uplink command, the status
// word, the sun sensor's state and its two values when they are bytes, as they nearly always
// are. 0 for a step not decoded in the frame; none for the rare sun sensor beyond bytes.
inline std::optional<std::uint32_t> stepKey(const DecodeStep& step,
                                            const decoders::DecodedFrame& frame) {
    switch (step.kind) {
        case ItemKind::Channel: {
            const auto& value = frame.*step.channel->places.decoded;
            if (!value) {
                return 0U;
            }
            if (value->status < 4) {  // a channel has four states
                return 1 + (value->status * 256U + value->raw);
            }
            break;
        }
        case ItemKind::UplinkCommand:
            return frame.uplinkCommand ? 1 + std::uint32_t{*frame.uplinkCommand} : 0U;
        case ItemKind::StatusWord:
            return frame.statusWord ? 1 + std::uint32_t{frame.statusWord->word} : 0U;
        case ItemKind::SunSensor: {
            const auto& sun = frame.sunSensor;
            if (!sun) {
                return 0U;
            }
            const auto isByte = [](std::int32_t value) { return value >= 0 && value < 256; };
            if (isByte(sun->c) && isByte(sun->d)) {
                return 1 + (std::uint32_t{sun->status} << 16 |
                            static_cast<std::uint32_t>(sun->c) << 8 |
                            static_cast<std::uint32_t>(sun->d));
            }
            break;
        }
    }
    return std::nullopt;
}

// Many short texts in one buffer, each found by its number: a channel's 1,025 texts lie
// side by side, so that the codes of a pass share the processor's cache lines.
class PackedTexts {
  public:
    bool empty() const { return starts.size() == 1; }
    std::string_view operator[](std::size_t i) const {
        return {bytes.data() + starts[i], starts[i + 1] - starts[i]};
    }
    // Adds the text that write(TextWriter&) writes, as the next number's.
    template <typename Write>
    void add(Write&& write) {
        bytes.resize(starts.back());
        {
            decoders::TextWriter out(bytes, 256);
            write(out);
        }
        starts.push_back(static_cast<std::uint32_t>(bytes.size()));
        bytes.append(decoders::TextWriter::slack, '\0');
    }

  private:
    // The texts, and after the last one TextWriter::slack bytes, so that each text can be
    // written with TextWriter::addWithSlack.
    std::string bytes = std::string(decoders::TextWriter::slack, '\0');
    // Where each text starts in bytes, and after the last one where it ends.
    std::vector<std::uint32_t> starts{0};
};

// The text a writer makes of each step, kept by the step's key, so that a frame's row or
// object is a copy of a few ready-made texts. A channel's are all made at its first frame (4
// states of 256 codes, or not decoded); of the other steps, whose values a pass sends the
// same frame after frame, the latest is kept.
class StepTexts {
  public:
    using WriteStep = void (*)(decoders::TextWriter& out, const DecodeStep& step,
                               const decoders::DecodedFrame& frame);
    explicit StepTexts(WriteStep write) : write(write) {}

    // Writes what every step of the plan gives for the frame, in order, as write would.
    void writeSteps(decoders::TextWriter& out, const decoders::DecodedFrame& frame);

  private:
    // Writes what one step gives, from its kept text when there is one for the frame's key.
    template <std::size_t index>
    void writeStep(decoders::TextWriter& out, const decoders::DecodedFrame& frame);

    struct Latest {
        std::optional<std::uint32_t> key;
        std::string text;
    };
    // Makes the step's texts (a channel's all, another step's for this key) and gives this
    // key's.
    std::string_view made(std::size_t stepIndex, std::uint32_t key,
                          const decoders::DecodedFrame& frame);
    PackedTexts everyChannelText(const DecodeStep& step) const;

    WriteStep write;
    std::array<PackedTexts, decodeStepCount> channels;  // a channel step's, by key
    std::array<Latest, decodeStepCount> latest;         // another step's
};

}  // namespace check
