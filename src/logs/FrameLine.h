// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "check/Frame.h"

namespace logs {

// What a line of a log is: a frame, a blank line or a comment, or a bad line and why.
struct LineRead {
    enum class Kind { Frame, NoFrame, Bad };
    Kind kind;
    std::string reason;        // why a bad line is bad
    bool fieldsClean = false;  // whether every field is known to be a clean number of its width
};

// Reads one line of a frame log (without its line end; a trailing CR is dropped):
//   [YYYY-MM-DD HH:MM:SS | YYYY-MM-DDTHH:MM:SSZ] [VOKA] H0 H1 H2 H3 H4 A B C D E F
// with the tokens separated by blanks or tabs. T and Z may be lower case; a leap second
// 23:59:60 is read as 23:59:59. A line that holds a NUL byte is bad.
// A frame's texts (empty where the log has "-", a field that was not copied) and its time,
// if the line gave one, go into frame; its texts are views of the line. Its origin is left
// to the caller.
// A line of the usual layout (see UsualLine.h) is read at fixed places, any other token by
// token; both give the same.
LineRead readFrameLine(std::string_view line, check::Frame& frame);

// The same, token by token, whatever the line's layout.
LineRead readFrameTokens(std::string_view line, check::Frame& frame);

// A whole frame as an operator pastes it into the eleven boxes: one line of a log (blanks
// and line ends around it are dropped) whose every field is hexadecimal digits or "-". Its
// texts ("" for "-"), or nothing when the text is anything else and so goes into one box.
std::optional<check::FrameTexts> readWholeFrame(std::string_view text);

// The copies a combined frame's comment names: for a line
//   # 2026-12-11T10:02:14Z: heard by 2 of 3 (STATION-A, STATION-B), 20.0 wpm, ...
// that veskar-cw --combine writes before each combined frame, "heard by 2 of 3 (STATION-A,
// STATION-B)"; nothing for any other line. The frame line after it is no reception of one
// station, however its own layout reads.
std::optional<std::string> combinedCopies(std::string_view line);

// Which frames of a log were combined from several stations' copies, for every reader of a
// log (veskar-decode, the pass view): a frame line right after a "heard by" comment (blank
// lines between are nothing). A comment whose combined stretch was "not a frame" has no
// frame line after it, and any other comment or bad line ends what a comment said, so that
// no later frame of the station's own is taken for a combined one.
class CombinedFrames {
  public:
    // The next line of the log and how readFrameLine read it (a line too long to read is
    // Bad). For a frame line, who heard it when it was combined ("heard by 2 of 3 (A, B)"),
    // else nothing; nothing for any other line.
    std::optional<std::string> follow(std::string_view line, LineRead::Kind kind) {
        // Most lines are frames without a comment before them: that costs a log nothing.
        if (kind == LineRead::Kind::Frame && !announced) [[likely]] {
            return std::nullopt;
        }
        return followLine(line, kind);
    }

  private:
    std::optional<std::string> followLine(std::string_view line, LineRead::Kind kind);

    std::optional<std::string> announced;  // by the latest comment, for the next frame line
};

}  // namespace logs
