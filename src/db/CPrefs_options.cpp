/*
 * Keeps named options per project in T_SysDynOptions, whose rows have a text, an integer and a
 * double column. SaveOption picks one value and from it decides between deleting, updating and
 * inserting. Loading reads the row with the lowest key when an option has several, both in
 * loadColumn and in LoadOptionNumbers, and RemoveSecondOptionRows keeps that same row. A change to
 * this rule must be made in all three places.
 */
#include "db/CPrefs.h"

#include "db/Log.h"
#include "db/ProcessingStamp.h"
#include "db/SqlNumber.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/Row.h"

namespace {

// Compared with exact case, so "null" would count as a given value. LoadOptionString also returns
// it for a missing option.
const QString kNull = QStringLiteral("Null");

enum class OptionKind { None, Text, Integer, Double };

struct OptionValue {
    OptionKind kind = OptionKind::None;
    // One of three fixed column names, which SaveOption puts into the SQL text; the value itself
    // is bound.
    QString column;
    QVariant value;
};

// The first value that is given, in the order text, integer, double.
OptionValue chooseValue(CPrefs& prefs, const QString& text, const QString& integer,
                        const QString& dbl) {
    // An empty text counts as given: "" together with the integer "5" picks the text column.
    if (text != kNull)
        return {OptionKind::Text, QStringLiteral("sString"), prefs.CastToDB(text)};
    if (integer != kNull)
        return {OptionKind::Integer, QStringLiteral("iInteger"), SqlNumber::fromLiteral(integer)};
    if (dbl != kNull) {
        // A decimal comma becomes a point, so "12,5" is passed on as "12.5". Only the first comma
        // is replaced.
        QString pointed = dbl;
        const qsizetype comma = pointed.indexOf(QLatin1Char(','));
        if (comma >= 0)
            pointed[comma] = QLatin1Char('.');
        return {OptionKind::Double, QStringLiteral("dDouble"), SqlNumber::fromLiteral(pointed)};
    }
    return {};
}

// The value column of the option's first row (lowest key); invalid when the option is missing.
QVariant loadColumn(double projectKey, const QString& option, const QString& column, bool* found) {
    // A column name cannot be bound as a parameter, so it goes in through arg.
    fw::RecordSet rs = mdlMain::ActiveConnection().select(
        QStringLiteral("SELECT %1 FROM T_SysDynOptions WHERE dProjectKey = ? AND sOption = ? "
                       "ORDER BY TKey ASC LIMIT 1")
            .arg(column),
        {projectKey, option});
    *found = !rs.eof();
    // Index 1 is the only column selected. The invalid variant converts to 0, which gives the
    // number loads their result for a missing option.
    return *found ? rs.idxField(1) : QVariant();
}

} // namespace

void CPrefs::SaveOption(double projectKey, const QString& option, const QString& text,
                        const QString& integer, const QString& dbl) {
    fw::Database& db = mdlMain::ActiveConnection();
    const ProcessingStamp stamp = ProcessingStamp::now();
    OptionValue value;
    // The conversion comes before any statement, so a refused number leaves the table untouched.
    try {
        value = chooseValue(*this, text, integer, dbl);
    } catch (const fw::DatabaseError& error) {
        // The engine would refuse the statement: the option keeps its value.
        qCWarning(lcDb) << "option" << option << "not saved:" << error.what();
        return;
    }
    // All three arguments being "Null" removes the option with every row it has.
    if (value.kind == OptionKind::None) {
        db.execute(
            QStringLiteral("DELETE FROM T_SysDynOptions WHERE dProjectKey = ? AND sOption = ?"),
            {projectKey, option});
        return;
    }
    const bool exists = !db.select(QStringLiteral("SELECT TKey FROM T_SysDynOptions WHERE "
                                                  "dProjectKey = ? AND sOption = ?"),
                                   {projectKey, option})
                             .eof();
    if (exists) {
        // Only the chosen column changes; an option saved as text and later as integer keeps its
        // text too. The condition names no key, so second rows get the value as well, and the row
        // that the loads read is among them.
        db.execute(QStringLiteral("UPDATE T_SysDynOptions SET dProjectKey = ?, sProcessingDate = "
                                  "?, sProcessingTime = ?, %1 = ? WHERE dProjectKey = ? AND "
                                  "sOption = ?")
                       .arg(value.column),
                   {projectKey, stamp.date, stamp.time, value.value, projectKey, option});
        return;
    }
    db.execute(QStringLiteral("INSERT INTO T_SysDynOptions (TKey, dProjectKey, sProcessingDate, "
                              "sProcessingTime, sOption, %1) VALUES (?, ?, ?, ?, ?, ?)")
                   .arg(value.column),
               {qint64(GetNewTKey(QStringLiteral("T_SysDynOptions"))), projectKey, stamp.date,
                stamp.time, option, value.value});
}

