// SPDX-License-Identifier: MIT
#include "check/ChannelBands.h"
#include "check/Decimation.h"
#include "check/writers/TelemetryColumns.h"
#include "decoders/StatusItems.h"
#include "text/Translatable.h"

#include "ui/pass/PassCharts.h"

#include <QAreaSeries>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QScatterSeries>
#include <QScrollArea>
#include <QSvgGenerator>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "ui/pass/TimeChartView.h"

namespace ui {

using decoders::Health;

// One series of a chart and the samples it draws from: a pass's line, its markers of one
// state, or one lane of the timeline.
struct Track {
    std::size_t pass;
    std::size_t lane;  // the state of markers (a Health), or the timeline's lane
    std::vector<Sample> samples;
    QXYSeries* series;
    bool combined = false;  // markers of frames combined from several stations' copies
};

struct ChartPanel {
    const decoders::AnalogChannel* channel = nullptr;  // none: the status timeline
    QChart* chart = nullptr;
    TimeChartView* view = nullptr;
    QDateTimeAxis* time = nullptr;
    QAbstractAxis* values = nullptr;
    std::vector<Track> tracks;
    std::vector<std::pair<QAreaSeries*, check::ValueBand>> bands;
    QScatterSeries* selection = nullptr;
};

namespace {

constexpr int chartHeight = 170;
constexpr int timelineHeight = 360;
constexpr std::size_t bandSlots = 8;  // more than any classification has bands
constexpr double markerSize = 10.0;
constexpr std::array<Health, 3> drawnStates{Health::Normal, Health::Limit, Health::Fault};

QColor stateColour(Health health) {
    switch (health) {
        case Health::Normal:
            return {46, 157, 79};
        case Health::Limit:
            return {224, 160, 0};
        default:
            return {208, 48, 48};
    }
}

QColor bandColour(Health health) {
    QColor colour = stateColour(health);
    colour.setAlpha(health == Health::Normal ? 40 : 30);
    return colour;
}

// ○ normal, △ at a limit, and a star for a fault, as the panel marks them by symbol too.
QScatterSeries::MarkerShape stateShape(Health health) {
    switch (health) {
        case Health::Normal:
            return QScatterSeries::MarkerShapeCircle;
        case Health::Limit:
            return QScatterSeries::MarkerShapeTriangle;
        default:
            return QScatterSeries::MarkerShapeStar;
    }
}

QString stateSymbol(Health health) {
    switch (health) {
        case Health::Normal:
            return QStringLiteral("○");
        case Health::Limit:
            return QStringLiteral("△");
        default:
            return QStringLiteral("★");
    }
}

// A row's label in the operator's language, as the information panel shows it.
QString panelLabel(std::string_view label) {
    return QCoreApplication::translate(text::panelLabelContext, std::string(label).c_str());
}

QString channelTitle(const decoders::AnalogChannel& channel) {
    const auto& names = channel.names;
    QString title = panelLabel(names.panelLabel);
    if (!names.unit.empty()) {
        title += QStringLiteral(" [%1]").arg(
            QString::fromUtf8(names.unit.data(), static_cast<qsizetype>(names.unit.size())));
    }
    return title;
}

// The timeline's lanes: the status word's items, then the sun sensor's state.
constexpr std::size_t laneCount = decoders::statusItemCount + 1;

QString laneLabel(std::size_t lane) {
    if (lane < decoders::statusItemCount) {
        return panelLabel(decoders::statusItems[lane].panelLabel);
    }
    return QCoreApplication::translate("ui::PassCharts", "Sun sensor");
}

// The first lane at the top.
double laneBase(std::size_t lane) {
    return static_cast<double>(laneCount - 1 - lane);
}

struct LaneValue {
    unsigned code;
    unsigned highest;
    // cppcheck-suppress unusedStructMember ; read through the optional in the tooltip
    std::string text;
};

std::optional<LaneValue> laneValue(const decoders::DecodedFrame& frame, std::size_t lane) {
    if (lane < decoders::statusItemCount) {
        if (!frame.statusWord || lane >= frame.statusWord->items.size()) {
            return std::nullopt;
        }
        const auto& item = frame.statusWord->items[lane];
        return LaneValue{item.code, decoders::statusItems[lane].mask, item.printed()};
    }
    if (!frame.sunSensor) {
        return std::nullopt;
    }
    return LaneValue{frame.sunSensor->status, 2, std::string(frame.sunSensor->statusName)};
}

double laneY(std::size_t lane, const LaneValue& value) {
    return laneBase(lane) + 0.15 + 0.7 * value.code / std::max(1U, value.highest);
}

std::vector<std::size_t> timeOrder(const std::vector<check::CheckRecord>& records) {
    std::vector<std::size_t> order(records.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&records](std::size_t a, std::size_t b) {
        return records[a].decoded.time < records[b].decoded.time;
    });
    return order;
}

void styleChart(QChart* chart, const QString& title) {
    chart->setTitle(title);
    QFont font = chart->titleFont();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    font.setBold(true);
    chart->setTitleFont(font);
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 0, 8, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->setAnimationOptions(QChart::NoAnimation);
}

// The UTC date of an axis time (the axis shows UTC as its local time).
QDate axisDate(double time) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(time)).date();
}

