// SPDX-License-Identifier: MIT
#include "ui/recording/Waterfall.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace ui {
namespace {

constexpr int smallestSpectrum = 96;  // pixels: the band's tones still apart
// One row of several stations' may be lower: the rows scroll up and down when there are many.
constexpr int smallestStationSpectrum = 56;
constexpr double bandLowHz = 200;  // the spectrum's band before a recording is shown
constexpr double bandHighHz = 3000;
constexpr float shownRangeDb = 35;  // from the noise floor to full brightness
// Where a station's recording had not begun or had ended, on the pass's common clock.
constexpr QRgb notRecorded = qRgb(70, 70, 70);

// Dark blue through violet and orange to pale yellow: weak signals stay visible.
QRgb colourOf(double level) {
    constexpr std::array<std::array<int, 3>, 5> stops{
        {{0, 0, 20}, {30, 20, 120}, {160, 40, 130}, {240, 140, 40}, {255, 250, 200}}};
    const double at = std::clamp(level, 0.0, 1.0) * (stops.size() - 1);
    const auto low = static_cast<std::size_t>(std::min(at, stops.size() - 1.001));
    const double part = at - static_cast<double>(low);
    std::array<int, 3> rgb{};
    for (std::size_t c = 0; c < 3; ++c) {
        rgb[c] = static_cast<int>(stops[low][c] + part * (stops[low + 1][c] - stops[low][c]));
    }
    return qRgb(rgb[0], rgb[1], rgb[2]);
}

// The noise floor: the median of every value, as noise fills most of the picture. A column
// of a live pass while nothing was heard has no level (minus infinity) and counts for nothing.
float floorOf(std::vector<float> values) {
    std::erase_if(values, [](float value) { return !std::isfinite(value); });
    if (values.empty()) {
        return 0;
    }
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// A track's colour: hues a golden angle apart, so neighbouring tracks differ.
QColor trackColour(int track, int alpha) {
    const int hue = (120 + track * 137) % 360;
    return QColor::fromHsv(hue, 160, 255, alpha);
}

// The time-scale steps, in seconds: each a round number on a clock.
constexpr std::array<double, 16> markSteps{1,   2,   5,   10,   15,   30,   60,    120,
                                           300, 600, 900, 1800, 3600, 7200, 10800, 21600};

// "mm:ss" from the start, "h:mm:ss" from an hour on.
QString offsetText(double seconds) {
    const auto whole = static_cast<long long>(std::llround(seconds));
    const long long hours = whole / 3600;
    const QString minutesSeconds = QStringLiteral("%1:%2")
                                       .arg((whole / 60) % 60, hours > 0 ? 2 : 1, 10, QChar('0'))
                                       .arg(whole % 60, 2, 10, QChar('0'));
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + minutesSeconds : minutesSeconds;
}

// "09:27:13Z": the time of day in UTC, as the list's times end.
QString timeOfDayText(morse::UtcSeconds start, double seconds) {
    const std::optional<morse::UtcSeconds> at = morse::timeInRecording(start, seconds);
    if (!at) {
        return {};
    }
    const std::string full = morse::formatUtc(*at);  // YYYY-MM-DDTHH:MM:SSZ
    return QString::fromStdString(full.substr(11));
}

}  // namespace

Waterfall::Waterfall(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(lowestSpectrum() + timeScaleHeight());
    setAccessibleName(tr("Waterfall"));
    setAccessibleDescription(
        tr("The recording's spectrum over time, with the tracked tones and the frames heard; "
           "arrows, Page Up and Page Down, Home and End scroll, plus and minus zoom, Up and "
           "Down select a frame; the list of frames holds the same"));
}

void Waterfall::showAnalysis(std::shared_ptr<const RecordingAnalysis> analysis) {
    shown = std::move(analysis);
    selected = -1;
    offset = 0;
    span.reset();
    bandsGiven.reset();
    station.clear();
    setMinimumHeight(lowestSpectrum() + timeScaleHeight());
    setAccessibleName(tr("Waterfall"));
    render();
    emit scaleChanged();
}

void Waterfall::showOnCommonClock(double offsetSeconds, double spanSeconds, std::vector<Band> given,
                                  const QString& stationName) {
    offset = offsetSeconds;
    span = spanSeconds;
    bandsGiven = std::move(given);
    station = stationName;
    setMinimumHeight(lowestSpectrum() + timeScaleHeight());
    setAccessibleName(tr("Waterfall of %1").arg(stationName));
    render();
    emit scaleChanged();
}

void Waterfall::setPixelsPerSecond(double pixels) {
    scale = pixels;
    render();
}

void Waterfall::showTimeScale(bool shown) {
    timeScaleShown = shown;
    setMinimumHeight(lowestSpectrum() + timeScaleHeight());
    update();
    emit scaleChanged();
}

void Waterfall::setStart(std::optional<morse::UtcSeconds> start) {
    startTime = start;
    setMinimumHeight(lowestSpectrum() + timeScaleHeight());
    update();
}

void Waterfall::selectFrame(int index) {
    selected = index;
    update();
}

int Waterfall::xOf(double seconds) const {
    return static_cast<int>(std::lround((seconds + offset) * scale));
}

double Waterfall::shownSeconds() const {
    return span.value_or(shown ? shown->result.seconds : 0);
}

std::vector<Waterfall::Band> Waterfall::bands() const {
    if (bandsGiven) {
        return *bandsGiven;
    }
    std::vector<Band> each;
    if (shown) {
        for (const morse::HeardFrame& frame : shown->result.frames) {
            each.push_back(
                {frame.start, frame.end, frame.toneHz, frame.track, static_cast<int>(each.size())});
        }
    }
    return each;
}

double Waterfall::lowestHz() const {
    return shown && shown->spectrogram.rows > 0 ? shown->spectrogram.lowHz : bandLowHz;
}

double Waterfall::highestHz() const {
    return shown && shown->spectrogram.rows > 0 ? shown->spectrogram.highHz : bandHighHz;
}

double Waterfall::yOf(double hz) const {
    const double part = (hz - lowestHz()) / std::max(1.0, highestHz() - lowestHz());
    return (1 - part) * spectrumHeight();
}

QRect Waterfall::bandOf(int row) const {
    if (row < 0) {
        return {};
    }
    for (const Band& band : bands()) {
        if (band.row == row) {
            return bandRect(band);
        }
    }
    return {};
}

QRect Waterfall::bandRect(const Band& band) const {
    return {xOf(band.start), 0, std::max(2, xOf(band.end) - xOf(band.start)), spectrumHeight() - 1};
}

int Waterfall::lowestSpectrum() const {
    return station.isEmpty() ? smallestSpectrum : smallestStationSpectrum;
}

int Waterfall::timeScaleHeight() const {
    if (!timeScaleShown) {
        return 1;  // the line under the spectrum
    }
    const int lines = startTime ? 2 : 1;
    return lines * fontMetrics().height() + 8;
}

int Waterfall::spectrumHeight() const {
    return std::max(1, height() - timeScaleHeight());
}

double Waterfall::secondsBetweenMarks() const {
    const double room = fontMetrics().horizontalAdvance(QStringLiteral("00:00:00Z")) + 16;
    for (const double step : markSteps) {
        if (step * scale >= room) {
            return step;
        }
    }
    return markSteps.back();
}

// The picture at the zoom: each pixel column shows the spectrogram column of its time.
void Waterfall::render() {
    picture = QImage();
    if (shown && shown->error.isEmpty()) {
        const auto width = static_cast<int>(std::lround(shownSeconds() * scale));
        const int rows = static_cast<int>(shown->spectrogram.rows);
        if (width > 0) {
            picture = QImage(width, std::max(rows, 1), QImage::Format_RGB32);
            picture.fill(colourOf(0));
            paintColumns(0, width, floorOf(shown->spectrogram.db));
        }
    }
    // As wide as the recording at the zoom; as high as the space it is given.
    setMinimumWidth(std::max(picture.width(), 1));
    updateGeometry();
    update();
}

// A live pass's noise floor is that of its last half minute: the first columns drawn keep
// theirs, and the latest are drawn without going over the whole pass again.
void Waterfall::analysisGrew() {
    if (!shown || picture.isNull() ||
        picture.height() != std::max(1, static_cast<int>(shown->spectrogram.rows))) {
        render();
        emit scaleChanged();
        return;
    }
    const int from = picture.width();
    const int width = xOf(shown->result.seconds);
    if (width > from) {
        const morse::SpectrogramImage& s = shown->spectrogram;
        const std::size_t recent =
            std::min(s.db.size(), static_cast<std::size_t>(30 * s.columnsPerSecond) * s.rows);
        const std::vector<float> latest(s.db.end() - static_cast<std::ptrdiff_t>(recent),
                                        s.db.end());
        picture = picture.copy(0, 0, width, picture.height());
        paintColumns(from, width, floorOf(latest));
        setMinimumWidth(width);
        updateGeometry();
    }
    update();
}

void Waterfall::paintColumns(int fromX, int toX, float floor) {
    const morse::SpectrogramImage& s = shown->spectrogram;
    const int rows = static_cast<int>(s.rows);
    for (int x = fromX; x < toX && s.columns() > 0; ++x) {
        const double seconds = (x + 0.5) / scale - offset;
        if (seconds < 0 || seconds > shown->result.seconds) {
            for (int row = 0; row < picture.height(); ++row) {
                picture.setPixel(x, row, notRecorded);
            }
            continue;
        }
        const auto column =
            std::min(s.columns() - 1, static_cast<std::size_t>(seconds * s.columnsPerSecond));
        for (int row = 0; row < rows; ++row) {
            const float db = s.at(column, static_cast<std::size_t>(row));
            picture.setPixel(x, rows - 1 - row, colourOf((db - floor) / shownRangeDb));
        }
    }
}

void Waterfall::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    if (!picture.isNull()) {
        // Only the columns exposed are scaled: the picture may be thousands of pixels wide.
        const QRect exposed = event->rect().intersected(QRect(0, 0, picture.width(), height()));
        const double rowsPerPixel = static_cast<double>(picture.height()) / spectrumHeight();
        painter.drawImage(
            QRectF(exposed.left(), 0, exposed.width(), spectrumHeight()), picture,
            QRectF(exposed.left(), 0, exposed.width(), spectrumHeight() * rowsPerPixel));
        paintTracks(painter);
        paintFrames(painter);
    }
    paintTimeScale(painter, event->rect());
    paintStation(painter);
    if (hasFocus()) {
        paintFocusFrame(painter);
    }
}

