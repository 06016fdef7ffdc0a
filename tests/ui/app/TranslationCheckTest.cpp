// SPDX-License-Identifier: MIT
// The .ts files are what update_translations writes from today's sources, and every text an
// operator sees has its Japanese. lupdate runs as that target runs it (same sources, include
// paths and options) but into copies, so the committed files are never touched.
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// Checks the committed .ts translation catalogs. initTestCase copies them into a temporary
// directory and runs lupdate on the copies with the build's project file and options. The test
// functions then compare each refreshed copy with its committed file, check that each finished
// translation keeps its source's place markers and access key, and check that English plurals and
// all Japanese texts are translated unless Qt's own Japanese catalog translates them. parseTs
// turns a .ts file into Message records, which missingFrom compares by key and markersOf compares
// by marker. Every test function depends on what initTestCase leaves behind: the refreshed copies
// and qtCatalogFound.
const QString tsDirectory = QStringLiteral(VESKAR_TS_DIR);
const QStringList tsNames{QStringLiteral("veskar_en.ts"), QStringLiteral("veskar_ja.ts")};
const QString refreshHint = QStringLiteral(
    "Run cmake --build <build> --target update_translations and commit res/i18n/*.ts.");

// One <message> of a .ts file. finished stays false until readTranslation decides otherwise.
struct Message {
    QString context;
    QString source;
    QString comment;
    bool plural = false;
    bool finished = false;
    QStringList translations;  // one, or one per plural form

    // Context, text and comment name a message in a .ts file; lupdate matches them so.
    QString key() const { return context + u'\x1f' + source + u'\x1f' + comment; }

    // One line per message, its line breaks shown as \n.
    QString shown() const {
        // Builds the text a failure report shows for a message, for example ui::Window: "Open"
        // (comment).
        QString line = context + QStringLiteral(": \"") + source + u'"';
        if (!comment.isEmpty()) {
            line += QStringLiteral(" (") + comment + u')';
        }
        // Escaping newlines and tabs keeps each message on a single line of the report.
        return line.replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t"));
    }
};

// error stays empty when the XML parsed to its end. Messages read before an error are still kept.
struct TsFile {
    QList<Message> messages;
    QString error;
};

// A translation is finished when lupdate has not marked it (unfinished, vanished, obsolete)
// and it has a text; a plural one needs the text of each of the language's forms.
void readTranslation(QXmlStreamReader& xml, Message& message) {
    // Any type attribute counts as a mark, whatever its value. It must be read before
    // readElementText, which moves the reader past this start element and its attributes.
    const bool marked = xml.attributes().hasAttribute(QStringLiteral("type"));
    if (message.plural) {
        // Collects each numerusform child in order. A translation with no forms leaves the list
        // empty.
        while (xml.readNextStartElement()) {
            message.translations.append(xml.readElementText());
        }
    } else {
        message.translations.append(xml.readElementText());
    }
    // An empty form makes the whole message unfinished. For example, "%n frame" with an empty
    // second form gives false.
    message.finished =
        !marked && !message.translations.isEmpty() && !message.translations.contains(QString());
}

// The place markers (%1, %n) and the access key (&O) of a text; && is a plain ampersand.
QStringList markersOf(const QString& text) {
    // Matches %digits, %n, or a & that is not followed by a second & and is followed by a
    // non-space character. Removing "&&" first makes "Q&&A" yield no markers. toUpper treats "&o"
    // and "&O" as the same key. Sorting and removing duplicates make order and repetition
    // irrelevant, so "&Open %1 of %2" and "%2 の %1 を開く(&O)" both give "%1 %2 &O".
    static const QRegularExpression marker(QStringLiteral("%(?:\\d+|n)|&(?!&)\\S"));
    QStringList markers;
    QString plain = text;
    plain.remove(QStringLiteral("&&"));
    for (const auto& match : marker.globalMatch(plain)) {
        markers.append(match.captured().toUpper());
    }
    markers.sort();
    markers.removeDuplicates();
    return markers;
}

// What a translation loses or gains against its source: "%2" dropped would show a wrong
// text, "&O" dropped takes the key away ("開く(&O)" keeps it).
QString markerMismatch(const Message& message) {
    const QStringList wanted = markersOf(message.source);
    // Each plural form is checked on its own, and the first mismatch is returned. For "%1 at %2"
    // against "%1 で", the result is "has %1 where the source has %1 %2".
    for (const QString& translation : message.translations) {
        const QStringList found = markersOf(translation);
        if (found != wanted) {
            return QStringLiteral("has %1 where the source has %2")
                .arg(found.join(u' '), wanted.join(u' '));
        }
    }
    // An empty result means every translation has the same markers as its source.
    return {};
}