// Within one day the time alone; across days the date with it, down to the day itself
// once the range spans a month or more.
QString timeFormat(double from, double to) {
    const QDate first = axisDate(from);
    const QDate last = axisDate(to);
    if (first == last) {
        return QStringLiteral("hh:mm:ss");
    }
    return first.daysTo(last) < 31 ? QStringLiteral("MM-dd hh:mm") : QStringLiteral("yyyy-MM-dd");
}

// The dates the range covers, for the line under the last chart's axis.
QString dateLine(double from, double to) {
    const QDate first = axisDate(from);
    const QDate last = axisDate(to);
    const QString dates = first == last ? first.toString(Qt::ISODate)
                                        : first.toString(Qt::ISODate) + QStringLiteral(" – ") +
                                              last.toString(Qt::ISODate);
    return QCoreApplication::translate("ui::PassCharts", "UTC, %1").arg(dates);
}

}  // namespace

PassCharts::PassCharts(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Pictures of the charts are white to their edges, as the charts themselves are.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    legend = new QLabel(this);
    legend->setTextFormat(Qt::RichText);
    legend->setWordWrap(true);  // every pass named in full, however narrow the window
    legend->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(legend);
    buildPanels();
    updateLegend();
    // Plot areas are aligned, and the charts redrawn for a new width, once the layout has
    // settled, once however many changes came before.
    aligner = new QTimer(this);
    aligner->setSingleShot(true);
    aligner->setInterval(0);
    connect(aligner, &QTimer::timeout, this, &PassCharts::alignPlotAreas);
    resizer = new QTimer(this);
    resizer->setSingleShot(true);
    resizer->setInterval(0);
    connect(resizer, &QTimer::timeout, this, &PassCharts::redraw);
}

PassCharts::~PassCharts() = default;

double PassCharts::axisTime(std::time_t time) {
    // The axis shows local time; shifting each time by the zone's offset at that time makes
    // it show UTC, summer time included. The offset is looked up once an hour of frames, as
    // the lookup is slow and frames come in time order.
    constexpr std::time_t hour = 3600;
    static std::time_t lastHour = -1;
    static double offset = 0.0;
    if (time / hour != lastHour) {
        lastHour = time / hour;
        offset = QDateTime::fromSecsSinceEpoch(time).offsetFromUtc() * 1000.0;
    }
    return static_cast<double>(time) * 1000.0 - offset;
}

namespace {

// The status timeline's axis: one lane per status item and the sun sensor, top to bottom.
QCategoryAxis* makeLaneAxis(QChart* chart) {
    auto* lanes = new QCategoryAxis(chart);
    lanes->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    lanes->setTruncateLabels(false);
    QFont small = lanes->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    lanes->setLabelsFont(small);
    for (std::size_t lane = laneCount; lane-- > 0;) {
        lanes->append(laneLabel(lane), laneBase(lane) + 1.0);
    }
    lanes->setRange(0.0, static_cast<double>(laneCount));
    return lanes;
}

QValueAxis* makeValueAxis(QChart* chart) {
    auto* values = new QValueAxis(chart);
    values->setLabelFormat(QStringLiteral("%.2f"));
    values->setTickCount(4);
    return values;
}

// A chart with its time and value axes, its bands (first, so that the points are drawn over
// them) and the ring that marks the selected frame.
std::unique_ptr<ChartPanel> makeChartPanel(const decoders::AnalogChannel* channel) {
    auto panel = std::make_unique<ChartPanel>();
    panel->channel = channel;
    panel->chart = new QChart();
    styleChart(panel->chart,
               channel != nullptr
                   ? channelTitle(*channel)
                   : QCoreApplication::translate("ui::PassCharts", "Status word and sun sensor"));
    panel->time = new QDateTimeAxis(panel->chart);
    panel->time->setTickCount(7);
    panel->chart->addAxis(panel->time, Qt::AlignBottom);
    panel->values = channel != nullptr ? static_cast<QAbstractAxis*>(makeValueAxis(panel->chart))
                                       : makeLaneAxis(panel->chart);
    panel->chart->addAxis(panel->values, Qt::AlignLeft);
    for (std::size_t slot = 0; channel != nullptr && slot < bandSlots; ++slot) {
        auto* area = new QAreaSeries(new QLineSeries(), new QLineSeries());
        area->setPen(Qt::NoPen);
        panel->chart->addSeries(area);
        area->attachAxis(panel->time);
        area->attachAxis(panel->values);
        panel->bands.emplace_back(area, check::ValueBand{0.0, 0.0, Health::NotCopied});
    }
    panel->selection = new QScatterSeries();
    panel->selection->setName(QStringLiteral("selected frame"));
    panel->selection->setMarkerSize(15.0);
    panel->selection->setColor(Qt::transparent);
    panel->selection->setBorderColor(Qt::black);
    panel->chart->addSeries(panel->selection);
    panel->selection->attachAxis(panel->time);
    panel->selection->attachAxis(panel->values);
    return panel;
}

}  // namespace