// Every track its own line, faint and a few pixels above its tone so that the keying under
// it stays visible; only where the tone stands out of the noise. Each is named where it
// first shows in the view, so that the name stays in sight as the waterfall scrolls.
void Waterfall::paintTracks(QPainter& painter) const {
    const int viewLeft = visibleRegion().boundingRect().left();
    std::map<int, QPainterPath> tracks;
    std::map<int, bool> drawing;
    std::map<int, QPointF> named;
    for (const morse::TonePoint& point : shown->tone) {
        if (point.strength < 4) {
            drawing[point.track] = false;
            continue;
        }
        const QPointF at((point.seconds + offset) * scale, yOf(point.hz) - 6);
        QPainterPath& path = tracks[point.track];
        drawing[point.track] ? path.lineTo(at) : path.moveTo(at);
        drawing[point.track] = true;
        if (at.x() >= viewLeft && !named.contains(point.track)) {
            named[point.track] = at;
        }
    }
    const QFontMetrics metrics = fontMetrics();
    for (const auto& [track, path] : tracks) {
        painter.setPen(QPen(trackColour(track, 150), 1));
        painter.drawPath(path);
    }
    for (const auto& [track, at] : named) {
        painter.setPen(trackColour(track, 255));
        painter.drawText(QPointF(at.x() + 2, std::max<double>(metrics.ascent(), at.y() - 3)),
                         tr("T%1", "a tone track on the waterfall").arg(track));
    }
}

