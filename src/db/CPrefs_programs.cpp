/*
 * Maintains the price list of each project in T_SysPrograms. A program is found by its stored name
 * together with the project key, so names pass through CastToDB before they reach a statement and
 * through CastFromDB when the list is read. Adding and deleting also hand the plain name to
 * CDictionary, while EditProgram does not need to, since the name stays the same.
 */
#include "db/CPrefs.h"

#include "db/CDictionary.h"
#include "db/Log.h"
#include "db/ProcessingStamp.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/Row.h"
#include "fw/Savepoint.h"

// With update set, only the stamp and the price change, and the ignore flag in the row keeps its
// value. The result tells that the statement ran, not that a row matched.
bool CPrefs::AddProgram(const QString& program, double price, bool ignore, double projectKey,
                        bool update) {
    fw::Database& db = mdlMain::ActiveConnection();
    const ProcessingStamp stamp = ProcessingStamp::now();
    const QString stored = CastToDB(program);
    QString sql;
    QVariantList params;
    if (update) {
        sql = QStringLiteral("UPDATE T_SysPrograms SET sProcessingDate = ?, sProcessingTime = ?, "
                             "dPrice = ? WHERE sProgram = ? AND dProjectKey = ?");
        params = {stamp.date, stamp.time, price, stored, projectKey};
    } else {
        sql = QStringLiteral("INSERT INTO T_SysPrograms (TKey, sProcessingDate, sProcessingTime, "
                             "sProgram, dPrice, bIgnoreProgram, dProjectKey) VALUES (?, ?, ?, ?, "
                             "?, ?, ?)");
        params = {qint64(GetNewTKey(QStringLiteral("T_SysPrograms"))),
                  stamp.date,
                  stamp.time,
                  stored,
                  price,
                  ignore ? 1 : 0,
                  projectKey};
    }
    // The program and its words go in together, or neither does.
    fw::Savepoint both(db);
    try {
        db.execute(sql, params);
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcDb) << "program not stored:" << error.what();
        return false; // the caller learns that the program was not stored
    }
    // Stands outside the try block, so an error here reaches the caller as an exception and not as
    // false. The flag is false for adding words and true in DeleteProgram.
    CDictionary().ParseAndAddWords(program, false);
    // Reached only after both writes went through; the early return and an exception leave the
    // savepoint unreleased.
    both.release();
    return true;
}

// The answer is a text, so a caller must compare it with "True" and not test it for being empty.
QString CPrefs::IsProgramAvailable(const QString& program, double projectKey) {
    const bool found = !mdlMain::ActiveConnection()
                            .select(QStringLiteral("SELECT sProgram FROM T_SysPrograms WHERE "
                                                   "sProgram = ? AND dProjectKey = ?"),
                                    {CastToDB(program), projectKey})
                            .eof();
    return found ? QStringLiteral("True") : QStringLiteral("False");
}

// The name is both search key and new value, so this cannot rename a program; it changes the
// price, the ignore flag and the stamp.
void CPrefs::EditProgram(const QString& program, double price, bool ignore, double projectKey) {
    const ProcessingStamp stamp = ProcessingStamp::now();
    const QString stored = CastToDB(program);
    mdlMain::ActiveConnection().execute(
        QStringLiteral("UPDATE T_SysPrograms SET sProcessingDate = ?, sProcessingTime = ?, "
                       "sProgram = ?, dPrice = ?, bIgnoreProgram = ?, dProjectKey = ? WHERE "
                       "sProgram = ? AND dProjectKey = ?"),
        {stamp.date, stamp.time, stored, price, ignore ? 1 : 0, projectKey, stored, projectKey});
}

void CPrefs::DeleteProgram(const QString& program, double projectKey) {
    mdlMain::ActiveConnection().execute(
        QStringLiteral("DELETE FROM T_SysPrograms WHERE sProgram = ? AND dProjectKey = ?"),
        {CastToDB(program), projectKey});
    // Takes the plain name, as AddProgram does, so that the same text is parsed both times.
    CDictionary().ParseAndAddWords(program, true);
}

void CPrefs::GetAvailiblePrograms(double projectKey) {
    mdlMain::ActiveConnection().forEachRow(
        QStringLiteral("SELECT sProgram, dPrice, bIgnoreProgram FROM T_SysPrograms WHERE "
                       "dProjectKey = ?"),
        {projectKey}, [this](const fw::Row& row) {
            // Row columns count from 1 in the order of the SELECT. The three lists grow together,
            // so one index stands for one program.
            sProgramName << CastFromDB(row.text(1));
            dPrice << row.number(2);
            bIgnoreProgram << row.boolean(3);
        });
}

double CPrefs::GetPriceFromAProgram(const QString& program, double projectKey) {
    return mdlMain::ActiveConnection()
        .scalar(QStringLiteral("SELECT dPrice FROM T_SysPrograms WHERE sProgram = ? AND "
                               "dProjectKey = ?"),
                {CastToDB(program), projectKey})
        .toDouble();
}
