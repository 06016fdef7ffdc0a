// SPDX-License-Identifier: MIT
#include "check/Session.h"

#include "decoders/AnalogChannels.h"
#include "decoders/TextWriter.h"

namespace check {
namespace {

// The record emptied for the next Check, keeping what it allocated.
CheckRecord& reused(CheckRecord& record) {
    // The texts' strings keep their storage, because assignText overwrites them in place.
    record.decoded.clear();
    record.decodingError.reset();
    return record;
}

// The same for a Check that leaves the decoded items as they are: empty.
CheckRecord& emptied(CheckRecord& record) {
    // The decoded items are left alone because a NotFilled Check never writes them, so they stay
    // empty.
    record.decodingError.reset();
    return record;
}

}  // namespace

// Dialog keeps every record and writes the report; Report writes it but fills no decoded items;
// Table fills the items but appends no report text.
Session::Session(Notifier& notifier, Clock clock, Profile profile)
    : notifier(notifier),
      clock(std::move(clock)),
      keepsHistory(profile == Profile::Dialog),
      writesReport(profile != Profile::Table),
      items(profile == Profile::Report ? DecodedItems::NotFilled : DecodedItems::Filled) {}

const CheckRecord& Session::check(const Frame& frame) {
    // The position is recorded before appending, so lastBlock returns exactly the block this Check
    // adds.
    lastBlockStart = result.size();
    // A frame with no time of its own takes the clock's time. The heading takes the clock only for
    // a CheckTime heading, and otherwise uses that frame time.
    const std::time_t time = frame.time ? *frame.time : clock();
    const std::time_t heading = frame.heading == Heading::CheckTime ? clock() : time;
    // Outside Dialog, every Check reuses the single latest record, so the returned reference shows
    // the next Check's contents once it runs.
    CheckRecord& record = keepsHistory                    ? checks.emplace_back()
                          : items == DecodedItems::Filled ? reused(latest)
                                                          : emptied(latest);
#pragma GCC unroll 11
    for (std::size_t i = 0; i < fieldCount; ++i) {
        decoders::assignText(record.texts[i], frame.texts[i]);
    }
    record.origin = frame.origin;
    record.headingTime = heading;
    appendCheck(state, writesReport ? &result : nullptr, record,
                {.frame = time, .heading = heading}, notifier, items);
    // Listeners run after appendCheck, so they see the finished record.
    for (const Listener& listener : listeners) {
        listener(record);
    }
    return record;
}

// Only the report text and the field copies are emptied; the kept records and the listeners stay.
void Session::clear() {
    result.clear();
    lastBlockStart = 0;
    clearFieldCopies(state);
}

std::vector<SummaryLine> Session::preview(const FrameTexts& boxes, std::size_t field,
                                          bool daylight) const {
    // Daylight mode is forced only on a copy, so the session's own day/night setting does not
    // change.
    if (!daylight) {
        return previewField(state, boxes, field);
    }
    decoders::ProgramState view = state;
    view.dayNightMode = 'd';
    return previewField(view, boxes, field);
}

std::string_view Session::lastBlock() const {
    // Clamping keeps the offset within the text: a start past its end gives an empty view.
    return std::string_view(result).substr(std::min(lastBlockStart, result.size()));
}

void Session::addListener(Listener listener) {
    listeners.push_back(std::move(listener));
}

}  // namespace check