// A frame's band is drawn in its track's colour, with a tick at its tone and its number in
// the list of frames, kept in view while any of the band is.
void Waterfall::paintFrames(QPainter& painter) const {
    const int viewLeft = visibleRegion().boundingRect().left();
    for (const Band& frame : bands()) {
        const bool isSelected = frame.row >= 0 && frame.row == selected;
        const QRect band = bandRect(frame);
        const QColor colour = trackColour(frame.track, 255);
        painter.setPen(QPen(isSelected ? Qt::white : colour, isSelected ? 2 : 1));
        painter.fillRect(band, QColor(255, 255, 255, isSelected ? 50 : 20));
        painter.drawRect(band);
        const int toneY = static_cast<int>(std::lround(yOf(frame.toneHz)));
        painter.setPen(QPen(colour, 2));
        painter.drawLine(band.left(), toneY, band.left() + 8, toneY);
        if (frame.row >= 0) {
            painter.setPen(isSelected ? Qt::white : colour);
            const QRect numbered = band.adjusted(std::max(0, viewLeft - band.left()) + 3, 2, 0, 0);
            painter.drawText(numbered, Qt::AlignLeft | Qt::AlignTop,
                             QString::number(frame.row + 1));
        }
    }
}

// Marks every so many seconds, each with the time from the start and, when the start is
// known, the time of day under it.
void Waterfall::paintTimeScale(QPainter& painter, const QRect& exposed) const {
    const int top = spectrumHeight();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLine(exposed.left(), top, exposed.right(), top);
    if (!shown || picture.isNull() || !timeScaleShown) {
        return;
    }
    const double step = secondsBetweenMarks();
    const QFontMetrics metrics = fontMetrics();
    const int room = metrics.horizontalAdvance(QStringLiteral("00:00:00Z")) + 16;
    const double first = std::max(0.0, std::floor((exposed.left() - room) / scale / step) * step);
    for (double seconds = first; seconds <= shownSeconds(); seconds += step) {
        const auto x = static_cast<int>(std::lround(seconds * scale));
        if (x > exposed.right() + room) {
            break;
        }
        painter.drawLine(x, top, x, top + 4);
        painter.drawText(x + 2, top + 3 + metrics.ascent(), offsetText(seconds));
        if (startTime) {
            painter.drawText(x + 2, top + 3 + metrics.height() + metrics.ascent(),
                             timeOfDayText(*startTime, seconds));
        }
    }
}