QString CPrefs::LoadOptionString(double projectKey, const QString& option) {
    bool found = false;
    const QVariant v = loadColumn(projectKey, option, QStringLiteral("sString"), &found);
    return found ? CastFromDB(v.toString()) : kNull;
}

// The value is read as a double and cut toward zero by the cast. A missing option gives 0, the
// same as a stored 0.
int CPrefs::LoadOptionInteger(double projectKey, const QString& option) {
    bool found = false;
    return int(loadColumn(projectKey, option, QStringLiteral("iInteger"), &found).toDouble());
}

double CPrefs::LoadOptionDouble(double projectKey, const QString& option) {
    bool found = false;
    return loadColumn(projectKey, option, QStringLiteral("dDouble"), &found).toDouble();
}

QHash<QString, CPrefs::OptionNumbers> CPrefs::LoadOptionNumbers(double projectKey,
                                                                const QStringList& options) {
    QHash<QString, OptionNumbers> numbers;
    if (options.isEmpty())
        return numbers;
    QStringList marks;
    QVariantList params{projectKey};
    // Two options give the marks "?, ?" and the parameters project key, first name, second name,
    // in the order of the placeholders.
    for (const QString& option : options) {
        marks << QStringLiteral("?");
        params << option;
    }
    // Highest key first, so that each option's first row is the one that stays.
    mdlMain::ActiveConnection().forEachRow(
        QStringLiteral("SELECT sOption, iInteger, dDouble FROM T_SysDynOptions WHERE dProjectKey "
                       "= ? AND sOption IN (%1) ORDER BY TKey DESC")
            .arg(marks.join(QStringLiteral(", "))),
        params, [&numbers](const fw::Row& row) {
            // insert replaces an earlier entry: rows with the keys 7 and 3 arrive in that order,
            // and the values of 3 stay.
            numbers.insert(row.text(1), {int(row.number(2)), row.number(3)});
        });
    return numbers;
}

// With all set, the option name is ignored and the project loses all its options.
void CPrefs::DeleteOption(double projectKey, const QString& option, bool all) {
    if (all) {
        DeleteAllProjectOptions(projectKey);
        return;
    }
    mdlMain::ActiveConnection().execute(
        QStringLiteral("DELETE FROM T_SysDynOptions WHERE dProjectKey = ? AND sOption = ?"),
        {projectKey, option});
}

void CPrefs::DeleteAllProjectOptions(double projectKey) {
    mdlMain::ActiveConnection().execute(
        QStringLiteral("DELETE FROM T_SysDynOptions WHERE dProjectKey = ?"), {projectKey});
}

void CPrefs::RemoveSecondOptionRows() {
    // Of the keys 3 and 7 for one project and option, 3 is the group's minimum and stays, while 7
    // is deleted.
    mdlMain::ActiveConnection().execute(
        QStringLiteral("DELETE FROM T_SysDynOptions WHERE TKey NOT IN (SELECT MIN(TKey) FROM "
                       "T_SysDynOptions GROUP BY dProjectKey, sOption)"));
}
