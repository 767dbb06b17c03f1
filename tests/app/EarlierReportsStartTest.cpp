#include "app/ProgramRun.h"
#include "fw/Canvas.h"
#include "fw/ListBox.h"
#include "report/authoring/frmReportEditor.h"
#include "report/authoring/frmReports.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "support/ContextMenuClick.h"
#include "support/FullFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

// A user who ran an earlier version keeps that version's delivered templates in the report
// folder. The start renews the ones nobody edited and keeps every other file byte for byte.

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class EarlierReportsStartTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>();
    }
    QString reports() const { return databaseFolder() + QStringLiteral("Reports/"); }
    // Every file of the report folder by its path there, those of the resource folders included.
    QHash<QString, QByteArray> reportFiles() const {
        QHash<QString, QByteArray> files;
        for (QDirIterator it(reports(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            files[QDir(reports()).relativeFilePath(path)] = contents(path);
        }
        return files;
    }
    void put(const QHash<QString, QByteArray>& files) const {
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            QDir().mkpath(QFileInfo(reports() + it.key()).path());
            write(reports() + it.key(), it.value());
        }
    }
    // Quits a run, if any, and starts anew, with a new answerer for the start's messages.
    void restart() {
        endRun();
        answers.reset(); // the old answerer leaves before the new one comes
        answers = std::make_unique<DialogAnswers>();
        start();
    }
    static QByteArray earlier(const QString& name) {
        return contents(QStringLiteral(KVHT_TESTS_DIR "/app/earlier/") + name);
    }
};

TEST_F(EarlierReportsStartTest, AnUntouchedEarlierTemplateBecomesTodaysAndEveryEditedFileStays) {
    const QString invoice = QStringLiteral("Rechnung.krpt");
    const QString proof = QString::fromUtf8("Tätigkeitsnachweis.krpt");
    start();
    endRun();
    const QByteArray today = contents(reports() + invoice);
    const QByteArray earlierInvoice = earlier(invoice);
    ASSERT_FALSE(earlierInvoice.isEmpty());
    ASSERT_NE(earlierInvoice, today);
    write(reports() + invoice, earlierInvoice);
    // An earlier delivered proof with one byte changed: the user's.
    QByteArray editedProof = earlier(proof);
    ASSERT_FALSE(editedProof.isEmpty());
    editedProof[editedProof.indexOf("Seite")] = 's';
    write(reports() + proof, editedProof);
    const QByteArray own("KDrawString \"Meine Liste\", 10, 10\r");
    write(reports() + QStringLiteral("Meine Liste.krpt"), own);
    QFile::setPermissions(reports() + invoice, QFile::ReadOwner | QFile::WriteOwner);

    start();
    EXPECT_EQ(contents(reports() + invoice), today);
    EXPECT_EQ(QFileInfo(reports() + invoice).permissions(),
              QFileInfo(reports() + QStringLiteral("Angebot.krpt")).permissions());
    EXPECT_EQ(contents(reports() + proof), editedProof);
    EXPECT_EQ(contents(reports() + QStringLiteral("Meine Liste.krpt")), own);
    // Written beside the copy and renamed: no temporary file stays behind.
    EXPECT_EQ(QDir(reports()).entryList(QDir::Files).size(), 5);
}

// A start on a full disk writes no template in part: every copy keeps its bytes and the user
// learns why. A copy it could not renew is the user's again: shortened, it stays.
TEST_F(EarlierReportsStartTest, AFullDiskCutsNoTemplateAndWhatItKeptIsTheUsersAgain) {
    const QString invoice = QStringLiteral("Rechnung.krpt");
    start();
    endRun();
    QHash<QString, QByteArray> files = reportFiles();
    const QByteArray earlierInvoice = earlier(invoice);
    ASSERT_FALSE(earlierInvoice.isEmpty());
    const FullFolder full(reports(), 256);
    if (!full.active())
        GTEST_SKIP() << "the machine does not allow mounting";
    files[invoice] = earlierInvoice;
    put(files);
    // Room for a small file is left, not for the invoice.
    const QString room = reports() + QStringLiteral("Platz");
    write(room, "x");
    full.fill();
    QFile::remove(room);
    restart();
    EXPECT_EQ(contents(reports() + invoice), earlierInvoice);
    EXPECT_TRUE(answers->allText().contains(
        QStringLiteral("„%1“ (Die Datei lässt sich nicht schreiben (No space left on device))")
            .arg(reports() + invoice)))
        << answers->allText().toStdString();
    full.free();
    const QByteArray shortened = earlierInvoice.left(2048);
    write(reports() + invoice, shortened);
    restart();
    EXPECT_EQ(contents(reports() + invoice), shortened);
}