// The station's name at the left of the part in view, at the foot of the spectrum (a frame's
// number stands at its head), over a dark ground so that it reads on any spectrum.
void Waterfall::paintStation(QPainter& painter) const {
    if (station.isEmpty()) {
        return;
    }
    const QFontMetrics metrics = fontMetrics();
    const QRect view = visibleRegion().boundingRect();
    const QString shownName =
        metrics.elidedText(station, Qt::ElideMiddle, std::max(40, view.width() / 2));
    const int height = metrics.height() + 2;
    const QRect box(view.left() + 4, spectrumHeight() - height - 4,
                    metrics.horizontalAdvance(shownName) + 8, height);
    painter.fillRect(box, QColor(0, 0, 0, 170));
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, shownName);
}

// The focus is drawn round the part that shows, which moves as the waterfall scrolls.
void Waterfall::paintFocusFrame(QPainter& painter) const {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = visibleRegion().boundingRect();
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(option.rect.adjusted(1, 1, -1, -1));
}

void Waterfall::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);  // the click takes the focus
    if (!shown) {
        return;
    }
    const double seconds = event->position().x() / scale - offset;
    for (const Band& band : bands()) {
        if (band.row >= 0 && seconds >= band.start && seconds <= band.end) {
            emit frameClicked(band.row);
            return;
        }
    }
}

void Waterfall::keyPressEvent(QKeyEvent* event) {
    static const std::map<int, Move> moves{
        {Qt::Key_Left, Move::StepBack},   {Qt::Key_Right, Move::StepOn},
        {Qt::Key_PageUp, Move::PageBack}, {Qt::Key_PageDown, Move::PageOn},
        {Qt::Key_Home, Move::ToStart},    {Qt::Key_End, Move::ToEnd},
        {Qt::Key_Plus, Move::ZoomIn},     {Qt::Key_Equal, Move::ZoomIn},
        {Qt::Key_Minus, Move::ZoomOut},   {Qt::Key_Up, Move::PreviousFrame},
        {Qt::Key_Down, Move::NextFrame},
    };
    const auto move = moves.find(event->key());
    const Qt::KeyboardModifiers ignored = Qt::KeypadModifier | Qt::ShiftModifier;
    if (move == moves.end() || (event->modifiers() & ~ignored) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    emit moveAsked(move->second);
}

void Waterfall::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit scaleChanged();
}

// A row of several moves when another is added or goes: its scale follows it.
void Waterfall::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    emit scaleChanged();
}

void Waterfall::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void Waterfall::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

FrequencyScale::FrequencyScale(const Waterfall& waterfall, QWidget* parent)
    : QWidget(parent), waterfall(waterfall) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(&waterfall, &Waterfall::scaleChanged, this, [this] { update(); });
}

QSize FrequencyScale::sizeHint() const {
    return {fontMetrics().horizontalAdvance(tr("%1 Hz").arg(3000)) + 10, 0};
}

// A mark every 500 Hz, or every 1000 Hz when the spectrum is too low for them, labelled
// beside it.
void FrequencyScale::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics = fontMetrics();
    const int top = waterfall.mapTo(window(), QPoint(0, 0)).y() - mapTo(window(), QPoint(0, 0)).y();
    const double span = waterfall.highestHz() - waterfall.lowestHz();
    const double step =
        waterfall.spectrumHeight() * 500 / span >= 2.5 * metrics.height() ? 500 : 1000;
    for (double hz = std::ceil(waterfall.lowestHz() / step) * step; hz <= waterfall.highestHz();
         hz += step) {
        const int y = top + static_cast<int>(std::lround(waterfall.yOf(hz)));
        painter.drawLine(width() - 4, y, width(), y);
        const QString label = tr("%1 Hz").arg(hz);
        const int textTop = std::clamp(y - metrics.height() / 2, top,
                                       top + waterfall.spectrumHeight() - metrics.height());
        painter.drawText(QRect(0, textTop, width() - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
}

}  // namespace ui
