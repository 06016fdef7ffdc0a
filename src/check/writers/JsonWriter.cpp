// SPDX-License-Identifier: MIT
#include "check/writers/JsonWriter.h"

#include <array>

#include "check/DecodePlan.h"
#include "check/UtcTime.h"
#include "check/writers/StepTexts.h"
#include "check/writers/TelemetryColumns.h"
#include "decoders/Formatting.h"
#include "decoders/StatusItems.h"
#include "decoders/TextWriter.h"
#include "text/JsonString.h"

namespace check {
namespace {

using decoders::DecodedFrame;
using decoders::TextWriter;

// Writes one JSON object straight into the output, member by member.
class Object {
  public:
    // The braces follow the object's scope: it opens here and closes in the destructor. A nested
    // Object therefore closes before its outer object writes its next member.
    explicit Object(TextWriter& out) : out(out) { out.add('{'); }
    // More members of an object whose braces and first member are written elsewhere.
    struct Continued {};
    // Writes no braces and treats every member as a later one, so each member starts with a comma.
    // writeJsonStep relies on this to produce texts that follow the members already written.
    Object(TextWriter& out, Continued /*tag*/) : out(out), first(false), braces(false) {}
    ~Object() {
        if (braces) {
            out.add('}');
        }
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Starts a member; its value follows. Keys are the program's own plain identifiers.
    TextWriter& key(std::string_view name) {
        out.add(first ? "\"" : ",\"");
        out.add(name);
        out.add("\":");
        first = false;
        // Returns the writer so the value, such as a number, a string or a nested Object, goes
        // right after the colon.
        return out;
    }
    void text(std::string_view name, std::string_view value) { string(key(name), value); }
    void number(std::string_view name, std::string_view digits) { key(name).add(digits); }
    void number(std::string_view name, std::int32_t value) {
        key(name).add(decoders::DecimalText(value).view());
    }
    void null(std::string_view name) { key(name).add("null"); }

    // The decoders' texts are ASCII; any other byte passes through unchanged.
    static void string(TextWriter& out, std::string_view text) {
        text::appendJsonString(out, text);
    }

  private:
    TextWriter& out;
    bool first = true;
    bool braces = true;
};

// Health::NotCopied and any value outside the listed cases both fall through to "not copied".
std::string_view healthName(decoders::Health health) {
    switch (health) {
        case decoders::Health::Normal:
            return "normal";
        case decoders::Health::Limit:
            return "limit";
        case decoders::Health::Fault:
            return "fault";
        case decoders::Health::NotCopied:
            break;
    }
    return "not copied";
}

// Writes {"code":…,"name":…} at the place the caller's key left open; it closes when this function
// returns.
void state(TextWriter& out, unsigned code, std::string_view name) {
    Object state(out);
    state.number("code", static_cast<std::int32_t>(code));
    state.text("name", name);
}

// Writes null when the channel is not decoded in the frame. Otherwise it writes an object whose
// value text is looked up by the raw code and whose health is looked up by the state code.
void channel(Object& object, const decoders::AnalogChannel& channel, const DecodedFrame& frame) {
    const auto& value = frame.*channel.places.decoded;
    if (!value) {
        object.null(channel.names.key);
        return;
    }
    // The item closes at the end of this function, before the caller writes its next member.
    Object item(object.key(channel.names.key));
    item.number("raw", value->raw);
    item.number("value", decoders::textsOfChannel(channel).shortestValue[value->raw]);
    item.text("unit", channel.names.unit);
    state(item.key("state"), value->status, value->statusName);
    item.text("health", healthName(channel.meaning.health[value->status]));
}

void statusWord(Object& object, const DecodedFrame& frame) {
    if (!frame.statusWord) {
        object.null("status_word");
        return;
    }
    Object word(object.key("status_word"));
    word.number("word", frame.statusWord->word);
    const auto& items = frame.statusWord->items;
    // Writes one member for every known status item, so the object always has the same keys. Items
    // past the decoded count are null; for example, with 3 decoded items and 5 known ones, the
    // last 2 are null.
    for (std::size_t i = 0; i < decoders::statusItems.size(); ++i) {
        const std::string_view key = decoders::statusItems[i].key;
        if (i >= items.size()) {
            word.null(key);
            continue;
        }
        Object item(word.key(key));
        item.number("code", items[i].code);
        // An item with a name writes "name"; an item without one writes its number as "value"
        // instead.
        if (items[i].name.empty()) {
            item.number("value", items[i].value);
        } else {
            item.text("name", items[i].name);
        }
    }
}

void sunSensor(Object& object, const DecodedFrame& frame) {
    if (!frame.sunSensor) {
        object.null("sun_sensor");
        return;
    }
    Object sun(object.key("sun_sensor"));
    state(sun.key("state"), frame.sunSensor->status, frame.sunSensor->statusName);
    sun.number("c", frame.sunSensor->c);
    sun.number("d", frame.sunSensor->d);
}

// Each kind writes exactly one member, as null when the frame lacks it.
void stepMember(Object& object, const DecodeStep& step, const DecodedFrame& frame) {
    switch (step.kind) {
        case ItemKind::Channel:
            channel(object, *step.channel, frame);
            break;
        case ItemKind::UplinkCommand:
            if (frame.uplinkCommand) {
                object.number("uplink_command", *frame.uplinkCommand);
            } else {
                object.null("uplink_command");
            }
            break;
        case ItemKind::StatusWord:
            statusWord(object, frame);
            break;
        case ItemKind::SunSensor:
            sunSensor(object, frame);
            break;
    }
}

// Writes each field's raw value as a hex string padded to the field's digits, or null when
// rawValue gives nothing.
void raws(Object& object, const DecodedFrame& frame) {
    Object raw(object.key("raw"));
    for (std::size_t field = 0; field < fieldCount; ++field) {
        if (const std::optional<std::uint32_t> value = rawValue(frame, field)) {
            raw.text(frameFields[field].name,
                     decoders::HexText(*value, frameFields[field].digits).view());
        } else {
            raw.null(frameFields[field].name);
        }
    }
}

}  // namespace

// Used by StepTexts to make the kept texts; through Continued, each text carries its own leading
// comma.
void writeJsonStep(TextWriter& out, const DecodeStep& step, const DecodedFrame& frame) {
    Object object(out, Object::Continued{});
    stepMember(object, step, frame);
}

void appendJsonObject(std::string& text, const CheckRecord& record) {
    const DecodedFrame& frame = record.decoded;
    TextWriter out(text, 2048);
    Object object(out);
    // The time string is written by hand: a quote, the date and time with 'T', then "Z" and the
    // closing quote.
    TextWriter& time = object.key("time");
    time.add('"');
    writeUtc(time, frame.time, 'T');  // "2010-01-02T03:04:05Z"
    time.add("Z\"");
    raws(object, frame);
    // The kept texts change as frames are written, so each thread has its own.
    thread_local StepTexts items(writeJsonStep);
    // The step texts are written straight into out after "raw"; their leading commas join them to
    // the object.
    items.writeSteps(out, frame);
    if (record.decodingError) {
        object.text("decoding_error", *record.decodingError);
    } else {
        object.null("decoding_error");
    }
}

std::string jsonObject(const CheckRecord& record) {
    std::string text;
    appendJsonObject(text, record);
    return text;
}

// One object per line, so the output is newline-delimited JSON.
void JsonWriter::frame(const CheckRecord& record, std::string& out) {
    appendJsonObject(out, record);
    out += '\n';
}

}  // namespace check