void PassCharts::buildPanels() {
    for (const decoders::AnalogChannel& channel : decoders::analogChannels) {
        addPanel(makeChartPanel(&channel));
    }
    addPanel(makeChartPanel(nullptr));
}

// Shows a panel's chart in a view of its own, below the others, wired to the charts' time.
void PassCharts::addPanel(std::unique_ptr<ChartPanel> panel) {
    panel->view = new TimeChartView(panel->chart, this);
    panel->view->setMinimumHeight(panel->channel != nullptr ? chartHeight : timelineHeight);
    layout()->addWidget(panel->view);
    connect(panel->view, &TimeChartView::zoomRequested, this, &PassCharts::zoom);
    connect(panel->view, &TimeChartView::panRequested, this, &PassCharts::pan);
    connect(panel->view, &TimeChartView::showAllRequested, this, &PassCharts::showAll);
    const std::size_t index = panels.size();
    connect(panel->view, &TimeChartView::neighbourRequested, this,
            [this, index](int step) { focusChart(static_cast<std::ptrdiff_t>(index) + step); });
    // One stop of Tab for all the charts, the first; Up and Down go between them.
    panel->view->setFocusPolicy(index == 0 ? Qt::StrongFocus : Qt::ClickFocus);
    const ChartPanel* owner = panel.get();
    connect(panel->view, &TimeChartView::pointed, this,
            [this, owner](QPoint position, bool clicked) { pointAt(*owner, position, clicked); });
    panels.push_back(std::move(panel));
}

void PassCharts::focusChart(std::ptrdiff_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= panels.size()) {
        return;
    }
    TimeChartView* view = panels[static_cast<std::size_t>(index)]->view;
    view->setFocus(Qt::OtherFocusReason);
    for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            scroll->ensureWidgetVisible(view, 0, 0);
            break;
        }
    }
}

std::size_t PassCharts::chartCount() const {
    return panels.size();
}

QChart* PassCharts::chart(std::size_t index) const {
    return panels.at(index)->chart;
}

TimeChartView* PassCharts::chartView(std::size_t index) const {
    return panels.at(index)->view;
}

void PassCharts::setPasses(const std::vector<Pass>* shownPasses) {
    passes = shownPasses;
    for (const auto& panel : panels) {
        for (Track& track : panel->tracks) {
            panel->chart->removeSeries(track.series);
            delete track.series;
        }
        panel->tracks.clear();
    }
    for (std::size_t pass = 0; passes != nullptr && pass < passes->size(); ++pass) {
        rebuildTracks(pass);
    }
    updateLegend();
    updateValueRanges();
    showingAll ? showAll() : redraw();
}

void PassCharts::passAdded() {
    rebuildTracks(passes->size() - 1);
    updateLegend();
    updateValueRanges();
    showingAll ? showAll() : redraw();
}

void PassCharts::passChanged(std::size_t pass) {
    rebuildTracks(pass);
    updateLegend();
    updateValueRanges();
    showingAll ? showAll() : redraw();
}

namespace {

QXYSeries* makeLine(const QColor& colour) {
    auto* line = new QLineSeries();
    QPen pen(colour);
    pen.setWidthF(1.5);
    line->setPen(pen);
    return line;
}

// A marker's outline in a box: a circle, a triangle or a star by the state.
QPainterPath markerShape(Health health, const QRectF& box) {
    QPainterPath shape;
    switch (health) {
        case Health::Normal:
            shape.addEllipse(box);
            break;
        case Health::Limit:
            shape.addPolygon(
                QPolygonF{{box.center().x(), box.top()}, box.bottomRight(), box.bottomLeft()});
            break;
        default: {
            QPolygonF star;
            for (int i = 0; i < 10; ++i) {
                const double radius = (i % 2 == 0 ? 0.5 : 0.22) * box.width();
                const double angle = -M_PI / 2 + i * M_PI / 5;
                star << box.center() + QPointF(radius * std::cos(angle), radius * std::sin(angle));
            }
            shape.addPolygon(star);
        }
    }
    shape.closeSubpath();
    return shape;
}

// A marker's outline and filling: the state's colour inside the pass's colour, or, for a
// frame combined from several stations' copies, white inside the state's colour, so that it
// is never taken for the station's own copy.
QPen markerPen(Health health, const QColor& passColour, bool combined) {
    return combined ? QPen(stateColour(health), 1.5) : QPen(passColour, 1.0);
}

QBrush markerBrush(Health health, bool combined) {
    return combined ? QBrush(Qt::white) : QBrush(stateColour(health));
}

// A marker as a picture: Qt Charts paints such markers itself instead of making an item
// for each point, which keeps thousands of them quick.
QImage markerImage(Health health, const QColor& passColour, bool combined) {
    const int side = static_cast<int>(markerSize);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(markerPen(health, passColour, combined));
    painter.setBrush(markerBrush(health, combined));
    painter.drawPath(markerShape(health, QRectF(0.75, 0.75, markerSize - 1.5, markerSize - 1.5)));
    return image;
}

QXYSeries* makeMarkers(Health health, const QColor& passColour, bool combined) {
    auto* markers = new QScatterSeries();
    markers->setMarkerShape(stateShape(health));
    markers->setMarkerSize(markerSize);
    markers->setColor(markerBrush(health, combined).color());
    markers->setBorderColor(markerPen(health, passColour, combined).color());
    markers->setLightMarker(markerImage(health, passColour, combined));
    return markers;
}

}  // namespace

