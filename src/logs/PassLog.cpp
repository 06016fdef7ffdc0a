// SPDX-License-Identifier: MIT
#include "logs/PassLog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "check/MessageHandler.h"
#include "check/Session.h"
#include "check/UtcTime.h"
#include "logs/FrameLine.h"
#include "logs/LineReader.h"

namespace logs {
namespace {

// Reads the frames of a log, line by line with the reader veskar-decode uses, into pass.
class PassReader {
  public:
    // Any message the decoders raise during session.check goes to problems under lineBeingChecked,
    // so it is filed under the frame line being checked. The frame's origin names the log here,
    // and its line number is filled in for each frame.
    PassReader(PassLog& pass, const check::Clock& clock)
        : pass(pass),
          notifier([this](const std::string& cp932Text) {
              this->pass.problems.push_back({lineBeingChecked, cp932Text});
          }),
          session(notifier, clock, check::Session::Profile::Table) {
        frame.origin = {check::FrameOrigin::Kind::Log, pass.name, 0, 0.0};
    }

    // Cancellation is checked before each line, so a cancelled read keeps the records and problems
    // gathered so far. A failed read stops with the error's text in readError.
    void readAll(const ReadSome& source, const std::atomic<bool>* cancel) {
        LineReader reader(source);
        for (LineReader::Next line = reader.next(); line.kind != LineReader::Kind::End;
             line = reader.next()) {
            if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
                pass.cancelled = true;
                return;
            }
            if (line.kind == LineReader::Kind::Failed) {
                pass.readError = std::strerror(line.error);
                return;
            }
            if (line.kind == LineReader::Kind::TooLong) {
                // A line too long to read still counts as a Bad line for combinedFrames, so a
                // pending "heard by" comment does not carry past it onto a later frame.
                combinedFrames.follow({}, LineRead::Kind::Bad);
                pass.problems.push_back(
                    {line.number,
                     "line longer than " + std::to_string(reader.longest()) + " bytes"});
                continue;
            }
            checkLine(line.text, line.number);
        }
    }

  private:
    void checkLine(std::string_view text, long line) {
        // readFrameLine overwrites frame's texts with views of text, so the frame is checked only
        // while this line's text is still valid.
        LineRead read = readFrameLine(text, frame);
        // follow sees every line, including comments, blank lines and bad lines, because each one
        // can start or end what a "heard by" comment announced.
        std::optional<std::string> heardBy = combinedFrames.follow(text, read.kind);
        if (read.kind == LineRead::Kind::Bad) {
            pass.problems.push_back({line, std::move(read.reason)});
            return;
        }
        if (read.kind == LineRead::Kind::NoFrame) {
            return;
        }
        frame.origin.line = line;
        // This is set before session.check so that messages reported through notifier during the
        // check land on this line.
        lineBeingChecked = line;
        if (heardBy) {
            // records.size() before the push is the index this record is about to get. For
            // example, with 3 records already read the entry says 3, and because records only
            // grow, combined stays in record order.
            pass.combined.push_back({pass.records.size(), std::move(*heardBy)});
        }
        pass.records.push_back(session.check(frame));
        if (pass.records.back().decodingError) {
            pass.problems.push_back({line, *pass.records.back().decodingError});
        }
    }

    PassLog& pass;
    long lineBeingChecked = 0;
    check::MessageHandler notifier;  // a message is a problem of that line
    check::Session session;
    check::Frame frame;  // its texts are views of the line being read
    CombinedFrames combinedFrames;
};

}  // namespace

const std::string* combinedHeardBy(const std::vector<CombinedRecord>& combined,
                                   std::size_t record) {
    // This is a binary search, so combined must be sorted by record. With entries for records 2
    // and 5, asking for 4 finds the entry for 5, whose index differs, so the result is nullptr.
    const auto found = std::lower_bound(
        combined.begin(), combined.end(), record,
        [](const CombinedRecord& one, std::size_t index) { return one.record < index; });
    return found != combined.end() && found->record == record ? &found->heardBy : nullptr;
}

PassLog readPassLog(const ReadSome& log, const std::string& name, const check::Clock& clock,
                    const std::atomic<bool>* cancel) {
    PassLog pass;
    pass.name = name;
    PassReader(pass, clock).readAll(log, cancel);
    return pass;
}

PassLog readPassLog(std::istream& log, const std::string& name, const check::Clock& clock,
                    const std::atomic<bool>* cancel) {
    return readPassLog(readingStream(log), name, clock, cancel);
}

PassLog readPassLogFile(const std::string& path, const check::Clock& clock,
                        const std::atomic<bool>* cancel) {
    // Binary mode passes CR bytes through unchanged, so LineReader sees the line ends exactly as
    // they are in the file.
    std::ifstream log(path, std::ios::binary);
    std::error_code ignored;
    // A folder opens like a file here but reads as an empty one.
    const int error = !log ? errno : std::filesystem::is_directory(path, ignored) ? EISDIR : 0;
    if (error != 0) {
        PassLog pass;
        pass.name = path;
        pass.readError = std::strerror(error);
        return pass;
    }
    return readPassLog(log, path, clock, cancel);
}

std::optional<std::string> frameLogLine(const check::CheckRecord& record, std::string* reason) {
    std::string line;
    check::appendUtc(line, record.decoded.time);
    line += " VOKA";
    // An empty text is written as "-". A literal "-" would read back as empty, and a blank would
    // split the field, so both are refused.
    for (std::size_t field = 0; field < check::fieldCount; ++field) {
        const std::string& text = record.texts[field];
        const bool oneToken = text.find_first_of(" \t\r\n") == std::string::npos && text != "-" &&
                              (text.empty() || text.front() != '#');
        if (!oneToken) {
            if (reason != nullptr) {
                *reason = std::string("field ") + check::frameFields[field].name + " holds \"" +
                          text + "\", which a log line cannot hold";
            }
            return std::nullopt;
        }
        line += ' ';
        line += text.empty() ? "-" : text;
    }
    return line;
}

// Each call replays records 0 through index in a fresh Report session, so its cost grows with
// index. If index is past the end, the block is that of the last record.
std::string replayedBlock(const std::vector<check::CheckRecord>& records, std::size_t index) {
    check::MessageHandler notifier;  // shown when the log was read
    check::Session session(notifier, check::systemClock, check::Session::Profile::Report);
    for (std::size_t i = 0; i < records.size() && i <= index; ++i) {
        // The result text is cleared before each check, so the session keeps no growing text
        // across the replay.
        session.resultText().clear();
        session.check(check::Frame{records[i].texts, records[i].decoded.time, records[i].origin});
    }
    return std::string(session.lastBlock());
}

}  // namespace logs
