#include "log/LogKeptTable.h"

#include "common/mdlMain_readamount.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "fw/Savepoint.h"
#include "log/LogHeaderIndexes.h"
#include "log/LogQuery.h"

#include <QMap>

#include <limits>

namespace {

// A booking's kind as the view's conditions see it: the stored flag, whether it is money
// ("-" as end time) and the sign of its amount, each kept with its own value so that the
// conditions on sEndTime, dAmount and bAction give on a row of sums what they give on its
// bookings. row: "NEW.", "OLD." or empty for the table itself.
QString endClass(const QString& row) {
    return QStringLiteral("(CASE WHEN %1sEndTime IS NULL THEN NULL WHEN %1sEndTime = '-' THEN '-' "
                          "ELSE '' END)")
        .arg(row);
}

QString amountClass(const QString& row) {
    return QStringLiteral(
               "(CASE WHEN %1dAmount IS NULL THEN NULL WHEN %1dAmount < 0 THEN -1 ELSE 0 END)")
        .arg(row);
}

// Amounts beyond the largest amount a booking takes, left by earlier versions, are summed apart
// as doubles, counted, so that the cents of the others stay whole and exact: a sum that held such
// an amount comes back to the cent once it is gone.
QString beyondLimit(const QString& row) {
    static const QString limit = QString::number(mdlMain::kLargestAmount, 'f', 2);
    return QStringLiteral("abs(IFNULL(%1dAmount, 0)) > %2").arg(row, limit);
}

QString keptCents(const QString& row) {
    return QStringLiteral("(CASE WHEN %1 THEN 0 ELSE %2 END)")
        .arg(beyondLimit(row), LogQuery::centsOfAmount(row));
}

QString beyondRows(const QString& row) {
    return QLatin1Char('(') + beyondLimit(row) + QLatin1Char(')');
}

QString beyondCents(const QString& row) {
    return QStringLiteral("(CASE WHEN %1 THEN %2dAmount * 100 ELSE 0 END)")
        .arg(beyondLimit(row), row);
}

// The doubles start again from 0 where the last such amount goes, so nothing of them remains.
QString beyondCentsAfter(const QString& rowsAfter, const QString& centsAfter) {
    return QStringLiteral("dBeyondCents = CASE WHEN %1 = 0 THEN 0 ELSE %2 END")
        .arg(rowsAfter, centsAfter);
}

QString aggregate(const KeptExtreme& extreme, const QString& row) {
    return (extreme.greatest ? QLatin1String("MAX(") : QLatin1String("MIN(")) + extreme.of(row) +
           QLatin1Char(')');
}

// value beyond the extreme, as the aggregate would take it over the extreme: NULLs count for
// nothing.
QString beyond(const KeptExtreme& extreme, const QString& value) {
    return QStringLiteral("%1 %2 %3")
        .arg(value, QLatin1String(extreme.greatest ? ">" : "<"), extreme.column);
}

// The extreme with value added; a row that had no bookings takes value as it is.
QString withValue(const KeptExtreme& extreme, const QString& value, bool mayBeEmpty) {
    return QStringLiteral("%1 = CASE WHEN %2%1 IS NULL OR %3 THEN %4 ELSE %1 END")
        .arg(extreme.column, QLatin1String(mayBeEmpty ? "iRows = 0 OR " : ""),
             beyond(extreme, value), value);
}

} // namespace

LogKeptTable::LogKeptTable(const QString& table, const QString& grouping, const QString& index,
                           const QStringList& triggers, const QList<KeptExtreme>& extremes)
    : m_table(table), m_grouping(grouping), m_index(index), m_triggers(triggers),
      m_extremes(extremes), m_statements(statements()) {}

QString LogKeptTable::indexName() const {
    return m_index.section(QLatin1Char(' '), 0, 0);
}

QStringList LogKeptTable::objects() const {
    return QStringList{m_table, indexName(), indexName() + QLatin1String("Stale")} + m_triggers;
}

QString LogKeptTable::classKey(const QString& row) const {
    return QStringLiteral("quote(%1dProjectKey) || '|' || quote(%1%4) || '|' || "
                          "quote(%1bAction) || '|' || quote(%2) || '|' || quote(%3)")
        .arg(row, endClass(row), amountClass(row), m_grouping);
}