namespace {

// Takes a pass's series off a chart.
void removeTracks(ChartPanel& panel, std::size_t pass) {
    auto& tracks = panel.tracks;
    for (auto it = tracks.begin(); it != tracks.end();) {
        if (it->pass == pass) {
            panel.chart->removeSeries(it->series);
            delete it->series;
            it = tracks.erase(it);
        } else {
            ++it;
        }
    }
}

// A pass on a channel's chart: its line, then its markers of each drawn state, and, when it
// has frames combined from several stations' copies, their markers of each state.
std::vector<Track> channelTracks(const decoders::AnalogChannel& channel, const Pass& shown,
                                 std::size_t pass, const std::vector<std::size_t>& order) {
    std::vector<Track> added;
    added.push_back({pass, 0, {}, makeLine(shown.colour), false});
    added.back().series->setName(shown.name);
    const bool anyCombined = !shown.combined.empty();
    for (const bool combined : {false, true}) {
        for (const Health health : drawnStates) {
            if (combined && !anyCombined) {
                break;
            }
            added.push_back({pass,
                             static_cast<std::size_t>(health),
                             {},
                             makeMarkers(health, shown.colour, combined),
                             combined});
            added.back().series->setName(
                shown.name + ' ' + stateSymbol(health) +
                (combined ? ' ' + QCoreApplication::translate("ui::PassCharts", "combined")
                          : QString()));
        }
    }
    for (const std::size_t i : order) {
        const auto& value = check::channelValueIn(channel, shown.records[i].decoded);
        if (!value) {
            continue;
        }
        const Sample sample{PassCharts::axisTime(shown.records[i].decoded.time), value->value,
                            static_cast<std::uint32_t>(i)};
        added[0].samples.push_back(sample);
        const Health health = channel.meaning.health.at(value->status);
        const bool combined = anyCombined && logs::combinedHeardBy(shown.combined, i) != nullptr;
        added[1 + (combined ? drawnStates.size() : 0) + static_cast<std::size_t>(health)]
            .samples.push_back(sample);
    }
    return added;
}

// One lane of the timeline for a pass: a step line that holds each value until the next.
Track laneTrack(const Pass& shown, std::size_t pass, std::size_t lane,
                const std::vector<std::size_t>& order) {
    Track track{pass, lane, {}, makeLine(shown.colour), false};
    track.series->setName(shown.name + ' ' + laneLabel(lane));
    std::optional<Sample> previous;
    for (const std::size_t i : order) {
        const auto value = laneValue(shown.records[i].decoded, lane);
        if (!value) {
            continue;
        }
        const Sample sample{PassCharts::axisTime(shown.records[i].decoded.time),
                            laneY(lane, *value), static_cast<std::uint32_t>(i)};
        if (previous && previous->value != sample.value) {
            track.samples.push_back({sample.time, previous->value, previous->record});
        }
        track.samples.push_back(sample);
        previous = sample;
    }
    return track;
}

}  // namespace

// Makes a pass's series of every chart anew from its records.
void PassCharts::rebuildTracks(std::size_t pass) {
    const Pass& shown = passes->at(pass);
    const std::vector<std::size_t> order = timeOrder(shown.records);
    for (const auto& panel : panels) {
        removeTracks(*panel, pass);
        std::vector<Track> added;
        if (panel->channel != nullptr) {
            added = channelTracks(*panel->channel, shown, pass, order);
        } else {
            for (std::size_t lane = 0; lane < laneCount; ++lane) {
                added.push_back(laneTrack(shown, pass, lane, order));
            }
        }
        for (Track& track : added) {
            panel->chart->addSeries(track.series);
            track.series->attachAxis(panel->time);
            track.series->attachAxis(panel->values);
            panel->tracks.push_back(std::move(track));
        }
    }
}

