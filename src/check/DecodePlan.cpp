// SPDX-License-Identifier: MIT
#include "check/DecodePlan.h"

#include <algorithm>

namespace check {
using plan::bit;

// Finds, for each field, the index of the first step in decodePlan whose needs hold the field's
// bit. The table is built once, on the first call. For example, C is first needed by the sun
// sensor step at index 7, and so is D.
std::size_t stepOf(std::size_t field) {
    // B is needed by the sun sensor too, but decoded by the status word, which comes first.
    static const std::array<std::size_t, fieldCount> steps = [] {
        std::array<std::size_t, fieldCount> first{};
        for (std::size_t f = 0; f < fieldCount; ++f) {
            const auto needs = [f](const DecodeStep& step) { return (step.needs & bit(f)) != 0; };
            // A field that no step needs would get decodePlan's size here, but every field from H0
            // to F has a bit in some row of the plan.
            first[f] = static_cast<std::size_t>(
                std::find_if(decodePlan.begin(), decodePlan.end(), needs) - decodePlan.begin());
        }
        return first;
    }();
    return steps[field];
}


// Returns nullopt when the field's item was not decoded in this frame.
std::optional<std::uint32_t> rawValue(const decoders::DecodedFrame& frame, std::size_t field) {
    switch (field) {
        case field::A:
            return frame.uplinkCommand;
        case field::B:
            if (frame.statusWord) {
                return static_cast<std::uint32_t>(frame.statusWord->field);
            }
            return std::nullopt;
        case field::C:
        case field::D:
            if (frame.sunSensor) {
                return field == field::C ? frame.sunSensor->rawC : frame.sunSensor->rawD;
            }
            return std::nullopt;
        // The remaining fields (H0 to H4, E and F) each belong to a Channel step, so that step's
        // channel is set and its places.decoded member names the frame's value.
        default: {
            const auto& value = frame.*decodePlan[stepOf(field)].channel->places.decoded;
            return value ? std::optional<std::uint32_t>(value->raw) : std::nullopt;
        }
    }
}

}  // namespace check