// An earlier version noted in " Renewal" the copies a start was writing, and renewed them at the
// next start whatever they held. A start killed there left the invoice and the logo named, each
// still whole; the user then edited the invoice and put in an own logo. The next start keeps both
// byte for byte, says nothing, and the note is gone.
TEST_F(EarlierReportsStartTest, ACopyNamedByAStoppedStartsNoteStaysAsTheUserChangedIt) {
    const QString invoice = QStringLiteral("Rechnung.krpt");
    const QString logo = QStringLiteral("Rechnung Resources/Logo.png");
    start();
    endRun();
    QHash<QString, QByteArray> files = reportFiles();
    write(reports() + QStringLiteral(" Renewal"), (invoice + '\n' + logo + '\n').toUtf8());
    files[invoice] += "KDrawString \"Meine Zeile\", 0, 700\r";
    files[logo] = QByteArray("\x89PNG\r\n\x1a\n mein Logo");
    put(files);

    start();
    const QHash<QString, QByteArray> after = reportFiles();
    EXPECT_EQ(after.keys().size(), files.keys().size());
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        EXPECT_TRUE(after.value(file.key()) == file.value()) << file.key().toStdString();
    EXPECT_FALSE(QFileInfo::exists(reports() + QStringLiteral(" Renewal")));
    EXPECT_FALSE(answers->allText().contains(QStringLiteral("mitgelieferten Berichte")));
}

// The user cuts the invoice to its first 61 lines in the report editor ("Speichern") and empties
// the offer outside the program: the next start keeps both as the user left them.
TEST_F(EarlierReportsStartTest, ATemplateTheUserShortenedOrEmptiedStaysAtTheNextStart) {
    const QString invoice = QStringLiteral("Rechnung.krpt");
    const QString offer = QStringLiteral("Angebot.krpt");
    start();
    const QByteArray delivered = contents(reports() + invoice);
    mdlMain::ShowReportEditor();
    frmReportEditor& editor = frmReportEditor::instance();
    QTest::mouseClick(editor.canOpenReport, Qt::LeftButton);
    ASSERT_TRUE(frmReports::exists());
    fw::ListBox& list = *frmReports::instance().lstReportFiles;
    int row = 0;
    while (row < list.ListCount() && list.Cell(row, 0) != invoice)
        ++row;
    ASSERT_LT(row, list.ListCount());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, row));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, row));
    ASSERT_EQ(editor.sActiveReport, invoice);
    QTextCursor caret(editor.txtSourceCode->document()->findBlockByNumber(60));
    caret.movePosition(QTextCursor::EndOfBlock);
    editor.txtSourceCode->setTextCursor(caret);
    QTest::keyClick(editor.txtSourceCode, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(editor.txtSourceCode, Qt::Key_Delete);
    QTest::mouseClick(editor.canSaveReport, Qt::LeftButton);
    const QByteArray shortened = contents(reports() + invoice);
    ASSERT_EQ(shortened, delivered.left(2560));
    endRun();
    write(reports() + offer, QByteArray());

    start();
    EXPECT_EQ(contents(reports() + invoice), shortened);
    EXPECT_EQ(contents(reports() + offer), QByteArray());
    EXPECT_FALSE(answers->allText().contains(QStringLiteral("mitgelieferten Berichte")));
}

} // namespace
