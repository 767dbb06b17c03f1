#include "backup/CBackup.h"

#include "backup/BackupLine.h"
#include "backup/BackupProblem.h"
#include "backup/BackupReader.h"
#include "backup/BackupSet.h"
#include "backup/Log.h"
#include "db/WatchedTimes.h"
#include "db/mdlMain_rollback.h"
#include "fw/BulkChange.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/QuitRequest.h"
#include "fw/RecordSet.h"
#include "fw/WriteProblems.h"
#include "log/LogSumsTable.h"

#include <QDate>
#include <QRegularExpression>

namespace {

const QString kBookings = QStringLiteral("T_SysActionLog");
const QString kArchivedBookings = QStringLiteral("T_SysActionLogArchive");

// The options of this installation, which a set leaves out: the access password and the backup
// settings. A restore keeps the rows the database holds of them.
const QVariantList kOwnOptions = {QStringLiteral("Password"), QStringLiteral("BackupPath"),
                                  QStringLiteral("AutomaticBackup")};

QString columnsOf(const BackupSet::File& file) {
    QStringList columns;
    for (const BackupSet::Field& field : file.fields)
        columns.append(field.column);
    return columns.join(QStringLiteral(", "));
}

QString insertInto(const BackupSet::File& file) {
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(file.table, columnsOf(file),
             QStringLiteral("?, ").repeated(file.fields.size() - 1) + QLatin1Char('?'));
}

qsizetype columnIndex(const BackupSet::File& file, const char* column) {
    for (qsizetype i = 0; i < file.fields.size(); ++i) {
        if (file.fields[i].column == QLatin1String(column))
            return i;
    }
    return -1;
}

// A start date as stored, day, month and year joined by points, whatever the regional settings.
QDate storedDate(const QVariant& text) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const QRegularExpressionMatch match = form.match(text.toString());
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

// The rows the database holds of the installation's own options, to be put back after the table
// is refilled.
QList<QVariantList> ownOptionRows(fw::Database& db, const BackupSet::File& file) {
    QList<QVariantList> rows;
    fw::RecordSet rs = db.select(QStringLiteral("SELECT %1 FROM %2 WHERE sOption IN (?, ?, ?)")
                                     .arg(columnsOf(file), file.table),
                                 kOwnOptions);
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList row;
        for (int i = 1; i <= file.fields.size(); ++i)
            row.append(rs.idxField(i));
        rows.append(row);
    }
    return rows;
}

// Puts the rows back, each under a new key where a restored row took its own.
void putBack(fw::Database& db, const BackupSet::File& file, QList<QVariantList> rows) {
    for (QVariantList& row : rows) {
        const QString taken =
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TKey = ?").arg(file.table);
        if (db.scalar(taken, {row[0]}).toLongLong() > 0)
            row[0] = db.scalar(QStringLiteral("SELECT MAX(TKey) + 1 FROM %1").arg(file.table));
        db.execute(insertInto(file), row);
    }
}

// The program is asked to end during the restore: it ends as a refused set does, with nothing
// restored.
struct Stopped {};

// The index of the bookings' file in the set.
int bookingsFile() {
    for (int i = 0; i < BackupSet::files().size(); ++i) {
        if (BackupSet::files()[i].table == kBookings)
            return i;
    }
    return -1;
}

} // namespace

bool CBackup::Recover() {
    sProblem.clear();
    bStopped = false;
    eNotWritten.reset();
    try {
        // What the user did before the restore is kept whatever becomes of the restore, which
        // stands or falls as a whole. A restore replaces the database: where what came before
        // cannot be written it waits in memory, and the restore is not begun there.
        fw::BulkChange restore(*oRealDB);
        const QStringList items = itemsOfTheSet();
        // The kept sums would follow each of the deleted and inserted bookings through their
        // triggers; summed once over the restored bookings they come out the same.
        const bool bookings = !items[bookingsFile()].isEmpty();
        if (bookings)
            LogSumsTable::drop(*oRealDB);
        // Every noted time of the watch is replaced too: none is looked up per deleted booking.
        WatchedTimes::DropTriggers(*oRealDB);
        for (int i = 0; i < BackupSet::files().size(); ++i) {
            if (!items[i].isEmpty())
                recoverFile(i, items[i]);
            else if (BackupSet::files()[i].optional)
                oRealDB->execute(QStringLiteral("DELETE FROM ") + BackupSet::files()[i].table);
        }
        WatchedTimes::MakeTriggers(*oRealDB);
        if (bookings)
            LogSumsTable::rebuild(*oRealDB);
        // The last look: summing the kept totals takes seconds on a large set, and a quit asked
        // for meanwhile still finds nothing of the restore.
        if (fw::QuitRequest::raised())
            throw Stopped();
        // The step that could be undone names bookings by their former keys.
        mdlMain::SetRollback(0, QStringLiteral("cle"));
        restore.commit();
        return true;
    } catch (const Stopped&) {
        bStopped = true;
        qCWarning(lcBackup) << "restore stopped, nothing restored: the program ends";
    } catch (const BackupProblem& problem) {
        sProblem = problem.place();
        qCWarning(lcBackup) << "restore refused at" << sProblem << ":" << problem.what();
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcBackup) << "restore failed:" << error.what();
        if (fw::WriteProblems::isRefusedWrite(error.code()))
            eNotWritten = fw::WriteProblems::causeOf(error.code());
    } catch (const std::exception& error) {
        qCWarning(lcBackup) << "restore failed:" << error.what();
    }
    return false;
}

void CBackup::recoverFile(int index, const QString& item) {
    const BackupSet::File& file = BackupSet::files()[index];
    BackupReader reader(oBackupFolder + item, file);
    const QList<QVariantList> ownRows =
        file.optionRows ? ownOptionRows(*oRealDB, file) : QList<QVariantList>();
    oRealDB->execute(QStringLiteral("DELETE FROM ") + file.table);

    const bool bookings = file.table == kBookings;
    const bool dated = bookings || file.table == kArchivedBookings;
    const qsizetype startDate = columnIndex(file, "sStartDate");
    const qsizetype sqlDate = columnIndex(file, "daStartDate");
    const qsizetype option = columnIndex(file, "sOption");
    const QString insert = insertInto(file);
    QString record;
    QVariantList values;
    qint64 number = 0;
    while (reader.next(record)) {
        if (fw::QuitRequest::raised())
            throw Stopped();
        if (!BackupLine::valuesOf(file, record, values))
            throw BackupProblem(item, reader.line(), QStringLiteral("a field is not of its kind"));
        if (dated) {
            const QDate date = storedDate(values[startDate]);
            if (!date.isValid())
                throw BackupProblem(item, reader.line(), QStringLiteral("no start date"));
            values[sqlDate] = date.toString(Qt::ISODate);
            if (bookings) {
                values[0] = ++number;
                values[startDate] = date.toString(QStringLiteral("dd.MM.yyyy"));
            }
        }
        if (file.optionRows && kOwnOptions.contains(values[option]))
            continue;
        try {
            oRealDB->execute(insert, values);
        } catch (const fw::DatabaseError& error) {
            // A database that takes no writes is no fault of the set's.
            if (fw::WriteProblems::isRefusedWrite(error.code()))
                throw;
            throw BackupProblem(item, reader.line(), error.message());
        }
    }
    putBack(*oRealDB, file, ownRows);
}