std::pair<double, double> PassCharts::fullRange() const {
    double from = std::numeric_limits<double>::max();
    double to = std::numeric_limits<double>::lowest();
    for (std::size_t pass = 0; passes != nullptr && pass < passes->size(); ++pass) {
        for (const check::CheckRecord& record : (*passes)[pass].records) {
            from = std::min(from, axisTime(record.decoded.time));
            to = std::max(to, axisTime(record.decoded.time));
        }
    }
    if (from > to) {
        const double now = axisTime(std::time(nullptr));
        return {now - 3600e3, now};
    }
    const double margin = std::max(30e3, (to - from) * 0.03);  // the end points stay visible
    return {from - margin, to + margin};
}

void PassCharts::showAll() {
    const auto [from, to] = fullRange();
    setTimeRange(from, to);
    showingAll = true;
}

void PassCharts::showTimes(double first, double last) {
    constexpr double narrowest = 60e3;  // a lone frame is shown with a minute about it
    const double margin = std::max((narrowest - (last - first)) / 2, (last - first) * 0.05);
    setTimeRange(first - margin, last + margin);
}

bool PassCharts::zoomToFrames(const std::vector<FrameRef>& frames) {
    double first = std::numeric_limits<double>::max();
    double last = std::numeric_limits<double>::lowest();
    for (const FrameRef frame : frames) {
        if (passes == nullptr || frame.pass >= passes->size() ||
            frame.record >= (*passes)[frame.pass].records.size()) {
            continue;
        }
        const double time = axisTime((*passes)[frame.pass].records[frame.record].decoded.time);
        first = std::min(first, time);
        last = std::max(last, time);
    }
    if (first > last) {
        return false;
    }
    showTimes(first, last);
    return true;
}

std::optional<FrameRef> PassCharts::frameNearest(double time) const {
    std::optional<FrameRef> nearest;
    double best = std::numeric_limits<double>::max();
    for (std::size_t pass = 0; passes != nullptr && pass < passes->size(); ++pass) {
        const auto& records = (*passes)[pass].records;
        for (std::size_t record = 0; record < records.size(); ++record) {
            const double distance = std::abs(axisTime(records[record].decoded.time) - time);
            if (distance < best) {
                best = distance;
                nearest = FrameRef{pass, record};
            }
        }
    }
    return nearest;
}

bool PassCharts::zoomToPass(std::optional<FrameRef> frame) {
    if (passes == nullptr) {
        return false;
    }
    if (!frame || frame->pass >= passes->size() ||
        frame->record >= (*passes)[frame->pass].records.size()) {
        frame = frameNearest((range.first + range.second) / 2);
        if (!frame) {
            return false;
        }
    }
    const auto& records = (*passes)[frame->pass].records;
    std::vector<double> times;
    times.reserve(records.size());
    for (const check::CheckRecord& record : records) {
        times.push_back(axisTime(record.decoded.time));
    }
    const auto [first, last] = passAround(times, axisTime(records[frame->record].decoded.time));
    showTimes(first, last);
    return true;
}

void PassCharts::setTimeRange(double from, double to) {
    if (!(to > from)) {
        return;
    }
    range = {from, to};
    showingAll = false;
    for (const auto& panel : panels) {
        panel->time->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(from)),
                              QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(to)));
        panel->time->setFormat(timeFormat(from, to));
    }
    panels.back()->time->setTitleText(dateLine(from, to));
    redraw();
}

void PassCharts::zoom(double centre, double factor) {
    constexpr double shortest = 10e3;  // ten seconds across the chart
    const double span = std::max(shortest, (range.second - range.first) * factor);
    const double left = (centre - range.first) / (range.second - range.first);
    const double from = centre - left * span;
    setTimeRange(from, from + span);
}

void PassCharts::pan(double span) {
    setTimeRange(range.first + span, range.second + span);
}

// Hands every series the points that show at the charts' width.
void PassCharts::redraw() {
    const auto [from, to] = range;
    for (const auto& panel : panels) {
        // A line keeps its shape with a few points every two pixels; markers, which are
        // drawn one by one, need only one or two per marker's width.
        const double width = std::max(400.0, panel->chart->plotArea().width());
        const int lineColumns = static_cast<int>(width / 2);
        const int markerColumns = static_cast<int>(width / markerSize);
        for (Track& track : panel->tracks) {
            const bool markers = track.series->type() == QAbstractSeries::SeriesTypeScatter;
            const std::vector<Sample> shown =
                check::decimated(track.samples, from, to, markers ? markerColumns : lineColumns);
            QList<QPointF> points;
            points.reserve(static_cast<qsizetype>(shown.size()));
            for (const Sample& sample : shown) {
                points.append({sample.time, sample.value});
            }
            track.series->replace(points);
        }
        // A band ends at the plot area's edges: pictures of the charts do not clip it.
        const auto* values = qobject_cast<const QValueAxis*>(panel->values);
        for (auto& [area, band] : panel->bands) {
            const double high = std::clamp(band.high, values->min(), values->max());
            const double low = std::clamp(band.low, values->min(), values->max());
            area->upperSeries()->replace(QList<QPointF>{{from, high}, {to, high}});
            area->lowerSeries()->replace(QList<QPointF>{{from, low}, {to, low}});
        }
    }
    aligner->start();
}

