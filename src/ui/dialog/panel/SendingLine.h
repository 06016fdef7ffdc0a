// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace ui {

// How sending stands, for the line at the foot of the information panel.
struct SendingTally {
    int sent = 0;
    int queued = 0;
    int failed = 0;
    // Frames heard below the station's confidence floor and so not sent on their own.
    int heldBack = 0;
    double confidenceFloor = 0;
};

// The panel's sending line in the operator's language: "Sent 3, queued 1, failed 0",
// "Nothing sent yet" once a station is set up, nothing before; frames held back are added
// (", held back 2 heard below 0.9").
QString sendingLine(const SendingTally& tally, bool stationSet);
// "Not sent: <why>", for a frame that could not be queued.
QString notSentLine(const QString& why);
// The line when the outbox cannot be read or written.
QString outboxUnusableLine();

}  // namespace ui
