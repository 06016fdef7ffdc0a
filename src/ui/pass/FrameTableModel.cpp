// SPDX-License-Identifier: MIT
#include "ui/pass/FrameTableModel.h"

#include <QFont>

#include "check/writers/TelemetryColumns.h"
#include "ui/dialog/CodePage.h"

namespace ui {
namespace {

// Pass, time, the fields, the telemetry columns, the decoding error.
constexpr int passColumn = 0;
// The columns run pass, time, then one per frame field starting at column 2, so the telemetry
// columns start right after the last field column.
constexpr int timeColumn = 1;
constexpr int firstFieldColumn = 2;
constexpr int firstTelemetryColumn = firstFieldColumn + static_cast<int>(check::fieldCount);

int telemetryColumnCount() {
    return static_cast<int>(check::telemetryColumns().size());
}

// The decoding error is the last column, which is why columnCount returns errorColumn() + 1.
int errorColumn() {
    return firstTelemetryColumn + telemetryColumnCount();
}

// A combined frame's row is in italics, and its tooltip says whose copies it joins.
QVariant combinedFrameData(const Pass& pass, std::size_t record, int role) {
    // An empty text means the station's own reception; the empty QVariant then leaves the default
    // font and no tooltip.
    const QString heardBy = combinedHeardBy(pass, record);
    if (heardBy.isEmpty()) {
        return {};
    }
    if (role == Qt::FontRole) {
        QFont font;
        font.setItalic(true);
        return font;
    }
    // data calls this only for FontRole or ToolTipRole, so any role reaching here is the tooltip.
    return FrameTableModel::tr(
               "A frame combined from several stations' copies, %1; not this station's own "
               "reception.")
        .arg(heardBy);
}

}  // namespace

FrameTableModel::FrameTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void FrameTableModel::setPasses(const std::vector<Pass>* shownPasses) {
    // rows maps each table row to a (pass, record) pair, in pass order and then record order, and
    // firstRows[p] is the row where pass p starts; for passes of 3 and 2 records, rows is
    // (0,0)(0,1)(0,2)(1,0)(1,1) and firstRows is {0,3}.
    beginResetModel();
    passes = shownPasses;
    rows.clear();
    firstRows.clear();
    // A null pointer leaves both vectors empty, so the table has no rows.
    for (std::size_t pass = 0; passes != nullptr && pass < passes->size(); ++pass) {
        firstRows.push_back(rows.size());
        for (std::size_t record = 0; record < (*passes)[pass].records.size(); ++record) {
            rows.push_back({pass, record});
        }
    }
    endResetModel();
}

void FrameTableModel::passAdded() {
    // The new pass must already be the last element of the caller's vector, with its records in
    // place.
    const std::size_t pass = passes->size() - 1;
    const auto count = static_cast<int>((*passes)[pass].records.size());
    const int first = static_cast<int>(rows.size());
    // An entry is added even for a pass with no records, so that firstRows stays indexed by pass.
    firstRows.push_back(rows.size());
    if (count == 0) {
        return;
    }
    beginInsertRows({}, first, first + count - 1);
    for (std::size_t record = 0; record < static_cast<std::size_t>(count); ++record) {
        rows.push_back({pass, record});
    }
    endInsertRows();
}

// A new record of a pass: this run's passes are first, so its row goes after the pass's.
void FrameTableModel::recordAdded(std::size_t pass) {
    // The new record is the pass's last one; its row goes just before the next pass's first row,
    // or at the end for the last pass. With firstRows {0,3}, recordAdded(0) inserts at row 3 and
    // firstRows becomes {0,4}.
    const std::size_t record = (*passes)[pass].records.size() - 1;
    const std::size_t at = pass + 1 < firstRows.size() ? firstRows[pass + 1] : rows.size();
    beginInsertRows({}, static_cast<int>(at), static_cast<int>(at));
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), {pass, record});
    // Every later pass starts one row further down.
    for (std::size_t later = pass + 1; later < firstRows.size(); ++later) {
        ++firstRows[later];
    }
    endInsertRows();
}

int FrameTableModel::rowOf(FrameRef frame) const {
    if (frame.pass >= firstRows.size()) {
        return -1;
    }
    // This holds because each pass's rows are contiguous and in record order; the record index is
    // not checked against the pass's size.
    return static_cast<int>(firstRows[frame.pass] + frame.record);
}

int FrameTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int FrameTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : errorColumn() + 1;
}

QVariant FrameTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() ||
        (role != Qt::DisplayRole && role != SortRole && role != Qt::DecorationRole &&
         role != Qt::ToolTipRole && role != Qt::FontRole)) {
        return {};
    }
    const FrameRef frame = rows.at(static_cast<std::size_t>(index.row()));
    const Pass& pass = (*passes)[frame.pass];
    const check::CheckRecord& record = pass.records[frame.record];
    const int column = index.column();
    // The tooltip and italics come from the row's frame, so every column of the row gets the same
    // ones.
    if (role == Qt::ToolTipRole || role == Qt::FontRole) {
        return combinedFrameData(pass, frame.record, role);
    }
    if (column == passColumn) {
        if (role == Qt::DecorationRole) {
            return pass.colour;
        }
        if (role == SortRole) {
            // Sorting the pass column by row number restores the model's own order of pass, then
            // record.
            return static_cast<qulonglong>(index.row());
        }
        const QString heardBy = combinedHeardBy(pass, frame.record);
        return heardBy.isEmpty() ? pass.name : tr("%1: combined, %2").arg(pass.name, heardBy);
    }
    if (role == Qt::DecorationRole) {
        return {};
    }
    if (column == timeColumn) {
        // Time sorts by its raw number but is displayed as ISO text.
        return role == SortRole ? QVariant(static_cast<qlonglong>(record.decoded.time))
                                : QString::fromStdString(check::isoTime(record.decoded.time));
    }
    // Field columns map to field index column - 2.
    if (column < firstTelemetryColumn) {
        return QString::fromStdString(
            check::rawText(record.decoded, static_cast<std::size_t>(column - firstFieldColumn)));
    }
    if (column < errorColumn()) {
        const auto& telemetry =
            check::telemetryColumns()[static_cast<std::size_t>(column - firstTelemetryColumn)];
        const check::TelemetryCell cell = telemetry.cell(record.decoded);
        // Cells with a number sort by value; the others sort by their text.
        if (role == SortRole && cell.number) {
            return *cell.number;
        }
        return QString::fromStdString(cell.text);
    }
    // When the frame has no decoding error, the cell is an empty string.
    return record.decodingError ? fromCp932(*record.decodingError) : QString();
}

QVariant FrameTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // The vertical header numbers rows from 1.
        return section + 1;
    }
    if (section == passColumn) {
        return QStringLiteral("pass");
    }
    if (section == timeColumn) {
        return QStringLiteral("time_utc");
    }
    if (section < firstTelemetryColumn) {
        return QString::fromLatin1(
            check::frameFields[static_cast<std::size_t>(section - firstFieldColumn)].name);
    }
    if (section < errorColumn()) {
        return QString::fromStdString(
            check::telemetryColumns()[static_cast<std::size_t>(section - firstTelemetryColumn)]
                .name);
    }
    return QStringLiteral("decoding_error");
}

}  // namespace ui
