// SPDX-License-Identifier: MIT
// What an operator may throw at the dialog: huge pastes, characters the analysis cannot
// keep, and saves that cannot succeed.
#include <unistd.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "DialogTest.h"
#include "Templates.h"
#include "ui/dialog/BeaconDialog.h"
#include "ui/dialog/CodePage.h"
#include "ui/dialog/ResultBox.h"

namespace {

// A small file system of its own mounted on a folder, for a full disk or a read-only one.
// Only root may mount; for others it stays unmounted.
class ScratchMount {
  public:
    // Makes the folder first, then mounts a tmpfs with the given options (for example "size=16k"
    // caps it at 16 KiB) only when the effective user is root; if mount exits non-zero, mounted
    // stays false and the caller sees an ordinary folder.
    ScratchMount(const QString& folder, const QString& options) : folder(folder) {
        QDir().mkpath(folder);
        mounted = ::geteuid() == 0 &&
                  QProcess::execute("mount", {"-t", "tmpfs", "-o", options, "tmpfs", folder}) == 0;
    }
    // Unmounts only what this object mounted. In the tests it is declared after its QTemporaryDir,
    // so it is destroyed first and the mount is gone before the scratch folder is removed.
    ~ScratchMount() {
        if (mounted) {
            QProcess::execute("umount", {folder});
        }
    }
    // Remounts read-only, keeping files already written; the result is whether mount exited with
    // 0. This only makes sense after a successful mount.
    bool remountReadOnly() const {
        return QProcess::execute("mount", {"-o", "remount,ro", folder}) == 0;
    }
    bool isMounted() const { return mounted; }

  private:
    QString folder;
    bool mounted = false;
};

// A failed open is recorded as a test failure, but QVERIFY returns only from this helper, so the
// calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives "(unreadable)" rather than empty bytes, so that a file that cannot be opened never matches
// an expected content.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

const QString satellite = QString::fromUtf8("\xF0\x9F\x9B\xB0");  // not in code page 932

}  // namespace

class HardeningTest : public DialogTest {
    Q_OBJECT

  private:
    // Puts the text on the clipboard and sends Ctrl+V to the focused widget, so the widget's own
    // paste handling runs as it would for an operator; the clipboard keeps the text afterwards.
    void paste(QWidget* into, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        into->setFocus();
        QTest::keyClick(into, Qt::Key_V, Qt::ControlModifier);
    }

    // A save to path fails: the operator is told which file and why, and nothing changes.
    void expectFailedSave(const QString& path, const QString& earlier, const QByteArray& bytes) {
        // Records the caption, the modified flag and the error count before the save, so the
        // checks after it can show that the failed save changed none of them.
        const QString caption = dialog->windowTitle();
        const bool modified = resultBox()->document()->isModified();
        const qsizetype errorsBefore = services->errors.size();
        // Queues path as the one the services hand to OnSave.
        services->savePaths = {path};
        dialog->OnSave();
        // A failed save adds exactly one error.
        QCOMPARE(services->errors.size(), errorsBefore + 1);
        const QString message = services->errors.last();
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
        // The message needs at least two lines, and its last line must not be blank: the path on
        // one line and a reason after it. A single-line message fails.
        QVERIFY2(message.count('\n') >= 1 && !message.section('\n', -1).trimmed().isEmpty(),
                 qPrintable(message));
        // The earlier file must still hold its old bytes exactly.
        QCOMPARE(readFile(earlier), bytes);
        QCOMPARE(dialog->windowTitle(), caption);
        QCOMPARE(resultBox()->document()->isModified(), modified);
        // A further Check must still lengthen the analysis text, which shows the dialog still
        // works after the failure.
        const std::size_t size = dialog->analysisText().size();
        dialog->OnCheck();  // the dialog goes on
        QVERIFY(dialog->analysisText().size() > size);
    }

  private slots:
    void init() { QVERIFY(openDialog()); }
    void cleanup() { closeDialog(); }

    void megabytePastesAreKeptWhole() {
        // 1 << 20 is 1,048,576 sevens, pasted into box H0 in a single paste.
        const QString megabyte(1 << 20, QChar('7'));
        paste(entry(0), megabyte);
        QCOMPARE(entry(0)->text().size(), megabyte.size());
        // Backspace removes exactly one character, which shows the cursor sits at the end of the
        // pasted text.
        QTest::keyClick(entry(0), Qt::Key_Backspace);
        QCOMPARE(entry(0)->text().size(), megabyte.size() - 1);

        QString lines;
        // 16,384 lines, each of 63 letters and a '\n', make 64 characters a line and exactly 1 MiB
        // in all. The letters run a..z and then start again.
        for (int i = 0; i < (1 << 20) / 64; ++i) {
            lines += QString(63, QChar('a' + i % 26)) + '\n';
        }
        resultBox()->moveCursor(QTextCursor::End);
        paste(resultBox(), lines);
        dialog->OnCheck();
        const std::string result = dialog->analysisText();
        // The first 66 bytes are 63 'a's, "\r\n" and the 'b' of the second line, so each '\n' in
        // the result box is kept as CR LF.
        QCOMPARE(result.substr(0, 66), std::string(63, 'a') + "\r\n" + 'b');
        // The text before "Input at " must convert back from code page 932 to exactly the lines
        // that were pasted.
        QCOMPARE(ui::fromCp932Lines(result.substr(0, result.find("Input at "))), lines);
        QVERIFY2(result.find("VOKA FF") != std::string::npos, "a million sevens read as FF");
    }

