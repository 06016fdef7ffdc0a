// SPDX-License-Identifier: MIT
#include "ui/sharing/StationSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "share/StationFile.h"

namespace ui {
namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

QString stationSettingsPath() {
    return QString::fromStdString(share::defaultStationPath());
}

std::optional<share::Station> loadSavedStation(QString& problem) {
    problem.clear();
    if (!QFileInfo::exists(stationSettingsPath())) {
        return std::nullopt;
    }
    const share::LoadedStation loaded = share::loadStation(share::defaultStationPath());
    for (const std::string& each : loaded.problems) {
        problem += (problem.isEmpty() ? "" : "\n") + text(each);
    }
    return loaded.station;
}

bool saveStation(const share::Station& station, QString& problem) {
    // Written by the same code that veskar-decode reads with, for the owner alone: the file
    // says where the station is.
    const std::string failure = share::saveStationFile(share::defaultStationPath(), station);
    if (!failure.empty()) {
        problem = QCoreApplication::translate("ui::StationSettings",
                                              "The station could not be saved: %1.")
                      .arg(text(failure));
        return false;
    }
    return true;
}

}  // namespace ui
