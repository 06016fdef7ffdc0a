// SPDX-License-Identifier: MIT
#include "ui/plot/PassPlot.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "logs/PassLog.h"
#include "ui/dialog/CodePage.h"
#include "ui/pass/PassCharts.h"

namespace ui {
namespace {

// Draws the frame logs named on the command line into one chart picture, without a display.
// plotLogs checks the output's suffix, makes an offscreen application when none exists, and reads
// each log, or standard input for "-". Unreadable logs and saved analyses are reported and
// skipped; each remaining log becomes a pass with the next colour. The passes are laid out in a
// hidden PassCharts of fixed width, shown in full and saved, and the result is 2 on any read or
// write failure, else 1 if any line was no frame, else 0.
constexpr int plotWidth = 1600;

// Qt's offscreen platform draws without a display; an application is made only when the
// caller has none.
std::unique_ptr<QApplication> offscreenApplication() {
    if (QApplication::instance() != nullptr) {
        return nullptr;
    }
    // A platform the caller already set is kept; it has to be set before the QApplication is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt's notes about the offscreen platform are no concern of a command-line run.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::cerr << "veskar-decode: " << text.toStdString() << '\n';
        }
    });
    // QApplication keeps its argc and argv for its whole life, so they are statics, not locals.
    static int argc = 1;
    static char name[] = "veskar-decode";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

bool hasPictureSuffix(const std::string& output) {
    const QString suffix = QFileInfo(QFile::decodeName(output.c_str())).suffix().toLower();
    return suffix == QStringLiteral("png") || suffix == QStringLiteral("svg");
}

logs::PassLog readLog(const std::string& name) {
    if (name == "-") {
        return logs::readPassLog(std::cin, "<stdin>", check::systemClock);
    }
    return logs::readPassLogFile(name, check::systemClock);
}

}  // namespace

int plotLogs(const std::string& output, const std::vector<std::string>& logs,
             std::ostream& errors) {
    if (!hasPictureSuffix(output)) {
        errors << "veskar-decode: --plot needs a FILE ending in .png or .svg, not " << output
               << "\n";
        return 2;
    }
    // Null when an application already exists; declared before the charts, so the widget goes
    // before the application does.
    const auto application = offscreenApplication();
    std::vector<Pass> passes;
    int status = 0;
    for (const std::string& name : logs) {
        logs::PassLog log = readLog(name);
        if (log.readError) {
            errors << "veskar-decode: cannot read " << name << ": " << *log.readError << "\n";
            status = 2;
            continue;
        }
        // Gives a saved analysis one message instead of one per line; standard input has no file
        // to check.
        if (log.records.empty() && !log.problems.empty() && name != "-" &&
            isSavedAnalysis(QFile::decodeName(name.c_str()))) {
            errors << "veskar-decode: " << name
                   << " is a saved analysis (the dialog's result text), not a frame log; a log "
                      "has one frame a line\n";
            status = 2;
            continue;
        }
        for (const logs::LineProblem& problem : log.problems) {
            errors << log.name << ':' << problem.line << ": " << problem.reason << '\n';
            // A line problem raises status to 1 but never lowers an earlier 2, and the log is
            // still plotted.
            status = std::max(status, 1);
        }
        // The count before this push picks the colour, so readable logs get 0, 1, 2 and skipped
        // ones take none.
        passes.push_back({QFileInfo(QFile::decodeName(name.c_str())).fileName(),
                          passColour(passes.size()), std::move(log.records),
                          std::move(log.combined)});
    }
    PassCharts charts;
    charts.setAttribute(Qt::WA_DontShowOnScreen);
    charts.resize(plotWidth, charts.sizeHint().height());
    charts.setPasses(&passes);
    // Showing the widget and processing events lets its layout settle before showAll fits the
    // range and before the picture is drawn.
    charts.show();
    QApplication::processEvents();
    charts.showAll();
    QApplication::processEvents();
    QString error;
    if (!charts.save(QFile::decodeName(output.c_str()), &error)) {
        errors << "veskar-decode: cannot write " << output << ": " << error.toStdString() << "\n";
        return 2;
    }
    return status;
}

}  // namespace ui
