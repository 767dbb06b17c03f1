/*
 * Presses Ctrl+Q in the middle of a long print and checks that the quit waits for its end. SetUp
 * starts the program, adds the bookings by SQL and writes a report and its number counter;
 * printInvoice then prints it through the real chooser. A timer, fired by the events the print
 * lets through, sends the key once the PDF file exists. Afterwards the exit count, the text of the
 * PDF and the stored counter are checked.
 */
#include "app/App.h"
#include "app/ProgramRun.h"
#include "app/mnuMenuX.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "report/authoring/frmReports.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "support/ContextMenuClick.h"
#include "support/PdfPrint.h"
#include "view/mdlMain_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>

namespace {

// Large enough to keep the print busy while the key is pressed, and also the number in the last
// booking's text, "Entwurf 1200", which the test looks for.
constexpr int kBookings = 1200;

// The real program with many bookings in its project and an invoice that numbers itself and
// lists each of them; the print dialog prints into a PDF file.
class QuitDuringPrint : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        pdf = path("Rechnung.pdf");
        // The print dialog is pointed at the PDF file and accepted directly, so no real printer is
        // needed. The answerer is in place before start(), so windows that come up at the start
        // are answered too.
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
                print->printer()->setOutputFormat(QPrinter::PdfFormat);
                print->printer()->setOutputFileName(pdf);
                print->done(QDialog::Accepted);
            } else {
                DialogAnswers::pressDefault(dialog);
            }
        });
        start();
        // The recursive query counts i from 1 to kBookings and makes one booking of each, with
        // keys following the highest one present. No columns are named, so the values must match
        // the table's columns in number and order.
        db().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                     "INSERT INTO T_SysActionLog SELECT (SELECT MAX(TKey) FROM T_SysActionLog) + "
                     "i, '', '', ?, 'Entwurf ' || i, '09.03.2026', '08:00:00 Uhr', "
                     "'08:05:00 Uhr', '00:05:00', 1, 0, 0, '2026-03-09' FROM n",
                     {kBookings, CProjects().GetProjectKey(mdlMain::sgActiveProject)});
        const QString reports = mdlMain::sgDatabasePath + "Reports/";
        // The last number given out: the invoice printed next is expected to be 1044.
        writeFile(reports + "Global Resources/InvoiceNumber.kinp", "1043\r");
        // The line inside the ActionLog block is repeated for each booking. The closing line
        // stands after the block, so finding it in the PDF proves that the print got past the last
        // booking.
        writeFile(reports + "Abrechnung lang.krpt",
                  "KDrawString \"Rechnung Nr. <KVHT-Load InvoiceNumber, 1>\", 0, 40\r"
                  "BEGINActionLog = 60, 13, 56\r"
                  "  KDrawString \"<KVHT-ActionLog.Action>\", 0, <KVHT-Pos>\r"
                  "ENDActionLog\r"
                  "KDrawString \"Ende der Abrechnung\", 0, <KVHT-Pos>\r");
    }

    static void writeFile(const QString& name, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(name).path());
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray counter() {
        QFile file(mdlMain::sgDatabasePath + "Reports/Global Resources/InvoiceNumber.kinp");
        // A counter that cannot be opened reads "fehlt", which tells it apart from an empty one in
        // a failed comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("fehlt");
    }

    // "Drucken", then a double-click on the invoice in the chooser.
    static void printInvoice() {
        App::instance().menuBar().item("mnuPrint")->trigger();
        frmReports& chooser = frmReports::instance();
        int row = 0;
        while (row < chooser.lstReportFiles->ListCount() &&
               chooser.lstReportFiles->Cell(row, 0) != "Abrechnung lang.krpt")
            ++row;
        const QPoint at = pointOf(*chooser.lstReportFiles, row);
        QTest::mouseClick(chooser.lstReportFiles->viewport(), Qt::LeftButton, {}, at);
        // The test relies on the print running inside this call: when printInvoice returns, the
        // pages are done.
        QTest::mouseDClick(chooser.lstReportFiles->viewport(), Qt::LeftButton, {}, at);
    }

    QString pdf;
};

// Ctrl+Q on the chooser once the printer has begun the pages: the print goes on to its last
// booking with its number stored, and then the program quits.
TEST_F(QuitDuringPrint, CtrlQWaitsForThePrintUnderWay) {
    QTimer pressQuit;
    int pressed = 0;
    // With an interval of 0 this runs whenever the print lets events through. The PDF file's
    // existence shows that printing has begun, and the count limits the key to one press.
    pressQuit.callOnTimeout([&] {
        if (pressed == 0 && QFileInfo::exists(pdf)) {
            ++pressed;
            // The chooser is in front again once the print dialog has gone.
            frmReports& chooser = frmReports::instance();
            chooser.activateWindow();
            // The key is a shortcut, which Qt delivers only to the active window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&chooser));
            QTest::keyClick(&chooser, Qt::Key_Q, Qt::ControlModifier);
        }
    });
    pressQuit.start(0);
    printInvoice();
    pressQuit.stop();
    // Without a key press during the print, the checks below would say nothing about a quit that
    // has to wait.
    ASSERT_EQ(pressed, 1) << "the print let no events run";
    EXPECT_EQ(exits, 0) << "quit before the print had ended";
    // The quit put off by the print comes once events run again, so the test has to let them run
    // until the exit is counted.
    EXPECT_TRUE(QTest::qWaitFor([this] { return exits == 1; }));
    EXPECT_FALSE(mdlMain::gActiveProjectsDB);
    const QString printed = PdfPrint::pages(pdf).join('\n');
    EXPECT_TRUE(printed.contains("Rechnung Nr. 1044"));
    EXPECT_TRUE(printed.contains(QStringLiteral("Entwurf %1\n").arg(kBookings)));
    EXPECT_TRUE(printed.contains("Ende der Abrechnung"));
    // The raised number was stored although the quit was asked for during the print, and it was
    // raised just once.
    EXPECT_EQ(counter().trimmed(), "1044");
    for (const char* told : {"nicht gelesen", "nicht gedruckt"})
        EXPECT_FALSE(answers->allText().contains(told)) << answers->allText().toStdString();
}

} // namespace
