// SPDX-License-Identifier: MIT
#include "check/writers/StepTexts.h"

#include "decoders/AnalogChannels.h"

namespace check {

void StepTexts::writeSteps(decoders::TextWriter& out, const decoders::DecodedFrame& frame) {
    for (std::size_t index = 0; index < decodePlan.size(); ++index) {
        const DecodeStep& step = decodePlan[index];
        const std::optional<std::uint32_t> key = stepKey(step, frame);
        if (!key) {
            write(out, step, frame);
            continue;
        }
        // A channel's texts are made all at once; another step's latest must be this key's.
        if (step.kind == ItemKind::Channel && !channels[index].empty()) {
            out.addWithSlack(channels[index][*key]);
        } else if (step.kind != ItemKind::Channel && latest[index].key == key) {
            out.add(latest[index].text);
        } else {
            out.add(made(index, *key, frame));
        }
    }
}

std::string_view StepTexts::made(std::size_t stepIndex, std::uint32_t key,
                                 const decoders::DecodedFrame& frame) {
    const DecodeStep& step = decodePlan[stepIndex];
    if (step.kind == ItemKind::Channel) {
        channels[stepIndex] = everyChannelText(step);
        return channels[stepIndex][key];
    }
    Latest& text = latest[stepIndex];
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
    for (std::uint32_t key = 0; key < 1 + 4 * 256; ++key) {
        decoders::DecodedFrame frame;
        if (key > 0) {
            const auto raw = static_cast<std::uint8_t>((key - 1) % 256);
            const auto status = static_cast<std::uint8_t>((key - 1) / 256);
            frame.*channel.places.decoded =
                decoders::ChannelValue{raw, texts.value[raw], status, texts.stateName[status]};
        }
        all.add([&](decoders::TextWriter& text) { write(text, step, frame); });
    }
    return all;
}

}  // namespace check