// The columns of a row of sums that name it, as the booking row gives them: key, project,
// grouping, kind.
QString LogKeptTable::classColumns(const QString& row) const {
    return QStringLiteral("%2, %1dProjectKey, %1%5, %1bAction, %3, %4")
        .arg(row, classKey(row), endClass(row), amountClass(row), m_grouping);
}

// Adds a booking row to its row of sums, making that first where needed; the database has no
// upsert yet. The extremes take the booking's values where they go beyond; a row that had no
// bookings takes them as they are and is no longer stale.
QString LogKeptTable::addRow(const QString& row) const {
    QString set =
        QStringLiteral("iRows = iRows + 1, iSeconds = iSeconds + %1, "
                       "iCents = iCents + %2, iBeyondRows = iBeyondRows + %3, "
                       "dBeyondCents = dBeyondCents + %4, bStale = CASE WHEN iRows = 0 "
                       "THEN 0 ELSE bStale END")
            .arg(LogQuery::secondsOfTime(row), keptCents(row), beyondRows(row), beyondCents(row));
    QString empty;
    for (const KeptExtreme& extreme : m_extremes) {
        set += QLatin1String(", ") + withValue(extreme, extreme.of(row), true);
        empty += QLatin1String(", NULL");
    }
    return QStringLiteral("INSERT OR IGNORE INTO %1 VALUES (%2, 0, 0, 0, 0, 0%3, 0); UPDATE %1 "
                          "SET %4 WHERE sClass = %5;")
        .arg(m_table, classColumns(row), empty, set, classKey(row));
}

// Takes a booking row away from its row of sums: every booking's row exists, since the fill and
// every insert make it. A booking that held an extreme leaves the row stale.
QString LogKeptTable::removeRow(const QString& row) const {
    QStringList held;
    for (const KeptExtreme& extreme : m_extremes)
        held << QStringLiteral("%1 IS %2").arg(extreme.column, extreme.of(row));
    const QString rowsAfter = QLatin1String("iBeyondRows - ") + beyondRows(row);
    return QStringLiteral("UPDATE %1 SET iRows = iRows - 1, iSeconds = iSeconds - %2, "
                          "iCents = iCents - %3, iBeyondRows = %4, %5, bStale = CASE WHEN "
                          "bStale = 1 OR %6 THEN 1 ELSE 0 END WHERE sClass = %7;")
        .arg(m_table, LogQuery::secondsOfTime(row), keptCents(row), rowsAfter,
             beyondCentsAfter(rowsAfter, QLatin1String("dBeyondCents - ") + beyondCents(row)),
             held.join(QLatin1String(" OR ")), classKey(row));
}

// A booking that stays in its row moves its seconds and cents within it; an extreme it held and
// gives up leaves the row stale.
QString LogKeptTable::changeWithinRow() const {
    const QString oldRow = QStringLiteral("OLD.");
    const QString newRow = QStringLiteral("NEW.");
    const QString rowsAfter =
        QStringLiteral("iBeyondRows - %1 + %2").arg(beyondRows(oldRow), beyondRows(newRow));
    QString set =
        QStringLiteral("iSeconds = iSeconds - %1 + %2, iCents = iCents - %3 + %4, "
                       "iBeyondRows = %5, %6")
            .arg(LogQuery::secondsOfTime(oldRow), LogQuery::secondsOfTime(newRow),
                 keptCents(oldRow), keptCents(newRow), rowsAfter,
                 beyondCentsAfter(rowsAfter, QStringLiteral("dBeyondCents - %1 + %2")
                                                 .arg(beyondCents(oldRow), beyondCents(newRow))));
    QStringList givenUp;
    for (const KeptExtreme& extreme : m_extremes) {
        set += QLatin1String(", ") + withValue(extreme, extreme.of(newRow), false);
        givenUp << QStringLiteral("(%1 IS %2 AND (%3 %4= %1) IS NOT 1)")
                       .arg(extreme.column, extreme.of(oldRow), extreme.of(newRow),
                            QLatin1String(extreme.greatest ? ">" : "<"));
    }
    return QStringLiteral("UPDATE %1 SET %2, bStale = CASE WHEN bStale = 1 OR %3 THEN 1 ELSE 0 "
                          "END WHERE sClass = %4;")
        .arg(m_table, set, givenUp.join(QLatin1String(" OR ")), classKey(newRow));
}

