// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace decoders {

// What the decoders made of one frame, typed and self-sufficient: every raw value, every
// engineering value, every state as its code and its name. An item stays empty when its
// field was not decoded in this frame. The outputs (CSV, JSON, the panel, charts) read only
// this, never the program state.

// The names of states and items are views of texts made once per run, which live until the
// program ends, so that a decoded frame holds no text of its own and costs nothing to copy.

// An analog channel: the 8-bit code, the engineering value and the classification.
struct ChannelValue {
    std::uint8_t raw = 0;
    double value = 0.0;
    std::uint8_t status = 0;
    std::string_view statusName;
    bool operator==(const ChannelValue&) const = default;
};

// One item of the status word: its code in the word, the number it stands for (the code
// itself, or the mapped value of a mapped item) and its name (empty for a numeric item).
struct StatusItemValue {
    std::uint8_t code = 0;
    std::uint8_t value = 0;
    std::string_view name;

    // What the report prints: the name, or the number.
    std::string printed() const { return name.empty() ? std::to_string(value) : std::string(name); }
};

// The value of a status word's item (by its place in the report's order) in a word, from the
// texts made once per run.
StatusItemValue statusItemOf(std::size_t item, std::uint16_t word);

// The items of a status word in the report's order, as far as they could be read. Each item
// follows from the word alone, so the list keeps just the word and how many items there are,
// and looks each up when asked: a decoded frame then copies no items.
class StatusItemList {
  public:
    class Iterator {
      public:
        Iterator(std::uint16_t word, std::size_t index) : word(word), index(index) {}
        StatusItemValue operator*() const { return statusItemOf(index, word); }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index == other.index; }

      private:
        std::uint16_t word;
        std::size_t index;
    };

    StatusItemList() = default;
    StatusItemList(std::uint16_t word, std::size_t count)
        : word(word), count(static_cast<std::uint8_t>(count)) {}
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    StatusItemValue operator[](std::size_t i) const { return statusItemOf(i, word); }
    Iterator begin() const { return {word, 0}; }
    Iterator end() const { return {word, count}; }
    bool operator==(const StatusItemList&) const = default;

  private:
    std::uint16_t word = 0;
    std::uint8_t count = 0;
};

struct StatusWordValue {
    std::int32_t field = 0;  // B as converted, not masked; the echo and CSV show it whole
    std::uint16_t word = 0;  // the low 16 bits, which the items are read from
    // In the report's order; shorter than the full word when a getter failed part-way.
    StatusItemList items;
    bool operator==(const StatusWordValue&) const = default;
};

struct SunSensorValue {
    std::uint8_t status = 0;
    std::string_view statusName;
    std::int32_t c = 0;  // C and D as converted, shown whole and signed
    std::int32_t d = 0;
    std::uint8_t rawC = 0;  // their low bytes, which the classification reads
    std::uint8_t rawD = 0;
    bool operator==(const SunSensorValue&) const = default;
};

struct DecodedFrame {
    std::time_t time = 0;  // the Check's UTC time, as its heading shows it
    std::optional<ChannelValue> sMeter, batteryVoltage, batteryCurrent, bus33Voltage,
        solarCellVoltage;
    std::optional<std::uint16_t> uplinkCommand;
    std::optional<StatusWordValue> statusWord;
    std::optional<SunSensorValue> sunSensor;
    std::optional<ChannelValue> batteryTemperature, communicationTemperature;

    // Every item empty again, as a new frame has them: each analog channel's by its row in
    // analogChannels (defined there, in AnalogChannels.h), then the other items. Only the
    // items' flags are written, where assigning a new frame would write all its bytes.
    void clear();

    bool operator==(const DecodedFrame&) const = default;
};

// What an item's state means for the satellite.
enum class Health { Normal, Limit, Fault, NotCopied };

}  // namespace decoders
