// SPDX-License-Identifier: MIT
#include "ui/dialog/CheckWords.h"

#include <QCoreApplication>

#include "check/FrameSummary.h"
#include "check/UtcTime.h"
#include "decoders/StatusItems.h"
#include "text/Printable.h"
#include "text/Translatable.h"
#include "ui/dialog/CodePage.h"

namespace ui {
namespace {

// "03:04:05" of the time the Check's heading shows.
QString headingTimeOfDay(const check::CheckRecord& record) {
    // The heading time is turned into UTC and each part is padded to two digits, so 3, 4 and 5
    // give "03:04:05".
    const check::UtcTime utc = check::toUtc(record.headingTime);
    return QStringLiteral("%1:%2:%3")
        .arg(utc.hour, 2, 10, QLatin1Char('0'))
        .arg(utc.minute, 2, 10, QLatin1Char('0'))
        .arg(utc.second, 2, 10, QLatin1Char('0'));
}

// The status word's item whose code has no name: the one after those its decoder read.
// Only the status word's getters can meet such a code.
const decoders::StatusItem* unnamedItem(const check::CheckRecord& record) {
    const auto& word = record.decoded.statusWord;
    // With no status word, or with every item read, no code is left without a name.
    if (!word || word->items.size() >= decoders::statusItems.size()) {
        return nullptr;
    }
    // The count of items read is the index of the one that failed: two items read points at the
    // third entry.
    return &decoders::statusItems[word->items.size()];
}

QString fieldName(std::size_t field) {
    return QString::fromUtf8(check::frameFields[field].name);
}

// The field as the operator typed it, every character visible.
QString typedText(const check::CheckRecord& record, std::size_t field) {
    // The typed bytes are made printable first, then decoded from code page 932 for display.
    return fromCp932(text::printable(record.texts[field]));
}

QString itemLabel(const decoders::StatusItem& item) {
    const std::string label(item.panelLabel);
    return QCoreApplication::translate(text::panelLabelContext, label.c_str());
}

// "bits 3–4" of the word.
QString bitsOf(const decoders::StatusItem& item) {
    // Width counts shifts until the mask empties, up to its highest set bit: a mask of 0b11 at
    // firstBit 3 gives width 2 and "bits 3–4".
    int width = 0;
    for (unsigned mask = item.mask; mask != 0; mask >>= 1U) {
        ++width;
    }
    return QCoreApplication::translate("ui::CheckWords", "bits %1–%2")
        .arg(item.firstBit)
        .arg(item.firstBit + width - 1);
}

}  // namespace

QString decodingErrorInWords(const check::CheckRecord& record) {
    // A record without an error message yields an empty message here rather than failing.
    const QString message = fromCp932(record.decodingError.value_or(std::string()));
    const decoders::StatusItem* item = unnamedItem(record);
    if (item == nullptr) {
        return QCoreApplication::translate(
                   "ui::CheckWords",
                   "A field could not be decoded; the report shows \"%1\" in its place.\n\n"
                   "Check your copy of the frame and correct it.")
            .arg(message);
    }
    // The status word is present here, since unnamedItem returns an item only when it is.
    const std::uint16_t word = record.decoded.statusWord->word;
    // The item's code is its masked bits: word 0x0018, firstBit 3 and mask 0x3 give (24 >> 3) & 3
    // = 3.
    const unsigned code = (static_cast<unsigned>(word) >> item->firstBit) & item->mask;
    const QString field = fieldName(check::field::B);
    // The four-argument arg fills %1 to %4 in one pass, so %1 appears twice with the field's name;
    // %5 and %6 follow.
    return QCoreApplication::translate(
               "ui::CheckWords",
               "%1, the status word, was typed as %2. %3 (%4 of it) reads %5: a code without a "
               "name, so the rest of the status word and the sun sensor are not decoded. The "
               "report shows \"%6\" in their place.\n\n"
               "Check your copy of %1 and correct it; if it is right, the satellite sent a "
               "code Veskar does not know.")
        .arg(field, typedText(record, check::field::B), itemLabel(*item), bitsOf(*item))
        .arg(code)
        .arg(message);
}

QString checkAnnouncement(const check::CheckOutcome& outcome) {
    const QString time = headingTimeOfDay(outcome);
    // With a decoding error the sentence names what to check instead of giving a health tally.
    if (outcome.decodingError) {
        const decoders::StatusItem* item = unnamedItem(outcome);
        const QString field = fieldName(check::field::B);
        return item != nullptr ? QCoreApplication::translate("ui::CheckWords",
                                                             "Check at %1 UTC: %2 in %3 has a "
                                                             "code without a name; check your "
                                                             "copy of %3")
                                     .arg(time, itemLabel(*item), field)
                               : QCoreApplication::translate(
                                     "ui::CheckWords",
                                     "Check at %1 UTC: a field could not be decoded; check "
                                     "your copy of the frame")
                                     .arg(time);
    }
    // The tally gives counts of faults, of items at a limit and of items copied.
    const auto [faults, limits, copied] = check::healthTally(outcome);
    QStringList parts;
    if (faults > 0) {
        parts << (faults == 1
                      ? QCoreApplication::translate("ui::CheckWords", "1 fault")
                      : QCoreApplication::translate("ui::CheckWords", "%1 faults").arg(faults));
    }
    if (limits > 0) {
        parts << QCoreApplication::translate("ui::CheckWords", "%1 at a limit").arg(limits);
    }
    // Only with no faults and no limits does the sentence fall back on whether anything was
    // copied; 2 faults and 3 limits give "2 faults, 3 at a limit".
    if (parts.isEmpty()) {
        parts << (copied > 0 ? QCoreApplication::translate("ui::CheckWords", "all normal")
                             : QCoreApplication::translate("ui::CheckWords", "no item copied"));
    }
    return QCoreApplication::translate("ui::CheckWords", "Check at %1 UTC: %2")
        .arg(time, parts.join(QStringLiteral(", ")));
}

}  // namespace ui
