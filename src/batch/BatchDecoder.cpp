// SPDX-License-Identifier: MIT
#include "batch/BatchDecoder.h"

#include <istream>
#include <ostream>

#include "check/FrameSummary.h"
#include "logs/FrameLine.h"
#include "text/Printable.h"

namespace batch {
namespace {

// A buffer of this size stays in the processor's cache between two writes.
constexpr std::size_t outputBufferSize = std::size_t{64} << 10;

// A field's text as a message shows it: printable, and cut short when it is long.
std::string shortened(std::string_view field) {
    constexpr std::size_t longest = 32;
    return field.size() <= longest ? text::printable(field)
                                   : text::printable(field.substr(0, longest)) + "...";
}

}  // namespace

BatchDecoder::BatchDecoder(const check::OutputFormat& format, std::ostream& out,
                           std::ostream& errors, check::Clock clock)
    : BatchDecoder(format.makeWriter != nullptr ? format.makeWriter() : nullptr, out, errors,
                   std::move(clock)) {}

BatchDecoder::BatchDecoder(std::unique_ptr<check::FrameWriter> writer, std::ostream& out,
                           std::ostream& errors, check::Clock clock)
    : writer(std::move(writer)),
      out(out),
      errors(errors),
      notifier([this](const std::string& cp932Text) { say(cp932Text); }),
      session(notifier, std::move(clock),
              this->writer ? check::Session::Profile::Table : check::Session::Profile::Report) {
    if (this->writer) {
        this->writer->begin(rows);
    }
}

// Writes the buffer out once it holds atLeast bytes.
void BatchDecoder::writeOut(std::size_t atLeast) {
    std::string& text = output();
    if (!text.empty() && text.size() >= atLeast) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        text.clear();
    }
}

void BatchDecoder::finish() {
    if (writer) {
        writer->end(rows);
    }
    writeOut(0);
}

void BatchDecoder::decodeLog(std::istream& log, const std::string& name) {
    decodeLog(logs::readingStream(log), name);
}

int BatchDecoder::decodeLog(const logs::ReadSome& log, const std::string& name) {
    const std::string shownName = text::printable(name);
    place.name = &shownName;
    frame.origin = {check::FrameOrigin::Kind::Log, shownName, 0, 0.0};
    // What was decoded is written out before the reader waits for more, so a log that is
    // still being written shows its frames as they come.
    logs::LineReader reader(log, logs::LineReader::defaultLongest, [this] {
        writeOut(0);
        if (beforeWaiting) {
            beforeWaiting();
        }
    });
    for (;;) {
        const logs::LineReader::Next line = reader.next();
        place.line = line.number;
        switch (line.kind) {
            case logs::LineReader::Kind::Line:
                decodeLine(line.text);
                writeOut(outputBufferSize);
                break;
            case logs::LineReader::Kind::TooLong:
                say("line longer than " + std::to_string(reader.longest()) + " bytes");
                ++skipped;
                combinedFrames.follow({}, logs::LineRead::Kind::Bad);
                break;
            case logs::LineReader::Kind::End:
                return 0;
            case logs::LineReader::Kind::Failed:
                return line.error;
        }
    }
}

// Each message is one line written at once, so that parallel runs do not mix their lines.
void BatchDecoder::say(const std::string& what) {
    errors << (place.text() + ": " + what + '\n');
}

bool BatchDecoder::fieldsAreClean(const check::FieldTexts& texts) {
    bool clean = true;
    for (std::size_t i = 0; i < check::fieldCount; ++i) {
        if (check::isMarkedField(i, texts[i])) {
            clean = sayIfUnclean(i, texts[i]) && clean;
        }
    }
    return clean;
}

// A field that is not a clean number of its width is said, with what it is read as.
bool BatchDecoder::sayIfUnclean(std::size_t field, std::string_view text) {
    const check::FieldReading reading = check::readField(field, text);
    if (!reading.clean) {
        const check::FrameField& about = check::frameFields[field];
        say("field " + std::string(about.name) + " \"" + shortened(text) + "\" is not a " +
            std::to_string(about.digits) + "-digit hexadecimal number; " +
            (strict ? "line skipped" : "read as " + reading.readAs));
    }
    return reading.clean;
}

void BatchDecoder::decodeLine(std::string_view line) {
    const logs::LineRead read = logs::readFrameLine(line, frame);
    combined = combinedFrames.follow(line, read.kind);
    if (read.kind == logs::LineRead::Kind::Bad) {
        say(read.reason);
        ++skipped;
        return;
    }
    if (read.kind == logs::LineRead::Kind::NoFrame) {
        return;
    }
    if (combined) {
        say("a frame combined from several stations' copies, " + text::printable(*combined));
    }
    if (!read.fieldsClean && !fieldsAreClean(frame.texts) && strict) {
        ++skipped;
        return;
    }
    frame.origin.line = place.line;
    timed = frame.time.has_value();
    const check::CheckRecord& record = session.check(frame);
    if (record.decodingError) {
        say(text::printable(*record.decodingError));
    }
    if (writer) {
        writer->frame(record, rows);
    }
}

}  // namespace batch