// Visits start elements in document order. <name> sets the current context, <message> appends a
// new record, and <source>, <comment> and <translation> fill in the most recent one. Other
// elements, such as <location>, are ignored.
TsFile parseTs(const QByteArray& content) {
    TsFile ts;
    QString context;
    QXmlStreamReader xml(content);
    while (!xml.atEnd()) {
        // Text, end elements and other tokens are skipped. Only start elements carry what is read
        // here.
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto element = xml.name();
        if (element == u"name") {
            context = xml.readElementText();
        } else if (element == u"message") {
            // A plural message is marked before its translation is read, because readTranslation
            // branches on it.
            const bool plural = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
            ts.messages.append({context, {}, {}, plural, false, {}});
        } else if (ts.messages.isEmpty()) {
            continue;
        } else if (element == u"source") {
            ts.messages.last().source = xml.readElementText();
        } else if (element == u"comment") {
            ts.messages.last().comment = xml.readElementText();
        } else if (element == u"translation") {
            readTranslation(xml, ts.messages.last());
        }
    }
    // A read error ends the loop, because atEnd is true after an error. The report includes the
    // line where it happened.
    if (xml.hasError()) {
        ts.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    }
    return ts;
}

// On failure, returns an empty array and writes the path and reason into error. error is never
// cleared, so one string can collect the failure of either of two reads.
QByteArray contentOf(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return {};
    }
    return file.readAll();
}

QString listed(const QStringList& lines) {
    // Puts each line on its own indented line under the report's heading.
    return QStringLiteral("\n  ") + lines.join(QStringLiteral("\n  "));
}

// Messages of `from` that `other` lacks, shown one per line.
QStringList missingFrom(const QList<Message>& from, const QList<Message>& other) {
    // Only the key counts, so a message whose translation changed is not reported. A key that
    // appears twice in from is listed twice.
    QSet<QString> keys;
    for (const Message& message : other) {
        keys.insert(message.key());
    }
    QStringList missing;
    for (const Message& message : from) {
        if (!keys.contains(message.key())) {
            missing.append(message.shown());
        }
    }
    return missing;
}

}  // namespace

class TranslationCheckTest : public QObject {
    Q_OBJECT

  private:
    // Holds the lupdate-refreshed copies. QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir refreshed;
    // Qt's own Japanese catalog: a text in a Qt class's context (the entry boxes' "&Paste",
    // which the dialog looks up to find that menu item) is translated by Qt, not by us.
    QTranslator qtJapanese;
    // Stays false when Qt's catalog does not load. In that case isQtOwn finds nothing and
    // qtTranslatesItsOwnTexts skips.
    bool qtCatalogFound = false;

    QString refreshedPath(const QString& name) const { return refreshed.filePath(name); }

    // True when Qt's catalog has a non-empty translation for the same context, text and comment.
    // An empty comment is passed as nullptr. If no catalog is loaded, translate returns an empty
    // string and this is false.
    bool isQtOwn(const Message& message) const {
        const QString& comment = message.comment;
        return !qtJapanese
                    .translate(message.context.toUtf8().constData(),
                               message.source.toUtf8().constData(),
                               comment.isEmpty() ? nullptr : comment.toUtf8().constData())
                    .isEmpty();
    }

    // The messages a language still lacks: in English only the plural texts ("%n frame(s)"
    // needs "%n frame" and "%n frames"), in Japanese every text Qt does not translate itself.
    QStringList untranslated(const QList<Message>& messages, bool everyText) const {
        QStringList lines;
        for (const Message& message : messages) {
            // With everyText false, only unfinished plural messages are listed. The Qt catalog
            // lookup runs last, only for messages the other conditions have already selected.
            if (!message.finished && (everyText || message.plural) && !isQtOwn(message)) {
                lines.append(message.shown());
            }
        }
        return lines;
    }