// The battery voltage of the latest frame that has one, which the solar cell's eclipse
// test compares with.
double PassCharts::latestBatteryVoltage() const {
    std::time_t latest = 0;
    double voltage = 0.0;
    for (std::size_t pass = 0; passes != nullptr && pass < passes->size(); ++pass) {
        for (const check::CheckRecord& record : (*passes)[pass].records) {
            const auto& value =
                check::channelValueIn(decoders::batteryVoltageChannel, record.decoded);
            if (value && record.decoded.time >= latest) {
                latest = record.decoded.time;
                voltage = value->value;
            }
        }
    }
    return voltage;
}

// Each channel's bands, classified as the program's day/night setting and the latest
// battery voltage have it.
void PassCharts::updateBands() {
    const check::BandContext context = check::builtInBandContext(latestBatteryVoltage());
    for (const auto& panel : panels) {
        if (panel->channel == nullptr) {
            continue;
        }
        const std::vector<check::ValueBand> bands = check::channelBands(*panel->channel, context);
        for (std::size_t slot = 0; slot < panel->bands.size(); ++slot) {
            auto& [area, band] = panel->bands[slot];
            band =
                slot < bands.size() ? bands[slot] : check::ValueBand{0.0, 0.0, Health::NotCopied};
            area->setBrush(bandColour(band.health));
            area->setVisible(band.health != Health::NotCopied);
        }
    }
}

// Each channel's value axis spans its values and its normal band.
void PassCharts::updateValueRanges() {
    updateBands();
    for (const auto& panel : panels) {
        auto* values = qobject_cast<QValueAxis*>(panel->values);
        if (values == nullptr) {
            continue;
        }
        double low = std::numeric_limits<double>::max();
        double high = std::numeric_limits<double>::lowest();
        for (const Track& track : panel->tracks) {
            for (const Sample& sample : track.samples) {
                low = std::min(low, sample.value);
                high = std::max(high, sample.value);
            }
        }
        for (const auto& [area, band] : panel->bands) {
            if (band.health == Health::NotCopied) {
                continue;
            }
            if (band.health == Health::Normal || low > high) {
                low = std::min(low, band.low);
                high = std::max(high, band.high);
            }
        }
        const double margin = std::max((high - low) * 0.08, 0.05);
        values->setRange(low - margin, high + margin);
        values->applyNiceNumbers();
    }
}

// The plot areas take the narrowest common width, so that a time is at the same place on
// every chart.
void PassCharts::alignPlotAreas() {
    if (aligning) {
        return;
    }
    aligning = true;
    double left = 0.0;
    double right = std::numeric_limits<double>::max();
    for (const auto& panel : panels) {
        // An empty area lets the chart lay itself out again, at its width now; the layout
        // does so only when told it is out of date.
        panel->chart->setPlotArea(QRectF());
        panel->chart->layout()->invalidate();
        panel->chart->layout()->activate();
        left = std::max(left, panel->chart->plotArea().left());
        right = std::min(right, panel->chart->plotArea().right());
    }
    if (right > left) {
        for (const auto& panel : panels) {
            const QRectF area = panel->chart->plotArea();
            panel->chart->setPlotArea(QRectF(left, area.top(), right - left, area.height()));
            panel->chart->layout()->invalidate();
            panel->chart->layout()->activate();  // the axes follow at once, not at next paint
        }
    }
    aligning = false;
}

void PassCharts::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    resizer->start();
}

void PassCharts::updateLegend() {
    QString text;
    for (std::size_t pass = 0; passes != nullptr && pass < passes->size(); ++pass) {
        const Pass& shown = (*passes)[pass];
        text += QStringLiteral("<span style='color:%1'>&#9632;</span>&nbsp;%2 (%3)&nbsp;&nbsp; ")
                    .arg(shown.colour.name(), shown.name.toHtmlEscaped())
                    .arg(shown.records.size());
    }
    text += QStringLiteral("&nbsp;&nbsp; ");
    const std::array<QString, 3> names{tr("normal"), tr("at a limit"), tr("fault")};
    for (const Health health : drawnStates) {
        text += QStringLiteral("<span style='color:%1'>%2</span>&nbsp;%3&nbsp;&nbsp; ")
                    .arg(stateColour(health).name(), stateSymbol(health),
                         names.at(static_cast<std::size_t>(health)).toHtmlEscaped());
    }
    const bool anyCombined =
        passes != nullptr && std::any_of(passes->begin(), passes->end(),
                                         [](const Pass& pass) { return !pass.combined.empty(); });
    if (anyCombined) {
        text +=
            tr("White inside: a frame combined from several stations' copies.").toHtmlEscaped() +
            QStringLiteral("&nbsp;&nbsp; ");
    }
    text += QStringLiteral("&nbsp;&nbsp; ") +
            tr("Times in UTC. Shaded: the classification's bands.").toHtmlEscaped();
    legend->setText(text);
}

