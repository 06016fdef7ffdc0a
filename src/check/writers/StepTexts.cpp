// SPDX-License-Identifier: MIT
#include "check/writers/StepTexts.h"

#include <utility>

#include "decoders/AnalogChannels.h"

namespace check {

// Inlined into writeSteps, where each step is a constant and its key's switch folds to the
// lines of its kind.
template <std::size_t index>
[[gnu::always_inline]] inline void StepTexts::writeStep(decoders::TextWriter& out,
                                                        const decoders::DecodedFrame& frame) {
    // A constexpr reference, so the if constexpr below can test the step's kind at compile time.
    constexpr const DecodeStep& step = decodePlan[index];
    const std::optional<std::uint32_t> key = stepKey(step, frame);
    // A step without a key is written anew every time and nothing is kept: a channel state of 4 or
    // more, or sun sensor values outside bytes.
    if (!key) {
        write(out, step, frame);
    } else if constexpr (step.kind == ItemKind::Channel) {  // made all at once
        // The first keyed frame of a channel step makes all of the channel's texts at once.
        if (channels[index].empty()) [[unlikely]] {
            out.add(made(index, *key, frame));
        } else {
            // addWithSlack relies on the slack bytes that PackedTexts keeps after its last text.
            out.addWithSlack(channels[index][*key]);
        }
    } else if (latest[index].key == key) {  // the latest must be this key's
        out.add(latest[index].text);
    } else {
        out.add(made(index, *key, frame));
    }
}

void StepTexts::writeSteps(decoders::TextWriter& out, const decoders::DecodedFrame& frame) {
    // The fold expression expands to writeStep<0> through writeStep<decodeStepCount - 1>, run in
    // plan order.
    [ this, &out, &frame ]<std::size_t... index>(std::index_sequence<index...>) {
        (writeStep<index>(out, frame), ...);
    }
    (std::make_index_sequence<decodeStepCount>());
}

std::string_view StepTexts::made(std::size_t stepIndex, std::uint32_t key,
                                 const decoders::DecodedFrame& frame) {
    const DecodeStep& step = decodePlan[stepIndex];
    if (step.kind == ItemKind::Channel) {
        channels[stepIndex] = everyChannelText(step);
        return channels[stepIndex][key];
    }
    Latest& text = latest[stepIndex];
    // Clearing the key first means a write that does not finish leaves no key that matches the
    // partial text.
    text.key.reset();  // a text left half-made is no key's
    text.text.clear();
    {
        decoders::TextWriter out(text.text, 256);
        write(out, step, frame);
    }
    text.key = key;
    return text.text;
}

PackedTexts StepTexts::everyChannelText(const DecodeStep& step) const {
    const decoders::AnalogChannel& channel = *step.channel;
    const decoders::ChannelTexts& texts = decoders::textsOfChannel(channel);
    PackedTexts all;
    // Makes 1,025 texts in stepKey's numbering. Key 0 leaves the channel undecoded, and key k from
    // 1 on sets status (k - 1) / 256 and raw (k - 1) % 256. For example, key 258 gives status 1
    // and raw 1.
    for (std::uint32_t key = 0; key < 1 + 4 * 256; ++key) {
        decoders::DecodedFrame frame;
        if (key > 0) {
            const auto raw = static_cast<std::uint8_t>((key - 1) % 256);
            const auto status = static_cast<std::uint8_t>((key - 1) / 256);
            frame.*channel.places.decoded = decoders::ChannelValue{raw, texts.reading[raw].value,
                                                                   status, texts.stateName[status]};
        }
        // Each text comes from the same write function as an uncached frame, applied to a frame
        // where only this channel is set.
        all.add([&](decoders::TextWriter& text) { write(text, step, frame); });
    }
    return all;
}

}  // namespace check