    void charactersOutsideTheCodePageAreRefusedInEveryBox() {
        QList<QWidget*> boxes;
        // Boxes 0 to 10 are the eleven field entries. The result box is added after them.
        for (int field = 0; field < 11; ++field) {
            boxes << entry(field);
        }
        boxes << resultBox();
        for (QWidget* box : boxes) {
            box->setFocus();
            // The '1' is accepted. The typed satellite is refused, and so is the pasted "2" +
            // satellite as a whole, so the "2" is not entered either.
            QTest::keyClick(box, '1');
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, satellite, Qt::NoModifier);
            paste(box, "2" + satellite);
        }
        // Each box gives two notices, one for the key and one for the paste: 12 boxes give 24.
        QCOMPARE(services->notices.size(), 2 * boxes.size());
        for (int field = 0; field < 11; ++field) {
            QCOMPARE(entry(field)->text(), QString("1"));
        }
        QCOMPARE(resultBox()->toPlainText(), QString("1"));
    }

    void saveIntoAReadOnlyFolder() {
        QTemporaryDir scratch;
        const QString folder = scratch.filePath("readonly");
        ScratchMount mount(folder, "size=64k");
        const QString earlier = folder + "/pass.txt";
        writeFile(earlier, "earlier");
        // As root the tmpfs is remounted read-only. For other users, permissions make both the
        // file and the folder unwritable.
        if (mount.isMounted()) {
            QVERIFY(mount.remountReadOnly());
        } else {  // a file that may not be written, in a folder that refuses new files
            QFile::setPermissions(earlier, QFile::ReadOwner);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        }
        dialog->OnCheck();
        expectFailedSave(earlier, earlier, "earlier");
        // Gives the write permission back so the scratch folder can be removed.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The folder refuses the temporary file, but the file itself may be written: it is
    // written in place, all of it.
    void writableFileInAReadOnlyFolderIsWrittenInPlace() {
        // The check for this case only works for a user other than root.
        if (::geteuid() == 0) {
            QSKIP(
                "root writes into a folder without write permission; this case needs "
                "another user (tests/ui/run_unprivileged.sh runs it as nobody)");
        }
        QTemporaryDir scratch;
        const QString folder = scratch.filePath("readonly");
        QVERIFY(QDir().mkpath(folder));
        const QString earlier = folder + "/pass.txt";
        // The old file is 20,000 bytes, longer than the new result, so an in-place write that left
        // the old tail would show as trailing 'e's at the comparison below.
        writeFile(earlier, QByteArray(20000, 'e'));  // longer than the new result
        // Read and execute only: no new file can be created in the folder, but pass.txt keeps its
        // own write permission.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        dialog->OnCheck();
        services->savePaths = {earlier};
        dialog->OnSave();
        // Permissions are restored before the checks, because a failing check returns at once and
        // would otherwise leave a folder that cannot be deleted.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(services->errors.isEmpty(), qPrintable(services->errors.value(0)));
        // The file holds the analysis text followed by one 0x1A byte and nothing more.
        QCOMPARE(readFile(earlier).toStdString(), dialog->analysisText() + '\x1A');
        QCOMPARE(dialog->windowTitle(), earlier);
        QVERIFY(!resultBox()->document()->isModified());
    }

    void saveToAFolderOrIntoAMissingOne() {
        QTemporaryDir scratch;
        const QString earlier = scratch.filePath("pass.txt");
        writeFile(earlier, "earlier");
        dialog->OnCheck();
        // Two failing targets: the folder itself, and a file inside a folder that does not exist.
        // The earlier file stays unchanged after each.
        expectFailedSave(scratch.path(), earlier, "earlier");
        expectFailedSave(scratch.filePath("missing/pass.txt"), earlier, "earlier");
    }

    void saveOntoAFullDisk() {
        QTemporaryDir scratch;
        const QString folder = scratch.filePath("small");
        ScratchMount mount(folder, "size=16k");
        if (!mount.isMounted()) {
            QSKIP("a small file system needs root to mount it");
        }
        const QString earlier = folder + "/pass.txt";
        writeFile(earlier, "earlier");
        // Every line edit in the dialog gets "5A", so that each Check gives a full block.
        for (QLineEdit* box : dialog->findChildren<QLineEdit*>()) {
            box->setText("5A");
        }
        // Thirty Checks append enough text to pass 16 KiB, as the next line confirms, so the 16
        // KiB file system cannot hold the save.
        for (int check = 0; check < 30; ++check) {
            dialog->OnCheck();
        }
        QVERIFY(dialog->analysisText().size() > 16 * 1024);
        expectFailedSave(earlier, earlier, "earlier");
        QVERIFY2(services->errors.last().contains("space"), qPrintable(services->errors.last()));
    }
};

QTEST_MAIN(HardeningTest)
#include "HardeningTest.moc"