namespace {

constexpr double reach = 10.0;  // pixels from a point that still point at it

}  // namespace

// The drawn sample nearest a place on a chart, within reach.
PassCharts::Nearest PassCharts::nearestTo(const ChartPanel& panel, QPoint viewPosition) const {
    const QPointF place = panel.chart->mapFromScene(panel.view->mapToScene(viewPosition));
    const double time = panel.chart->mapToValue(place).x();
    const double span =
        (range.second - range.first) / std::max(1.0, panel.chart->plotArea().width());
    Nearest nearest;
    double best = reach;
    for (const Track& track : panel.tracks) {
        if (track.series->type() != QAbstractSeries::SeriesTypeLine) {
            continue;  // the markers are the line's points again
        }
        const auto byTime = [](const Sample& s, double t) { return s.time < t; };
        auto it = std::lower_bound(track.samples.begin(), track.samples.end(), time - reach * span,
                                   byTime);
        for (; it != track.samples.end() && it->time <= time + reach * span; ++it) {
            const QPointF at = panel.chart->mapToPosition({it->time, it->value}, track.series);
            const double distance = std::hypot(at.x() - place.x(), at.y() - place.y());
            if (distance <= best) {
                best = distance;
                nearest = {&track, &*it};
            }
        }
    }
    return nearest;
}

// Hovering a point shows its time, value and state; a click selects its frame.
void PassCharts::pointAt(const ChartPanel& panel, QPoint viewPosition, bool clicked) {
    const Nearest nearest = nearestTo(panel, viewPosition);
    if (nearest.sample == nullptr) {
        QToolTip::hideText();
        return;
    }
    const FrameRef frame{nearest.track->pass, nearest.sample->record};
    if (clicked) {
        emit framePicked(frame);
        return;
    }
    QToolTip::showText(panel.view->mapToGlobal(viewPosition),
                       describe(panel, *nearest.track, frame), panel.view);
}

QString PassCharts::describe(const ChartPanel& panel, const Track& track, FrameRef frame) const {
    const Pass& pass = passes->at(frame.pass);
    const decoders::DecodedFrame& decoded = pass.records.at(frame.record).decoded;
    QString text = QString::fromStdString(check::isoTime(decoded.time)) + '\n';
    if (panel.channel != nullptr) {
        const auto& value = check::channelValueIn(*panel.channel, decoded);
        const Health health = panel.channel->meaning.health.at(value->status);
        text +=
            QStringLiteral("%1: %2  %3 %4")
                .arg(channelTitle(*panel.channel),
                     QString::number(value->value, 'f', panel.channel->report.decimals),
                     stateSymbol(health), QString::fromStdString(std::string(value->statusName)));
    } else if (const auto value = laneValue(decoded, track.lane)) {
        text += laneLabel(track.lane) + QStringLiteral(": ") + QString::fromStdString(value->text);
    }
    // This run is first; every other pass is a log, named by its file.
    text += '\n' + (frame.pass == 0 ? pass.name : tr("Log: %1").arg(pass.name));
    const QString heardBy = combinedHeardBy(pass, frame.record);
    if (!heardBy.isEmpty()) {
        text += '\n' + tr("Combined from several stations' copies: %1").arg(heardBy);
    }
    return text;
}

void PassCharts::setSeriesVisible(bool visible) {
    for (const auto& panel : panels) {
        for (const Track& track : panel->tracks) {
            track.series->setVisible(visible);
        }
        panel->selection->setVisible(visible);
    }
}

void PassCharts::clearSelection() {
    for (const auto& panel : panels) {
        panel->selection->clear();
    }
}

void PassCharts::select(FrameRef frame) {
    if (passes == nullptr || frame.pass >= passes->size() ||
        frame.record >= (*passes)[frame.pass].records.size()) {
        return;
    }
    const decoders::DecodedFrame& decoded = (*passes)[frame.pass].records[frame.record].decoded;
    const double time = axisTime(decoded.time);
    for (const auto& panel : panels) {
        QList<QPointF> points;
        if (panel->channel != nullptr) {
            if (const auto& value = check::channelValueIn(*panel->channel, decoded)) {
                points.append({time, value->value});
            }
        } else {
            for (std::size_t lane = 0; lane < laneCount; ++lane) {
                if (const auto value = laneValue(decoded, lane)) {
                    points.append({time, laneY(lane, *value)});
                }
            }
        }
        panel->selection->replace(points);
    }
    if (time < range.first || time > range.second) {
        const double span = range.second - range.first;
        setTimeRange(time - span / 2, time + span / 2);
    }
}

