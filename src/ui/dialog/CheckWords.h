// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "check/CheckOperation.h"

namespace ui {

// What an operator does about a Check's decoding error, for the message box after it: the
// field and what it was typed as, the item whose code has no name and that code, that the
// report shows the system's message ("memoryStatus error @ getMemoryStatus") in the
// item's place, and to check the copy of the field. The record holds a decoding error.
QString decodingErrorInWords(const check::CheckRecord& record);

// One short sentence on a Check for the screen reader: "Check at 03:04:05 UTC: 2 faults, 3
// at a limit", or which field to check after a decoding error. The time is the one its
// heading shows, and the tally that of its record.
QString checkAnnouncement(const check::CheckOutcome& outcome);

}  // namespace ui
