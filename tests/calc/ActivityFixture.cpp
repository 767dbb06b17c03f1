/*
 * Gives each test a database with one active project, "Kunde", and known global settings, and
 * offers ways to put bookings in and read them back. SetUp() builds on the empty database of the
 * base class, and TearDown() removes windows and globals before that database goes. add() writes
 * rows straight into the log, while record() goes through the window frmTemplates as a user would;
 * activities() and bookingCount() show what either left behind.
 */
#include "calc/ActivityFixture.h"

#include "calc/TextCompletion.h"
#include "calc/frmAddCost.h"
#include "calc/frmTemplates.h"
#include "calc/mdlMain_activitywindow.h"
#include "common/mdlMain_start.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recording.h"
#include "view/mdlMain_view.h"

#include <QCoreApplication>
#include <QDate>
#include <QPushButton>

namespace {

// Called before and after each test, because globals outlive the fixture and would carry over into
// the next test. sgActiveProject is left out, since SetUp() has already set it when it calls this.
void resetGlobals() {
    mdlMain::sgActiveProjectSet.clear();
    mdlMain::bgAutomaticTime = true;
    mdlMain::bgDateASC = true;
    mdlMain::sgOrderBy.clear();
    // The list holds addresses because the elements of an initializer list are copies, and
    // clearing those would leave the globals unchanged.
    for (QString* s :
         {&mdlMain::sgFilterValue, &mdlMain::sgFilterDate1, &mdlMain::sgFilterDate2,
          &mdlMain::sgStartDateView, &mdlMain::sgStartTimeView, &mdlMain::sgEndTimeView})
        s->clear();
}

template <typename Window> void closeWindow() {
    if (Window::exists())
        delete &Window::instance();
}

} // namespace

void ActivityFixture::SetUp() {
    EmptyDatabase::SetUp();
    CProjects().AddNewProject(QStringLiteral("Kunde"));
    project = CProjects().GetProjectKey(QStringLiteral("Kunde"));
    mdlMain::sgActiveProject = QStringLiteral("Kunde");
    for (const char* option : {"FilterAggregate", "FilterViewCosts", "FilterViewExchanges",
                               "FilterActionsOnly", "FilterProgramsOnly"})
        mdlMain::SaveOption(0, QString::fromLatin1(option), QStringLiteral("Null"),
                            QStringLiteral("0"), QStringLiteral("Null"));
    resetGlobals();
}

void ActivityFixture::TearDown() {
    // Windows go first, so that none is still alive when the database is taken down.
    closeWindow<frmTemplates>();
    closeWindow<frmAddCost>();
    resetGlobals();
    mdlMain::sgActiveProject.clear();
    EmptyDatabase::TearDown();
}

qint64 ActivityFixture::add(const Entry& e) {
    // The next free key; IFNULL makes it 1 for an empty table.
    const qint64 key =
        db().scalar(QStringLiteral("SELECT IFNULL(MAX(TKey), 0) + 1 FROM T_SysActionLog"))
            .toLongLong();
    // "K" is money and gets dashes for its times; "T" is an activity and sets bAction. Another
    // kind keeps its times with bAction 0.
    const bool money = e.kind == QLatin1String("K");
    const QDate date = QDate::fromString(e.date, QStringLiteral("dd.MM.yyyy"));
    db().execute(QStringLiteral("INSERT INTO T_SysActionLog (TKey, sProcessingDate, "
                                "sProcessingTime, dProjectKey, sProgram, sStartDate, sStartTime, "
                                "sEndTime, sTime, dAmount, bIgnoreProgram, bAction, daStartDate) "
                                "VALUES (?, '', '', ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                 {key, project, e.text, e.date, money ? QStringLiteral("-") : e.start,
                  money ? QStringLiteral("-") : e.end, money ? QStringLiteral("00:00:00") : e.time,
                  e.amount, e.kind == QLatin1String("T") ? 1 : 0, date.toString(Qt::ISODate)});
    return key;
}

// Lists activities only, in key order, as "09.03.2026 08:00:00-09:00:00 01:00:00 50 Text". left(8)
// cuts " Uhr" off the times, and the text is inserted last so that a "%1" in it is not replaced.
QStringList ActivityFixture::activities() {
    QStringList all;
    for (fw::RecordSet rs = db().select(
             QStringLiteral("SELECT sStartDate, sStartTime, sEndTime, sTime, dAmount, sProgram "
                            "FROM T_SysActionLog WHERE bAction = 1 ORDER BY TKey"));
         !rs.eof(); rs.moveNext())
        all << QStringLiteral("%1 %2-%3 %4 %5 %6")
                   .arg(rs.text(QStringLiteral("sStartDate")),
                        rs.text(QStringLiteral("sStartTime")).left(8),
                        rs.text(QStringLiteral("sEndTime")).left(8),
                        rs.text(QStringLiteral("sTime")))
                   .arg(rs.number(QStringLiteral("dAmount")))
                   .arg(rs.text(QStringLiteral("sProgram")));
    return all;
}

int ActivityFixture::bookingCount() {
    return db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysActionLog")).toInt();
}

// Under manual recording only a stop of the watch opens the window.
void ActivityFixture::record(const QString& text) {
    if (mdlMain::bgAutomaticTime)
        mdlMain::ShowTemplateWindow();
    else
        mdlMain::ShowWatchedTimeWindow(mdlMain::sgActiveProject);
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(frmTemplates::exists() && frmTemplates::instance().isVisible())
        << messages().toStdString();
    frmTemplates& window = frmTemplates::instance();
    window.completion->setText(text);
    // Lets pending events run before the save button is clicked.
    QCoreApplication::processEvents();
    window.cmdSaveAction->click();
}

QString ActivityFixture::messages() const {
    return answers->allText();
}