  private slots:
    void initTestCase() {
        // A failure here fails initTestCase, and Qt Test then runs none of the test functions.
        QVERIFY2(refreshed.isValid(), qPrintable(refreshed.errorString()));
        QStringList tsCopies;
        for (const QString& name : tsNames) {
            // QFile::copy does not overwrite an existing file. The new temporary directory starts
            // empty, so each copy can succeed.
            QVERIFY2(QFile::copy(QDir(tsDirectory).filePath(name), refreshedPath(name)),
                     qPrintable(QStringLiteral("cannot copy ") + name + " from " + tsDirectory));
            tsCopies.append(refreshedPath(name));
        }
        QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-project"),
                              QStringLiteral(VESKAR_LUPDATE_PROJECT)};
        // The option string is split on spaces with empty parts dropped, so an empty option string
        // adds no arguments.
        arguments += QStringLiteral(VESKAR_LUPDATE_OPTIONS).split(u' ', Qt::SkipEmptyParts);
        // lupdate writes the files listed after -ts, and here those are only the copies.
        arguments += QStringLiteral("-ts");
        arguments += tsCopies;
        QProcess lupdate;
        // Merging the channels lets the failure message below show lupdate's stdout and stderr
        // together.
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(VESKAR_LUPDATE), arguments);
        // Waits up to 120000 ms, that is two minutes, for lupdate to finish.
        QVERIFY2(lupdate.waitForFinished(120000),
                 qPrintable(QStringLiteral(VESKAR_LUPDATE ": ") + lupdate.errorString()));
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 qPrintable(QStringLiteral(VESKAR_LUPDATE " failed:\n") +
                            QString::fromLocal8Bit(lupdate.readAll())));
        // QTranslator::load builds candidate names from "qt", "_" and the locale's UI languages,
        // and tries each in Qt's translations directory. Failing to find one is not an error here.
        qtCatalogFound = qtJapanese.load(QLocale(QStringLiteral("ja_JP")), QStringLiteral("qt"),
                                         QStringLiteral("_"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }

    // Parsing: what counts as a translation, on small .ts texts.
    void finishedTranslation_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("finished");
        // Each row holds one <message> fragment and whether readTranslation must call it finished.
        QTest::newRow("translated")
            << QByteArray("<message><source>Open</source><translation>開く</translation></message>")
            << true;
        QTest::newRow("marked unfinished")
            << QByteArray(
                   "<message><source>Open</source>"
                   "<translation type=\"unfinished\">開く</translation></message>")
            << false;
        QTest::newRow("empty") << QByteArray(
                                      "<message><source>Open</source><translation></translation>"
                                      "</message>")
                               << false;
        QTest::newRow("vanished")
            << QByteArray(
                   "<message><source>Open</source>"
                   "<translation type=\"vanished\">開く</translation></message>")
            << false;
        QTest::newRow("plural, every form")
            << QByteArray(
                   "<message numerus=\"yes\"><source>%n frame(s)</source><translation>"
                   "<numerusform>%n frame</numerusform><numerusform>%n frames</numerusform>"
                   "</translation></message>")
            << true;
        QTest::newRow("plural, a form empty")
            << QByteArray(
                   "<message numerus=\"yes\"><source>%n frame(s)</source><translation>"
                   "<numerusform>%n frame</numerusform><numerusform></numerusform>"
                   "</translation></message>")
            << false;
        // With no numerusform there are no forms, so translations stays empty. The type mark alone
        // would already make it unfinished.
        QTest::newRow("plural, no form")
            << QByteArray(
                   "<message numerus=\"yes\"><source>%n frame(s)</source>"
                   "<translation type=\"unfinished\"></translation></message>")
            << false;
    }

    void finishedTranslation() {
        QFETCH(QByteArray, message);
        QFETCH(bool, finished);
        const TsFile ts =
            parseTs("<TS><context><name>ui::Window</name>" + message + "</context></TS>");
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        QCOMPARE(ts.messages.size(), 1);
        QCOMPARE(ts.messages.first().context, QStringLiteral("ui::Window"));
        QCOMPARE(ts.messages.first().finished, finished);
    }

    void markersKept_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<bool>("kept");
        QTest::newRow("both kept")
            << QStringLiteral("&Open %1 of %2") << QStringLiteral("%2 の %1 を開く(&O)") << true;
        // The access key's case does not matter, because markersOf converts both keys to upper
        // case.
        QTest::newRow("key of another case")
            << QStringLiteral("&Open") << QStringLiteral("開く(&o)") << true;
        QTest::newRow("order changed")
            << QStringLiteral("%1 at %2") << QStringLiteral("%2 の %1") << true;
        QTest::newRow("plain ampersand")
            << QStringLiteral("Q&&A") << QStringLiteral("質疑応答") << true;
        QTest::newRow("place dropped")
            << QStringLiteral("%1 at %2") << QStringLiteral("%1 で") << false;
        QTest::newRow("key dropped")
            << QStringLiteral("&Close") << QStringLiteral("閉じる") << false;
        QTest::newRow("key changed")
            << QStringLiteral("&Close") << QStringLiteral("閉じる(&X)") << false;
        // The source's %n is a marker, so a plural translation without it mismatches.
        QTest::newRow("plural count dropped")
            << QStringLiteral("%n frame(s)") << QStringLiteral("フレーム") << false;
    }

    void markersKept() {
        QFETCH(QString, source);
        QFETCH(QString, translation);
        QFETCH(bool, kept);
        // The message is built directly, without parsing. markerMismatch reads only the source and
        // the translations.
        Message message{QStringLiteral("ui::Window"), source, {}, false, true, {translation}};
        QCOMPARE(markerMismatch(message).isEmpty(), kept);
    }

    void qtTranslatesItsOwnTexts() {
        if (!qtCatalogFound) {
            QSKIP("Qt's Japanese catalog is not installed");
        }
        // The same text, "&Paste", counts as Qt's own in QLineEdit's context but not in one of
        // this program's classes.
        QVERIFY(
            isQtOwn({QStringLiteral("QLineEdit"), QStringLiteral("&Paste"), {}, false, false, {}}));
        QVERIFY(!isQtOwn({QStringLiteral("ui::RecordingWindow"),
                          QStringLiteral("&Paste"),
                          {},
                          false,
                          false,
                          {}}));
    }

    // A file lupdate would change is stale: texts the sources gained are missing from it,
    // texts they lost are still in it.
    void tsFileIsCurrent_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << QStringLiteral("veskar_en.ts");
        QTest::newRow("Japanese") << QStringLiteral("veskar_ja.ts");
    }

    // Byte-for-byte equality passes at once. Parsing happens only to explain a failure.
    void tsFileIsCurrent() {
        QFETCH(QString, name);
        QString error;
        const QByteArray committed = contentOf(QDir(tsDirectory).filePath(name), error);
        // Both reads share one error string, so a failure of either one fails the next check.
        const QByteArray current = contentOf(refreshedPath(name), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        if (committed == current) {
            return;
        }
        const TsFile before = parseTs(committed);
        const TsFile after = parseTs(current);
        QVERIFY2(before.error.isEmpty(), qPrintable(name + QStringLiteral(": ") + before.error));
        // added holds texts that are in the refreshed copy but not in the committed file. gone
        // holds the reverse.
        const QStringList added = missingFrom(after.messages, before.messages);
        const QStringList gone = missingFrom(before.messages, after.messages);
        QString report = name + QStringLiteral(" is not what update_translations writes. ");
        if (!added.isEmpty()) {
            report +=
                QStringLiteral("\n%1 text(s) of the sources missing from it:").arg(added.size()) +
                listed(added);
        }
        if (!gone.isEmpty()) {
            report += QStringLiteral("\n%1 text(s) no source has any more:").arg(gone.size()) +
                      listed(gone);
        }
        // Neither list has entries when the two files hold the same keys but their bytes still
        // differ.
        if (added.isEmpty() && gone.isEmpty()) {
            report += QStringLiteral("\nThe same texts, in another order or layout.");
        }
        QFAIL(qPrintable(report + u'\n' + refreshHint));
    }

    // Each finished translation keeps its source's place markers and access key.
    void translationsKeepMarkers_data() { tsFileIsCurrent_data(); }

    void translationsKeepMarkers() {
        QFETCH(QString, name);
        QString error;
        const TsFile ts = parseTs(contentOf(refreshedPath(name), error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList lines;
        for (const Message& message : ts.messages) {
            // Unfinished translations are not checked, since they may still be empty or partial.
            const QString mismatch = message.finished ? markerMismatch(message) : QString();
            if (!mismatch.isEmpty()) {
                lines.append(message.shown() + QStringLiteral(": the translation ") + mismatch);
            }
        }
        if (!lines.isEmpty()) {
            QFAIL(qPrintable(
                QStringLiteral("%1 translation(s) in %2 lose or add a %N or an access key:")
                    .arg(lines.size())
                    .arg(name) +
                listed(lines)));
        }
    }

    void everyTextIsTranslated_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("everyText");
        // English sources need no translation except plural forms, so only those are checked in
        // the English file.
        QTest::newRow("English plurals") << QStringLiteral("veskar_en.ts") << false;
        QTest::newRow("Japanese") << QStringLiteral("veskar_ja.ts") << true;
    }

    void everyTextIsTranslated() {
        QFETCH(QString, name);
        QFETCH(bool, everyText);
        QString error;
        const TsFile ts = parseTs(contentOf(refreshedPath(name), error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Checked separately from error: a file that reads correctly can still fail to parse.
        QVERIFY2(ts.error.isEmpty(), qPrintable(name + QStringLiteral(": ") + ts.error));
        const QStringList lines = untranslated(ts.messages, everyText);
        if (!lines.isEmpty()) {
            QFAIL(qPrintable(
                QStringLiteral("%1 text(s) without translation in %2:")
                    .arg(lines.size())
                    .arg(name) +
                listed(lines) + u'\n' + refreshHint +
                QStringLiteral(" Then translate them in res/i18n/%1 (Qt Linguist, or each "
                               "<translation>, removing type=\"unfinished\").")
                    .arg(name)));
        }
    }
};

// Runs the private slots in declaration order under a QCoreApplication, without creating a GUI.
QTEST_GUILESS_MAIN(TranslationCheckTest)
#include "TranslationCheckTest.moc"