// The booking columns that name a row of sums or go into it.
QString LogKeptTable::watchedColumns() const {
    QStringList columns{
        QStringLiteral("TKey"),    QStringLiteral("dProjectKey"), m_grouping,
        QStringLiteral("bAction"), QStringLiteral("sEndTime"),    QStringLiteral("sTime"),
        QStringLiteral("dAmount"), QStringLiteral("daStartDate")};
    for (const KeptExtreme& extreme : m_extremes) {
        if (!extreme.alsoReads.isEmpty())
            columns << extreme.alsoReads;
    }
    columns.removeDuplicates();
    return columns.join(QLatin1String(", "));
}

// The kind's columns and the extremes carry no type, so each keeps its value exactly as the
// booking has it.
QString LogKeptTable::tableStatement(const QString& name) const {
    QString extremes;
    for (const KeptExtreme& extreme : m_extremes)
        extremes += QLatin1String(", ") + extreme.column;
    return QStringLiteral("CREATE TABLE %1 (sClass TEXT PRIMARY KEY, dProjectKey, %2, bAction, "
                          "sEndTime, dAmount, iRows INTEGER, iSeconds INTEGER, iCents "
                          "INTEGER, iBeyondRows INTEGER, dBeyondCents REAL%3, bStale INTEGER)")
        .arg(name, m_grouping, extremes);
}

// The statements that make the table's objects, in the order of objects(); sqlite_master keeps
// each as it was given.
QStringList LogKeptTable::statements() const {
    const QString newRow = QStringLiteral("NEW.");
    const QString oldRow = QStringLiteral("OLD.");
    const QString same = classKey(oldRow) + QLatin1String(" = ") + classKey(newRow);
    return {
        tableStatement(m_table),
        QStringLiteral("CREATE INDEX %1 ON %2 %3")
            .arg(indexName(), m_table, m_index.section(QLatin1Char(' '), 1)),
        // The stale rows of a project, which a reader sets right, found without reading the others.
        QStringLiteral("CREATE INDEX %1Stale ON %2 (dProjectKey) WHERE bStale = 1")
            .arg(indexName(), m_table),
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON T_SysActionLog BEGIN %2 END")
            .arg(m_triggers[0], addRow(newRow)),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON T_SysActionLog BEGIN %2 END")
            .arg(m_triggers[1], removeRow(oldRow)),
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON T_SysActionLog WHEN %3 BEGIN "
                       "%4 END")
            .arg(m_triggers[2], watchedColumns(), same, changeWithinRow()),
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON T_SysActionLog WHEN NOT (%3) "
                       "BEGIN %4 %5 END")
            .arg(m_triggers[3], watchedColumns(), same, removeRow(oldRow), addRow(newRow))};
}

bool LogKeptTable::isComplete(fw::Database& db) const {
    const QStringList names = objects();
    QVariantList params;
    for (const QString& name : names)
        params << name;
    const QString marks = QStringLiteral("?, ").repeated(int(names.size()) - 1) + QLatin1Char('?');
    QMap<QString, QString> stored;
    for (fw::RecordSet rs = db.select(
             QStringLiteral("SELECT name, sql FROM sqlite_master WHERE name IN (%1)").arg(marks),
             params);
         !rs.eof(); rs.moveNext())
        stored.insert(rs.text(QStringLiteral("name")), rs.text(QStringLiteral("sql")));
    for (int i = 0; i < names.size(); ++i) {
        if (stored.value(names[i]) != m_statements[i])
            return false;
    }
    return true;
}

void LogKeptTable::drop(fw::Database& db) const {
    for (const QString& trigger : m_triggers)
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + trigger);
    db.execute(QStringLiteral("DROP TABLE IF EXISTS ") + m_table);
}

void LogKeptTable::create(fw::Database& db, int bookingsPerRun) const {
    fw::Savepoint step(db);
    drop(db);
    db.execute(m_statements[0]);
    fill(db, bookingsPerRun);
    for (int i = 1; i < m_statements.size(); ++i)
        db.execute(m_statements[i]);
    step.release();
}

