/*
 * Builds the surroundings the log tests run in and writes their test data. SetUp prepares the
 * database, ties the list, labels and pictures to the targets that the fill functions write to,
 * and sets the global currency, formats, columns and tax rate. The helpers write projects, sets
 * and options through the program's own functions, but prices and bookings by plain SQL, so a test
 * can store values exactly as it needs them.
 */
#include "log/LogFixture.h"

#include "common/CCast.h"
#include "common/mdlMain_display.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "log/LogTimeOut.h"

void LogFixture::SetUp() {
    // The flag is read here and nowhere later, so a derived fixture must set it before calling
    // this method.
    if (withSampleData)
        FreshDatabase::SetUp();
    else
        EmptyDatabase::SetUp();
    list.setColumns(8, 6);
    // The targets hold plain pointers to members of this fixture and are valid only as long as it
    // lives.
    targets.lstPrograms = &list;
    targets.totals = {&lblCompleteTime, &lblCosts, &lblTax, &lblTaxes, &lblExchange, &lblProfit};
    targets.pictures = {&text, &textCalc, &costs, &exchange};
    mdlMain::sgCurrency = QStringLiteral("€");
    mdlMain::sgDateFormat = QStringLiteral("30.05.2003");
    mdlMain::sgTimeFormat = QStringLiteral("hh:mm:ss");
    mdlMain::bgStartTimeCol = true;
    mdlMain::bgEndTimeCol = true;
    mdlMain::dgTaxes = 19;
}

void LogFixture::TearDown() {
    // The clock outlasts a single test, so one set by a test is taken back before the next begins.
    LogTimeOut::setClock({});
    EmptyDatabase::TearDown();
}

double LogFixture::addProject(const QString& name) {
    CProjects().AddNewProject(name);
    return CProjects().GetProjectKey(name);
}

void LogFixture::addMember(const QString& set, const QString& project) {
    CProjectSets().AddNewProjectSet(set, project);
}

void LogFixture::addPrice(double project, const QString& program, double price) {
    const qint64 key =
        db().scalar("SELECT IFNULL(MAX(TKey), 0) + 1 FROM T_SysPrograms").toLongLong();
    db().execute("INSERT INTO T_SysPrograms (TKey, sProcessingDate, sProcessingTime, sProgram, "
                 "dPrice, bIgnoreProgram, dProjectKey) VALUES (?, '', '', ?, ?, 0, ?)",
                 {key, program, price, project});
}

qint64 LogFixture::add(const Booking& b) {
    const qint64 key =
        db().scalar("SELECT IFNULL(MAX(TKey), 0) + 1 FROM T_SysActionLog").toLongLong();
    // The sortable date is cut from the shown one by position: "10.03.2025" gives "2025-03-10". A
    // date must therefore have two-digit days and months; "-" is stored unchanged.
    const QString sqlDate = b.date == u"-"
                                ? QStringLiteral("-")
                                : b.date.right(4) + "-" + b.date.mid(3, 2) + "-" + b.date.left(2);
    // No columns are named, so the values must stand in the table's column order, with ignore
    // before action and the sortable date last.
    db().execute("INSERT INTO T_SysActionLog VALUES (?, 'Montag, 10. M_ae_rz 2025', "
                 "'11:11:11 Uhr', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {key, b.project, CCast::CastToDB(b.text), b.date, b.start, b.end, b.time, b.amount,
                  b.ignore, b.action, sqlDate});
    return key;
}

qint64 LogFixture::addMoney(double project, const QString& text, double amount,
                            const QString& date) {
    return add({project, text, date, "12:00:00 Uhr", "-", "00:00:00", amount});
}

void LogFixture::setOption(double project, const QString& name, double value) {
    mdlMain::SaveOption(project, name, "Null", "Null", QString::number(value));
}

void LogFixture::setInteger(double project, const QString& name, int value) {
    mdlMain::SaveOption(project, name, "Null", QString::number(value), "Null");
}

void LogFixture::setFlag(const QString& name, bool on) {
    mdlMain::SaveOption(0, name, "Null", on ? "-1" : "0", "Null");
}

QStringList LogFixture::column(int c) const {
    QStringList cells;
    for (int row = 0; row < list.ListCount(); ++row)
        cells << list.Cell(row, c);
    return cells;
}
