// SPDX-License-Identifier: MIT
#include "ui/recording/FramePlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>

namespace ui {

FramePlayer::FramePlayer(QObject* parent) : QObject(parent) {}

// Stopping here ends playback before the buffer, and the bytes it reads from, are destroyed with
// the player.
FramePlayer::~FramePlayer() {
    stop();
}

QString FramePlayer::unavailableReason() {
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        return tr("This system has no sound output to play the recording on.");
    }
    return {};
}

bool FramePlayer::play(const morse::AudioStretch& stretch, bool halfSpeed, QString& problem) {
    // Any earlier playback goes first, so a second play replaces it, and the buffer is closed
    // before bytes is resized under it.
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        problem = unavailableReason();
        return false;
    }
    QAudioFormat format;
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // Half speed plays the same samples at half the rate: a 48000 Hz stretch is offered at 24000
    // Hz, and it lasts twice as long, an octave lower.
    format.setSampleRate(static_cast<int>(std::lround(stretch.sampleRate / (halfSpeed ? 2 : 1))));
    // The device may refuse the halved rate even where it takes the full one; nothing is played
    // then and problem names the rate.
    if (!device.isFormatSupported(format)) {
        problem = tr("The sound output \"%1\" cannot play %2 Hz sound.")
                      .arg(device.description())
                      .arg(format.sampleRate());
        return false;
    }
    bytes.resize(static_cast<qsizetype>(stretch.samples.size()) *
                 static_cast<qsizetype>(sizeof(qint16)));
    auto* out = reinterpret_cast<qint16*>(bytes.data());  // NOLINT: raw PCM bytes
    for (std::size_t i = 0; i < stretch.samples.size(); ++i) {
        // Clamping first keeps a sample past full scale from wrapping: 1.3 becomes 32767, and -0.5
        // becomes -16383, since the cast truncates toward zero.
        out[i] = static_cast<qint16>(std::clamp(stretch.samples[i], -1.0F, 1.0F) * 32767);
    }
    buffer.setBuffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    sink = std::make_unique<QAudioSink>(device, format);
    // Idle comes when the buffer has run out, so stopped is emitted when the stretch ends by
    // itself as well as when the sink is stopped.
    connect(sink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState) {
            emit stopped();
        }
    });
    sink->start(&buffer);
    if (sink->error() != QAudio::NoError) {
        problem = tr("The sound output \"%1\" could not start.").arg(device.description());
        stop();
        return false;
    }
    return true;
}

void FramePlayer::stop() {
    if (sink) {
        // Disconnecting before stop keeps a stop that was asked for from emitting stopped as well.
        sink->disconnect(this);
        sink->stop();
        sink.reset();
    }
    buffer.close();
}

bool FramePlayer::playing() const {
    // A sink that went idle at the stretch's end counts as not playing, so the next play starts
    // afresh.
    return sink && sink->state() == QAudio::ActiveState;
}

}  // namespace ui