// Sums the bookings of a run of rowids (the bounds are the parameters) into the table run.
QString LogKeptTable::sumRun(const QString& run) const {
    QString extremes;
    for (const KeptExtreme& extreme : m_extremes)
        extremes += QLatin1String(", ") + aggregate(extreme, {});
    return QStringLiteral("INSERT INTO %1 SELECT %2, COUNT(*), SUM(%3), SUM(%4), SUM(%5), "
                          "TOTAL(%6)%7, 0 FROM T_SysActionLog WHERE rowid BETWEEN ? AND ? GROUP "
                          "BY 1")
        .arg(run, classColumns({}), LogQuery::secondsOfTime(), keptCents({}), beyondRows({}),
             beyondCents({}), extremes);
}

// Adds the sums of the table run to the rows of the same class: the counts add up, the extremes
// take the run's where they go beyond.
QString LogKeptTable::addRun(const QString& run) const {
    const QString ofRun = QStringLiteral("(SELECT %2 FROM %1 WHERE sClass = %3.sClass)");
    QStringList added;
    for (const char* column : {"iRows", "iSeconds", "iCents", "iBeyondRows", "dBeyondCents"})
        added << QStringLiteral("%1 = %1 + ").arg(QLatin1String(column)) +
                     ofRun.arg(run, QLatin1String(column), m_table);
    for (const KeptExtreme& extreme : m_extremes)
        added << withValue(extreme, ofRun.arg(run, extreme.column, m_table), false);
    return QStringLiteral("UPDATE %1 SET %2 WHERE sClass IN (SELECT sClass FROM %3)")
        .arg(m_table, added.join(QLatin1String(", ")), run);
}

// The bookings are summed a run of bookingsPerRun rowids at a time into a temporary table, whose
// rows are then added to those of the earlier runs or become new rows. The sort behind the
// grouping so holds one run of bookings, not all of them (temporary data stays in memory: the
// library would write it to files unencrypted). A run starts at the first rowid after the last
// run, so gaps left by deleted bookings cost no empty runs.
void LogKeptTable::fill(fw::Database& db, int bookingsPerRun) const {
    const QString run = QStringLiteral("temp.") + m_table + QLatin1String("Run");
    db.execute(QStringLiteral("DROP TABLE IF EXISTS ") + run);
    db.execute(tableStatement(run));
    const QString sum = sumRun(run);
    const QString add = addRun(run);
    const QString addNew =
        QStringLiteral("INSERT OR IGNORE INTO %1 SELECT * FROM %2").arg(m_table, run);
    QVariant first = db.scalar(QStringLiteral("SELECT MIN(rowid) FROM T_SysActionLog"));
    while (!first.isNull()) {
        const qint64 from = first.toLongLong();
        const qint64 last = from > std::numeric_limits<qint64>::max() - bookingsPerRun
                                ? std::numeric_limits<qint64>::max()
                                : from + bookingsPerRun - 1;
        db.execute(sum, {from, last});
        db.execute(add);
        db.execute(addNew);
        db.execute(QStringLiteral("DELETE FROM ") + run);
        first = db.scalar(QStringLiteral("SELECT MIN(rowid) FROM T_SysActionLog WHERE rowid > ?"),
                          {last});
    }
    db.execute(QStringLiteral("DROP TABLE ") + run);
}

void LogKeptTable::refresh(fw::Database& db, const SqlPart& where) const {
    const QString bookingRow = QStringLiteral("b.");
    QStringList columns;
    QStringList values;
    for (const KeptExtreme& extreme : m_extremes) {
        columns << extreme.column;
        values << aggregate(extreme, bookingRow);
    }
    // The bookings of a row are found by its project and grouping column in their indexes.
    SqlPart update{
        QStringLiteral("UPDATE %1 SET (%2, bStale) = (SELECT %3, 0 FROM T_SysActionLog b WHERE "
                       "b.dProjectKey = %1.dProjectKey AND %4 AND b.%5 IS %1.%5 AND %6 = "
                       "%1.sClass)")
            .arg(m_table, columns.join(QLatin1String(", ")), values.join(QLatin1String(", ")),
                 LogHeaderIndexes::condition(), m_grouping, classKey(bookingRow)),
        {}};
    update += where;
    update.text += QLatin1String(" AND bStale = 1 AND iRows > 0");
    db.execute(update.text, update.params);
}
