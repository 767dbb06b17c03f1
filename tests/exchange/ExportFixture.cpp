/*
 * Prepares database, globals and main window for the export tests and answers the dialogs that
 * would otherwise wait for a user. Bookings go straight into T_SysActionLog, an export then writes
 * the file named by `target`, and the reading helpers turn that file into text to compare. The
 * globals outlive a single test, so TearDown resets them.
 */
#include "exchange/ExportFixture.h"

#include "common/CCast.h"
#include "common/mdlMain_display.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "mainwindow/frmMainMenu.h"
#include "view/mdlMain_view.h"

#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace mdlMain;

// The order matters: the base class provides the database that addProject and setOption write to,
// and the main window comes last, when project, switches and formats are set.
void ExportFixture::SetUp() {
    FreshDatabase::SetUp();
    newAnswers();
    project = addProject("Export");
    sgActiveProject = "Export";
    sgActiveProjectSet.clear();
    for (const char* option : {"FilterAggregate", "FilterViewCosts", "FilterViewExchanges",
                               "FilterActionsOnly", "FilterProgramsOnly", "SilentMode"})
        setOption(option, 0);
    sgDateFormat = "30.05.2003";
    sgTimeFormat = "hh:mm:ss";
    frmMainMenu::instance();
}

void ExportFixture::newAnswers(const std::function<void()>& onShow) {
    answers.reset(); // the old answerer leaves before the new one comes
    // `target` is read when a dialog shows, so a test may set it after this call; onShow is copied
    // and outlives the caller's argument.
    answers = std::make_unique<DialogAnswers>([this, onShow](QDialog& dialog) {
        if (onShow)
            onShow();
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files) {
            // The yes/no window confirms only by a click on OK.
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->text() == "OK")
                    return button->click();
            return DialogAnswers::pressDefault(dialog);
        }
        if (target.isEmpty())
            return dialog.done(QDialog::Rejected);
        // The name must be selected before the dialog closes, as the caller reads the selection
        // afterwards.
        files->selectFile(target);
        dialog.done(QDialog::Accepted);
    });
}

void ExportFixture::TearDown() {
    // Asks first, so that no window is created just to be deleted; it goes while the database is
    // still there.
    if (frmMainMenu::exists())
        delete &frmMainMenu::instance();
    sgFilterValue.clear();
    sgActiveProject.clear();
    sgActiveProjectSet.clear();
    sgDateFormat = "30.05.2003";
    sgTimeFormat = "hh:mm:ss";
    FreshDatabase::TearDown();
}

double ExportFixture::addProject(const QString& name) {
    CProjects().AddNewProject(name);
    return CProjects().GetProjectKey(name);
}

void ExportFixture::book(const QString& text, const QString& date, const QString& start,
                         const QString& end, const QString& time, double amount, bool action,
                         double inProject) {
    // Needs two-digit day and month: "01.03.2025" becomes "2025-03-01" for daStartDate, while
    // sStartDate keeps the text as given.
    const QString day = date.mid(6, 4) + '-' + date.mid(3, 2) + '-' + date.left(2);
    // The key is raised before use: the first booking gets 500001, and nextKey remains the key of
    // the latest one, which tests use to delete it. A project of 0 stands for the fixture's own.
    db().execute("INSERT INTO T_SysActionLog (TKey, sProcessingDate, sProcessingTime, dProjectKey, "
                 "sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, bAction, "
                 "bIgnoreProgram, daStartDate) VALUES (?, '01.06.2025', '08:00:00 Uhr', ?, ?, ?, "
                 "?, ?, ?, ?, ?, 0, ?)",
                 {++nextKey, inProject ? inProject : project, CCast::CastToDB(text), date, start,
                  end, time, amount, action ? 1 : 0, day});
}

void ExportFixture::bookEachKind() {
    book("Word – Bericht", "01.03.2025", "09:00:00 Uhr", "10:30:00 Uhr", "01:30:00", 75.5, false);
    // One text joins quotes, the separator, an umlaut and a line break (CR), each of which a CSV
    // writer can get wrong.
    book("Planung für \"Kunde\"; Phase ä\rzweite Zeile", "02.03.2025", "10:00:00 Uhr",
         "12:00:00 Uhr", "02:00:00", 1234.5, true);
    // Cost and revenue both have "-" as end and no time; the sign tells them apart, negative being
    // the revenue.
    book("Material € Uhr", "03.03.2025", "12:00:00 Uhr", "-", "00:00:00", 49.99, false);
    book("Zahlung", "04.03.2025", "13:00:00 Uhr", "-", "00:00:00", -2000, false);
}

void ExportFixture::setOption(const char* name, int value) {
    SaveOption(0, name, "Null", QString::number(value), "Null");
}

QByteArray ExportFixture::read(const QString& path) {
    // A file that cannot be opened reads as empty, so a test cannot tell it from an empty file by
    // this result.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ExportFixture::run(const QString& program, const QStringList& arguments, bool& ok) {
    QProcess process;
    process.start(program, arguments);
    // False also when the program does not start, crashes or takes longer than 120 seconds.
    ok = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput()) +
           QString::fromUtf8(process.readAllStandardError());
}

QString ExportFixture::python() {
    // Debian's interpreter, which has the packages the checks read with.
    return QFile::exists("/usr/bin/python3") ? QString("/usr/bin/python3") : QString("python3");
}

QString ExportFixture::pythonCsv(const QString& path, const QString& encoding) {
    bool ok = false;
    const QString rows =
        run(python(), {KVHT_TESTS_DIR "/exchange/check_csv.py", path, encoding}, ok);
    // A failed check still returns the output, which carries the script's error text.
    EXPECT_TRUE(ok) << rows.toStdString();
    return rows;
}

QString ExportFixture::visible(const QByteArray& bytes) {
    QString text;
    for (const char c : bytes) {
        // Where char is signed, 0x8A would be -118 and come out as a wrong number instead of
        // "<8A>".
        const auto b = static_cast<unsigned char>(c);
        if (b == '\r')
            text += "<CR>\n";
        else if (b < 0x20 || b >= 0x7f)
            text += QString("<%1>").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        else
            text += QLatin1Char(c);
    }
    return text;
}
