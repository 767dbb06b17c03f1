/*
 * Builds the calculation tests' starting state and writes their rows with plain SQL, so a test
 * controls exactly what a calculation finds. The booking helpers differ only in the end, time,
 * amount and action flag they hand to one shared insert. That insert marks the processing time
 * with "x", and the readers at the end show whether a calculation has since rewritten the row.
 * SetUp must run first, because its project key is the owner wherever a helper gets none or 0.
 */
#include "calc/CalcFixture.h"

#include "calc/frmBud.h"
#include "calc/frmCalculateActions.h"
#include "common/CCast.h"
#include "common/mdlMain_start.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "projects/mdlMain_projects.h"
#include "view/mdlMain_view.h"

namespace {

// These view settings are globals that outlive a test. They are reset before and after each one,
// so a filter such as "Planung" cannot narrow the next calculation.
void clearView() {
    mdlMain::sgFilterValue.clear();
    mdlMain::sgFilterDate1.clear();
    mdlMain::sgFilterDate2.clear();
    mdlMain::sgOrderBy.clear();
    mdlMain::bgDateASC = true;
    mdlMain::sgActiveProjectSet.clear();
    for (QString* view :
         {&mdlMain::sgStartDateView, &mdlMain::sgStartTimeView, &mdlMain::sgEndTimeView})
        view->clear();
}

// Cuts "09:00:00 Uhr" to "09:00:00". The shorter "-" of a booking without an end comes through
// unchanged.
QString hours(const QString& time) {
    return time.left(8);
}

} // namespace

// The database has to be set up before the project can be added. The project is then made active
// by name, while the helpers use its key.
void CalcFixture::SetUp() {
    EmptyDatabase::SetUp();
    clearView();
    project = addProject(QStringLiteral("Kunde"));
    mdlMain::sgActiveProject = QStringLiteral("Kunde");
}

// Windows go first, while the database is still there. The calculation window's instance() creates
// one on demand, so exists() is asked first.
void CalcFixture::TearDown() {
    if (frmCalculateActions::exists())
        delete &frmCalculateActions::instance();
    if (frmBud::exists())
        delete &frmBud::instance();
    clearView();
    mdlMain::sgActiveProject.clear();
    EmptyDatabase::TearDown();
}

double CalcFixture::addProject(const QString& name) {
    CProjects().AddNewProject(name);
    return CProjects().GetProjectKey(name);
}

namespace {

// Keys count up from 1 in an empty table. The key is returned so that a test can read the same row
// again after a calculation.
qint64 insert(fw::Database& db, double project, const QString& text, const QString& date,
              const QString& start, const QString& end, const QString& time, double amount,
              bool action) {
    const qint64 key =
        db.scalar(QStringLiteral("SELECT IFNULL(MAX(TKey), 0) + 1 FROM T_SysActionLog"))
            .toLongLong();
    // Turns the German date into year-month-day for daStartDate, "30.05.2003" into "2003-05-30".
    // The positions are fixed, so day and month need two digits and the year four.
    const QString sqlDate = date.right(4) + u'-' + date.mid(3, 2) + u'-' + date.left(2);
    db.execute(QStringLiteral("INSERT INTO T_SysActionLog (TKey, sProcessingDate, "
                              "sProcessingTime, dProjectKey, sProgram, sStartDate, sStartTime, "
                              "sEndTime, sTime, dAmount, bAction, bIgnoreProgram, daStartDate) "
                              "VALUES (?, 'x', 'x', ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
               {key, project, CCast::CastToDB(text), date, start, end, time, amount, action ? 1 : 0,
                sqlDate});
    return key;
}

} // namespace

// The time is stored as given and not derived from start and end, so 09:00:00 to 10:00:00 may
// carry only 00:30:00.
qint64 CalcFixture::program(const QString& date, const QString& start, const QString& end,
                            const QString& time, double amount, double owner) {
    return insert(db(), owner ? owner : project, QStringLiteral("Writer"), date,
                  start + QStringLiteral(" Uhr"), end + QStringLiteral(" Uhr"), time, amount,
                  false);
}

// The amount starts at 0 and the time normally at 00:00:00, so other values seen later come from
// the calculation.
qint64 CalcFixture::activity(const QString& date, const QString& start, const QString& end,
                             const QString& text, double owner, const QString& time) {
    return insert(db(), owner ? owner : project, text, date, start + QStringLiteral(" Uhr"),
                  end + QStringLiteral(" Uhr"), time, 0, true);
}

// Without an end or a duration, the row carries nothing but its amount. The action flag stays off,
// which alone separates it from an untimed activity of amount 0.
qint64 CalcFixture::money(const QString& date, double amount) {
    return insert(db(), project, QStringLiteral("Betrag"), date, QStringLiteral("12:00:00 Uhr"),
                  QStringLiteral("-"), QStringLiteral("00:00:00"), amount, false);
}

qint64 CalcFixture::untimedActivity(const QString& date, const QString& text) {
    return insert(db(), project, text, date, QStringLiteral("12:00:00 Uhr"), QStringLiteral("-"),
                  QStringLiteral("00:00:00"), 0, true);
}

// A number goes into the last argument and the text "Null" fills the two unused ones.
// QString::number keeps six significant digits, enough for rates such as 30 or -1.
void CalcFixture::setOption(const QString& name, double value, double owner) {
    mdlMain::SaveOption(owner ? owner : project, name, QStringLiteral("Null"),
                        QStringLiteral("Null"), QString::number(value));
}

void CalcFixture::setFlag(const QString& name, bool on, double owner) {
    mdlMain::SaveOption(owner ? owner : project, name, QStringLiteral("Null"),
                        on ? QStringLiteral("-1") : QStringLiteral("0"), QStringLiteral("Null"));
}

// The price is tied to the fixture's own project; unlike the other helpers, this one takes no
// owner.
void CalcFixture::addPrice(const QString& program, double price, bool ignore) {
    const qint64 key =
        db().scalar(QStringLiteral("SELECT IFNULL(MAX(TKey), 0) + 1 FROM T_SysPrograms"))
            .toLongLong();
    db().execute(QStringLiteral("INSERT INTO T_SysPrograms (TKey, sProcessingDate, "
                                "sProcessingTime, sProgram, dPrice, bIgnoreProgram, dProjectKey) "
                                "VALUES (?, '', '', ?, ?, ?, ?)"),
                 {key, CCast::CastToDB(program), price, ignore ? 1 : 0, project});
}

// The amount is printed with six significant digits, so 999999999.99 would read "1e+09". Tests of
// such amounts query dAmount directly.
QString CalcFixture::values(qint64 key) {
    fw::RecordSet rs = db().select(
        QStringLiteral("SELECT sStartTime, sEndTime, sTime, dAmount FROM T_SysActionLog WHERE "
                       "TKey = ?"),
        {key});
    return hours(rs.text(QStringLiteral("sStartTime"))) + u'-' +
           hours(rs.text(QStringLiteral("sEndTime"))) + u' ' + rs.text(QStringLiteral("sTime")) +
           u' ' + QString::number(rs.number(QStringLiteral("dAmount")));
}

QString CalcFixture::processed(qint64 key) {
    return db()
        .scalar(QStringLiteral("SELECT sProcessingTime FROM T_SysActionLog WHERE TKey = ?"), {key})
        .toString();
}
