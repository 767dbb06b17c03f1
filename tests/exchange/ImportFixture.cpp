/*
 * Supplies the steps the import tests share: writing a file, importing it, and turning messages
 * and bookings into plain text that can be compared. import clears the recorded answers before it
 * runs, so messages() then tells of that import alone. The sums check rebuilds the table from the
 * bookings and therefore changes the database.
 */
#include "exchange/ImportFixture.h"

#include "db/CProjects.h"
#include "exchange/mdlMain_import.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "log/ActionLog.h"
#include "log/LogSumsTable.h"

#include <QFile>
#include <gtest/gtest.h>

void ImportFixture::SetUp() {
    ExportFixture::SetUp();
    ziel = addProject("Ziel");
    ASSERT_TRUE(ActionLog::PrepareViews(db()));
}

QString ImportFixture::file(const QString& name, const QByteArray& bytes) {
    const QString path = out.filePath(name);
    QFile f(path);
    // This is EXPECT because GoogleTest's ASSERT macros return without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
}

QString ImportFixture::import(const QString& path, bool sync, const QString& into) {
    newAnswers();
    mdlMain::Import(into, path, sync, false);
    return messages();
}

QString ImportFixture::messages() const {
    QStringList all;
    for (const DialogAnswers::Shown& shown : answers->shown()) {
        // Breaks within a message become CR, so that in the joined result an LF can only stand
        // between two messages.
        QStringList texts = shown.texts;
        texts.removeAll(QString());
        all << texts.join('\n').trimmed().replace('\n', '\r');
    }
    return all.join('\n');
}

// The rows are sorted as text, so tests need not know the order of the keys. QString::number keeps
// six significant digits: 1234.56 appears in full, a longer amount is rounded.
QStringList ImportFixture::bookings(const QString& project) {
    QStringList rows;
    fw::RecordSet rs = db().select(
        "SELECT sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, bAction FROM "
        "T_SysActionLog WHERE dProjectKey = ?",
        {qint64(CProjects().GetProjectKey(project))});
    for (; !rs.eof(); rs.moveNext())
        rows << QStringList{CProjects().CastFromDB(rs.text("sProgram")),
                            rs.text("sStartDate"),
                            rs.text("sStartTime"),
                            rs.text("sEndTime"),
                            rs.text("sTime"),
                            QString::number(rs.number("dAmount")),
                            rs.boolean("bAction") ? "T" : "-"}
                    .join('|');
    rows.sort();
    return rows;
}

namespace {

// Classes without rows are left out, so a class whose bookings have all gone compares equal to one
// that was never entered.
QString keptSums(fw::Database& db) {
    QStringList rows;
    fw::RecordSet rs = db.select("SELECT sClass, iRows, iSeconds, iCents, iBeyondRows, "
                                 "dBeyondCents FROM T_SysActionLogSums WHERE iRows <> 0 ORDER BY "
                                 "sClass");
    for (; !rs.eof(); rs.moveNext())
        rows << QStringList{rs.text("sClass"), rs.text("iRows"),       rs.text("iSeconds"),
                            rs.text("iCents"), rs.text("iBeyondRows"), rs.text("dBeyondCents")}
                    .join('|');
    return rows.join('\n');
}

} // namespace

// The kept sums are read before anything is dropped. Triggers and table must all go, so that
// ensure builds the sums from the bookings instead of finding the old ones.
void ImportFixture::expectKeptSumsAgree() {
    const QString kept = keptSums(db());
    for (const char* drop :
         {"DROP TRIGGER trg_ActionLogSumsInsert", "DROP TRIGGER trg_ActionLogSumsDelete",
          "DROP TRIGGER trg_ActionLogSumsUpdate", "DROP TRIGGER trg_ActionLogSumsReclass",
          "DROP TABLE T_SysActionLogSums"})
        db().execute(drop);
    ASSERT_TRUE(LogSumsTable::ensure(db()));
    EXPECT_EQ(kept, keptSums(db()));
}