namespace {

// Clips the segment a-b to a rectangle (Liang and Barsky); false when none of it is inside.
bool clipSegment(const QRectF& box, QPointF& a, QPointF& b) {
    double enter = 0.0;
    double leave = 1.0;
    const QPointF step = b - a;
    const std::array<std::pair<double, double>, 4> edges{{{-step.x(), a.x() - box.left()},
                                                          {step.x(), box.right() - a.x()},
                                                          {-step.y(), a.y() - box.top()},
                                                          {step.y(), box.bottom() - a.y()}}};
    for (const auto& [p, q] : edges) {
        if (p == 0.0) {
            if (q < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q / p;
        if (p < 0.0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    if (enter > leave) {
        return false;
    }
    const QPointF start = a;
    a = start + enter * step;
    b = start + leave * step;
    return true;
}

// Adds a point to a stroke, in place of the stroke's last point where that lies on the
// straight way to the new one (a flat stretch needs its two ends only).
void extend(QPolygonF& stroke, QPointF point) {
    constexpr double straight = 0.05;  // in pixels squared of the cross product
    const qsizetype count = stroke.size();
    if (count >= 2) {
        const QPointF a = stroke[count - 2];
        const QPointF b = stroke[count - 1];
        const QPointF ab = b - a;
        const QPointF bc = point - b;
        const double cross = ab.x() * bc.y() - ab.y() * bc.x();
        if (std::abs(cross) <= straight && QPointF::dotProduct(ab, bc) >= 0.0) {
            stroke[count - 1] = point;
            return;
        }
    }
    stroke.append(point);
}

// A line's points as one path inside the plot area.
QPainterPath linePath(const QList<QPointF>& points, const QRectF& box) {
    QPainterPath path;
    QPolygonF stroke;
    for (qsizetype i = 1; i < points.size(); ++i) {
        QPointF a = points[i - 1];
        QPointF b = points[i];
        if (!clipSegment(box, a, b)) {
            continue;
        }
        if (stroke.isEmpty() || stroke.constLast() != a) {
            path.addPolygon(stroke);
            stroke = QPolygonF{a};
        }
        extend(stroke, b);
    }
    path.addPolygon(stroke);
    return path;
}

}  // namespace

// Every series of every chart as one path, in the charts' own coordinates: a drawing needs
// no element per point.
void PassCharts::paintSeries(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& panel : panels) {
        const QPointF origin =
            panel->view->viewport()->mapTo(this, panel->view->mapFromScene(QPointF(0, 0)));
        const QRectF box =
            panel->chart->mapToScene(panel->chart->plotArea()).boundingRect().translated(origin);
        const auto place = [&panel, &origin](QPointF value, QAbstractSeries* series) {
            return panel->chart->mapToScene(panel->chart->mapToPosition(value, series)) + origin;
        };
        for (const Track& track : panel->tracks) {
            QList<QPointF> points;
            for (const QPointF& value : track.series->points()) {
                points.append(place(value, track.series));
            }
            if (track.series->type() == QAbstractSeries::SeriesTypeLine) {
                painter.strokePath(linePath(points, box), track.series->pen());
                continue;
            }
            const auto health = static_cast<Health>(track.lane);
            QPainterPath markers;
            markers.setFillRule(Qt::WindingFill);  // markers that overlap stay filled
            // A marker mostly under one already drawn adds nothing to the picture but bytes.
            constexpr double cell = markerSize / 3;
            std::set<std::pair<long, long>> drawn;
            for (const QPointF& at : points) {
                if (box.contains(at) &&
                    drawn.emplace(std::lround(at.x() / cell), std::lround(at.y() / cell)).second) {
                    markers.addPath(
                        markerShape(health, QRectF(at.x() - markerSize / 2, at.y() - markerSize / 2,
                                                   markerSize, markerSize)));
                }
            }
            painter.setPen(markerPen(health, passes->at(track.pass).colour, track.combined));
            painter.setBrush(markerBrush(health, track.combined));
            painter.drawPath(markers);
        }
        QPainterPath rings;
        for (const QPointF& value : panel->selection->points()) {
            const QPointF at = place(value, panel->selection);
            if (box.contains(at)) {
                rings.addEllipse(at, 7.5, 7.5);
            }
        }
        painter.setPen(QPen(Qt::black, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(rings);
    }
}

bool PassCharts::save(const QString& path, QString* error) {
    QBuffer picture;
    picture.open(QIODevice::WriteOnly);
    const bool svg =
        QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    alignPlotAreas();  // the layout as it is now, even before the next paint
    for (const auto& panel : panels) {
        panel->view->setFocusMarkShown(false);
    }
    bool made = true;
    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&picture);
        generator.setSize(size());
        generator.setViewBox(rect());
        generator.setTitle(tr("Veskar pass view"));
        QPainter painter(&generator);
        // The charts draw their axes, titles and bands; the points come after, as paths.
        setSeriesVisible(false);
        render(&painter);
        setSeriesVisible(true);
        paintSeries(painter);
    } else {
        made = grab().save(&picture, "PNG");
    }
    for (const auto& panel : panels) {
        panel->view->setFocusMarkShown(true);
    }
    if (!made) {
        *error = tr("The PNG picture could not be made.");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture.data()) != picture.size() ||
        !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace ui
