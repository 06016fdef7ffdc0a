// SPDX-License-Identifier: MIT
#include "share/SidsForm.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "check/FrameSummary.h"
#include "check/UtcTime.h"
#include "check/writers/TelemetryColumns.h"
#include "share/Text.h"

namespace share {
namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

// The bytes that form encoding keeps as they are; formEncoded percent-encodes every other byte
// except the blank.
bool keptAsIs(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_';
}

// "0.62", "0.995": three significant digits, as the boxes' marks say it.
std::string probabilityText(double probability) {
    // Examples of "%.3g": 0.995 gives "0.995", 0.62 gives "0.62", and 0.9999 rounds to "1".
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%.3g", probability);
    return text.data();
}

}  // namespace

SidsResult heardFrame(const check::FrameTexts& texts) {
    std::string frame = "VOKA";
    for (std::size_t i = 0; i < check::fieldCount; ++i) {
        const check::FrameField& field = check::frameFields[i];
        // Fields are checked in frameFields order, and the first one that is empty or not clean
        // becomes the reason.
        if (texts[i].empty()) {
            return {std::nullopt, std::string("field ") + field.name + " was not copied"};
        }
        if (!check::readField(i, texts[i]).clean) {
            return {std::nullopt, std::string("field ") + field.name + " reads \"" + texts[i] +
                                      "\", not " + std::to_string(field.digits) +
                                      " hexadecimal digits"};
        }
        // Each field is upper-cased and follows a blank, giving "VOKA 86 A6 ...". Only the frame
        // is set here; sidsForm fills in the rest.
        frame += ' ' + upperCase(texts[i]);
    }
    return {SidsForm{{}, frame, {}}, {}};
}

bool mayForward(const check::FrameOrigin& origin, double minConfidence) {
    // Equality passes: a least confidence exactly at the floor may be forwarded.
    return origin.leastConfidence >= minConfidence;
}

SidsResult sidsForm(const Station& station, const check::CheckRecord& record,
                    std::string_view version) {
    SidsResult result = heardFrame(record.texts);
    if (!result.form) {
        return result;
    }
    if (!mayForward(record.origin, station.minConfidence)) {
        return {std::nullopt, "a character heard in the recording is only " +
                                  probabilityText(record.origin.leastConfidence) +
                                  " likely, below the station's " +
                                  probabilityText(station.minConfidence) +
                                  "; check its amber box by hand"};
    }
    SidsForm& form = *result.form;
    // The timestamp is kept on the form and also goes into its field, so both carry the same text.
    form.timestamp = timestampText(record.decoded.time);
    form.fields = {
        {"noradID", std::to_string(station.noradId)},
        {"source", station.callSign},
        {"timestamp", form.timestamp},
        {"frame", hexOfBytes(form.frame)},
        {"locator", "longLat"},
        {"longitude", hemisphereText(station.position.longitude, 'E', 'W')},
        {"latitude", hemisphereText(station.position.latitude, 'N', 'S')},
        {"version", std::string(version)},
    };
    return result;
}

std::string formEncoded(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        if (keptAsIs(c)) {
            encoded += c;
        } else if (c == ' ') {
            encoded += '+';
        } else {
            const auto byte = static_cast<unsigned char>(c);
            // Example: '&' (0x26) becomes %26, so "a b&c" is encoded as a+b%26c.
            encoded += '%';
            encoded += hexDigits[byte >> 4];
            encoded += hexDigits[byte & 0xF];
        }
    }
    return encoded;
}

std::string formBody(const std::vector<FormField>& fields) {
    std::string body;
    for (const FormField& field : fields) {
        // Pairs are joined by '&' with none at the start; an empty list gives an empty body.
        body +=
            (body.empty() ? "" : "&") + formEncoded(field.name) + "=" + formEncoded(field.value);
    }
    return body;
}

std::string timestampText(std::time_t time) {
    std::string text = check::isoTime(time);  // "2010-01-02T03:04:05Z"
    // Inserts before the last character, the 'Z' of isoTime: "...05Z" becomes "...05.000Z".
    text.insert(text.size() - 1, ".000");
    return text;
}

std::string hexOfBytes(std::string_view text) {
    std::string hex;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        hex += hexDigits[byte >> 4];
        hex += hexDigits[byte & 0xF];
    }
    return hex;
}

std::string hemisphereText(double degrees, char positive, char negative) {
    std::string text = degreesText(std::fabs(degrees));
    // A whole number gets ".0" added, so 35 becomes "35.0".
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    // A value that rounds to zero at six places is "0.0" and always takes the positive letter:
    // -0.0000001 gives "0.0E", never "0.0W".
    return text + (degrees < 0 && text != "0.0" ? negative : positive);
}

}  // namespace share
