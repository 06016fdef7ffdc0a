// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <optional>

#include "share/Station.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLayout;
class QLineEdit;
class QTableWidget;

namespace ui {

// The station: call sign, position (the locator, or latitude and longitude, each derived
// from the other as the operator types), the satellite's NORAD number, the receiving
// frequency, the telemetry servers, whether each Check is sent at once and from which
// confidence a frame heard in a recording is forwarded. Save checks
// every field and says what is wrong beside the buttons; only a sound station is accepted.
// A locator no typing can complete is said at once, under the field.
class StationDialog : public QDialog {
    Q_OBJECT

  public:
    explicit StationDialog(const std::optional<share::Station>& station, QWidget* parent = nullptr);

    // The station as saved, once the dialog was accepted.
    const std::optional<share::Station>& station() const { return accepted; }

    // The problems shown, one a line.
    QString problemText() const;

    void accept() override;

    // The server list shows at least this many rows, also with every problem shown.
    static constexpr int serverRowsShown = 4;

  private:
    void buildForm();
    QLayout* buildServers();
    void fill(const share::StationForm& form);
    share::StationForm typedForm() const;
    void locatorEdited();
    void locatorFinished();
    void showLocatorProblem(bool shown);
    void positionEdited();
    void keepInsideScreen();

    void addServer(const share::Server& server);
    void removeServer();
    void showProblems(const std::vector<share::Problem>& problemsFound);

    QLineEdit* callSign;
    QLineEdit* locator;
    QLabel* locatorProblem;
    QLineEdit* latitude;
    QLineEdit* longitude;
    QLineEdit* noradId;
    QLineEdit* frequency;
    QCheckBox* sendEveryCheck;
    QDoubleSpinBox* minConfidence;
    QTableWidget* servers;
    QLabel* problems;
    std::optional<share::Station> accepted;
    // The latitude and longitude shown are the locator's centre, not typed: they follow the
    // locator, and the station keeps the locator's precision.
    bool positionFromLocator = false;
};

}  // namespace ui
