// SPDX-License-Identifier: MIT
#include "share/ReceptionReport.h"

#include "check/FrameSummary.h"
#include "check/UtcTime.h"
#include "share/SidsForm.h"
#include "share/Text.h"

namespace share {
namespace {

// What a report says, whatever it is written in.
struct Item {
    std::string label;
    std::string value;
};

// One frame's part of the report, built once by sectionsOf and then written as plain text or as
// HTML; error stays empty when the record has no decoding error, and both writers then leave the
// error line out.
struct FrameSection {
    std::string heading;  // "Frame 1, 2010-01-02 03:04:05 UTC"
    std::string heard;    // "VOKA 86 A6 -- ..."
    std::vector<Item> analysis;
    std::string error;
};

// The time is written by check::appendUtc and marked as UTC, giving text like the heading's
// example.
std::string utcText(std::time_t time) {
    std::string text;
    check::appendUtc(text, time);
    return text + " UTC";
}

// Each of the frame's texts follows "VOKA" after one space, uppercased and turned into UTF-8; an
// empty text is shown as "--" so the other texts keep their places.
std::string heardText(const check::FrameTexts& texts) {
    std::string heard = "VOKA";
    for (const std::string& text : texts) {
        heard += ' ' + utf8OfReportText(text.empty() ? "--" : upperCase(text));
    }
    return heard;
}

// Without a station only two rows come out, and the mode is CW either way; the frequency row says
// "not given" rather than a bare " MHz" when none is set.
std::vector<Item> stationItems(const ReportInput& input) {
    const Station* station = input.station;
    if (station == nullptr) {
        return {{"Station", "not set up"}, {"Mode", "CW"}};
    }
    const PositionTexts position = positionTexts(*station);
    return {
        {"Station", station->callSign},
        {"Locator", station->locator},
        {"Position", position.latitude + " " + position.longitude},
        {"Frequency", station->frequencyMHz.empty() ? "not given" : station->frequencyMHz + " MHz"},
        {"Mode", "CW"},
        {"Satellite", "VOKA-I, NORAD " + std::to_string(station->noradId)}};
}

// First and Last come from the first and last frames as given, so they are the earliest and latest
// only when the frames are in time order; with no frames only the count, 0, is shown.
std::vector<Item> summaryItems(const ReportInput& input) {
    std::vector<Item> items = stationItems(input);
    items.push_back({"Frames", std::to_string(input.frames.size())});
    if (!input.frames.empty()) {
        items.push_back({"First", utcText(input.frames.front()->decoded.time)});
        items.push_back({"Last", utcText(input.frames.back()->decoded.time)});
    }
    items.push_back({"Decoded with", "Veskar " + input.version});
    return items;
}

// The state is marked for a limit or a fault and replaced when nothing was copied; a normal line
// keeps its state as it is, which may be empty.
std::string stateText(const check::SummaryLine& line) {
    switch (line.health) {
        case check::Health::NotCopied:
            return "not copied";
        case check::Health::Limit:
            return line.state + " (at a limit)";
        case check::Health::Fault:
            return line.state + " (fault)";
        case check::Health::Normal:
            break;
    }
    return line.state;
}

std::vector<FrameSection> sectionsOf(const ReportInput& input) {
    std::vector<FrameSection> sections;
    for (std::size_t i = 0; i < input.frames.size(); ++i) {
        const check::CheckRecord& record = *input.frames[i];
        FrameSection section{"Frame " + std::to_string(i + 1) + ", " + utcText(record.decoded.time),
                             heardText(record.texts),
                             {},
                             record.decodingError ? *record.decodingError : ""};
        for (const check::SummaryLine& line : check::summarizeCheck(record)) {
            std::string value = utf8OfReportText(line.value);
            const std::string state = stateText(line);
            // A comma joins value and state only when both are there: "12.5" and "ok" give "12.5,
            // ok", an empty value gives just the state, and an empty state leaves the value alone.
            value += value.empty() || state.empty() ? state : ", " + state;
            section.analysis.push_back({utf8OfReportText(line.label), value});
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

// Pads so that values line up in a column; a text already that wide or wider gets one space so
// label and value never run together. "Frequency:" (10 characters) padded to 14 gets four spaces.
std::string padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

// Escapes the characters that could end a tag, start an entity or close a double-quoted attribute;
// every other byte, UTF-8 included, passes through unchanged.
std::string htmlEscaped(std::string_view text) {
    std::string html;
    for (const char c : text) {
        switch (c) {
            case '&':
                html += "&amp;";
                break;
            case '<':
                html += "&lt;";
                break;
            case '>':
                html += "&gt;";
                break;
            case '"':
                html += "&quot;";
                break;
            default:
                html += c;
        }
    }
    return html;
}

std::string htmlRows(const std::vector<Item>& items) {
    std::string rows;
    for (const Item& item : items) {
        rows += "<tr><th>" + htmlEscaped(item.label) + "</th><td>" + htmlEscaped(item.value) +
                "</td></tr>\n";
    }
    return rows;
}

constexpr const char* title = "VOKA-I reception report";

}  // namespace

// ASCII bytes pass unchanged; the one two-byte sequence checked here becomes a single character
// and its second byte is skipped; any other byte at or above 0x80 becomes U+FFFD on its own, so an
// unmatched two-byte character gives two replacement characters.
std::string utf8OfReportText(std::string_view cp932) {
    std::string text;
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        const auto byte = static_cast<unsigned char>(cp932[i]);
        if (byte < 0x80) {
            text += cp932[i];
        } else if (cp932.substr(i, 2) == "\x81\x8E") {
            text += "\u2103";  // ℃
            ++i;
        } else {
            text += "\uFFFD";
        }
    }
    return text;
}

std::string receptionReportText(const ReportInput& input) {
    // The underline has 23 signs, the length of the title.
    std::string text = std::string(title) + "\n" + std::string(23, '=') + "\n\n";
    for (const Item& item : summaryItems(input)) {
        text += padded(item.label + ":", 14) + item.value + "\n";
    }
    for (const FrameSection& section : sectionsOf(input)) {
        text += "\n" + section.heading + "\n  " + section.heard + "\n";
        for (const Item& item : section.analysis) {
            text += "  " + padded(item.label, 26) + item.value + "\n";
        }
        if (!section.error.empty()) {
            text += "  Decoding error: " + section.error + "\n";
        }
    }
    return text;
}

std::string receptionReportHtml(const ReportInput& input) {
    // Only the fixed title goes in unescaped; every value taken from the input passes through
    // htmlEscaped.
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
        std::string(title) +
        "</title>\n<style>body{font-family:sans-serif}th{text-align:left;padding-right:1em}"
        "code{font-size:1.1em}</style>\n</head>\n<body>\n<h1>" +
        title + "</h1>\n<table>\n" + htmlRows(summaryItems(input)) + "</table>\n";
    for (const FrameSection& section : sectionsOf(input)) {
        html += "<h2>" + htmlEscaped(section.heading) + "</h2>\n<p><code>" +
                htmlEscaped(section.heard) + "</code></p>\n<table>\n" + htmlRows(section.analysis) +
                "</table>\n";
        if (!section.error.empty()) {
            html += "<p>Decoding error: " + htmlEscaped(section.error) + "</p>\n";
        }
    }
    return html + "</body>\n</html>\n";
}

}  // namespace share
