#include "db/DatabaseLineage.h"

#include "db/ChangedData.h"
#include "db/DatabaseFiles.h"
#include "db/DatabaseStanding.h"
#include "db/Log.h"
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/DatabaseLook.h"
#include "fw/RecordSet.h"

#include <QUuid>
#include <functional>

namespace {

const QString kStateTable = QStringLiteral("T_SysDatabaseLineage");
const QString kLinesTable = QStringLiteral("T_SysDatabaseLines");
// Not in the tables of earlier versions: their start adds it.
const QString kDataColumn = QStringLiteral("iDataCommit");

const QString kIdentityWord = QStringLiteral("Datenbank");
const QString kStateWord = QStringLiteral("Stand");
const QString kLineWord = QStringLiteral("Linie");
// A line of its own: earlier versions skip it, and read the state line as they wrote it.
const QString kDataWord = QStringLiteral("Daten");

using Select = std::function<fw::RecordSet(const QString&)>;

QString stamp(const QDateTime& moment) {
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime moment(const QString& text) {
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

QString newMark() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool hasTable(const Select& select) {
    return select(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                 "name = '%1'")
                      .arg(kStateTable))
               .idxField(1)
               .toInt() > 0;
}

bool hasDataColumn(const Select& select) {
    for (fw::RecordSet rs = select(QStringLiteral("PRAGMA table_info(%1)").arg(kStateTable));
         !rs.eof(); rs.moveNext())
        if (rs.text(QStringLiteral("name")).compare(kDataColumn, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

DatabaseLineage read(const Select& select) {
    DatabaseLineage lineage;
    if (!hasTable(select))
        return lineage;
    const bool knowsData = hasDataColumn(select);
    fw::RecordSet state =
        select(QStringLiteral("SELECT sIdentity, iCommits, sLastCommit%1 FROM %2")
                   .arg(knowsData ? QStringLiteral(", ") + kDataColumn : QString(), kStateTable));
    if (state.eof())
        return lineage;
    lineage.identity = state.text(QStringLiteral("sIdentity"));
    lineage.commits = state.integer(QStringLiteral("iCommits"));
    lineage.dataCommit = knowsData ? state.integer(kDataColumn) : lineage.commits;
    lineage.lastCommit = moment(state.text(QStringLiteral("sLastCommit")));
    for (fw::RecordSet rs = select(QStringLiteral("SELECT iFirstCommit, sMark, sFolder FROM %1 "
                                                  "ORDER BY iFirstCommit, rowid")
                                       .arg(kLinesTable));
         !rs.eof(); rs.moveNext())
        lineage.lines.append({rs.integer(QStringLiteral("iFirstCommit")),
                              rs.text(QStringLiteral("sMark")),
                              rs.text(QStringLiteral("sFolder"))});
    return lineage;
}

// A new line where the database goes on in another folder than its last line's, or from another
// state than the one the last good start left: a copy of it elsewhere may go on in the old line.
bool needsNewLine(const DatabaseLineage& now, const QString& folder, const DatabaseLineage& left) {
    if (now.lines.isEmpty() || !DatabaseFiles::sameFolder(now.lines.last().folder, folder))
        return true;
    return left.identity == now.identity &&
           (left.commits != now.commits || left.lineAt(now.commits) != now.lineAt(now.commits));
}

// What the open connection holds, as it stands; unknown where it holds none or cannot be read
// (logged).
DatabaseLineage inConnection(fw::Database& db) {
    try {
        return read([&db](const QString& sql) { return db.select(sql); });
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcDb) << "the lineage of the database in use could not be read:" << error.what();
        return {};
    }
}

// A database of an earlier version kept no number of the last commit that changed the user's
// data: from now on it is kept, and any commit before may have changed them.
void addDataColumn(fw::Database& db) {
    if (hasDataColumn([&db](const QString& sql) { return db.select(sql); }))
        return;
    db.execute(
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 Integer").arg(kStateTable, kDataColumn));
    db.execute(QStringLiteral("UPDATE %1 SET %2 = iCommits").arg(kStateTable, kDataColumn));
}

// Counts the commit, and notes it as one that changed the user's data where it does: a change of
// many rows (an import, a restore) always does.
void countCommit(fw::Database& db) {
    db.execute(
        QStringLiteral("UPDATE %1 SET iCommits = iCommits + 1, sLastCommit = ?").arg(kStateTable),
        {stamp(fw::Clock::now())});
    if (!db.inBulkChange() && !ChangedData::touchUserData(db.changesSinceCommit()))
        return;
    try {
        db.execute(QStringLiteral("UPDATE %1 SET %2 = iCommits").arg(kStateTable, kDataColumn));
    } catch (const fw::DatabaseError& error) {
        // A file of an earlier version before its start added the column: the start takes every
        // commit before as one that may have changed the user's data.
        qCInfo(lcDb) << "the commit is not kept as one that changed data:" << error.what();
    }
}

} // namespace

QString DatabaseLineage::lineAt(qint64 commit) const {
    QString mark;
    for (const Line& line : lines) {
        if (line.firstCommit > commit)
            break;
        mark = line.mark;
    }
    return mark;
}

DatabaseLineage DatabaseLineage::carried() const {
    DatabaseLineage last = *this;
    // A line begun at a start stands at its first commit until a commit carries it.
    if (!last.lines.isEmpty() && last.lines.last().firstCommit == last.commits) {
        last.lines.removeLast();
        --last.commits;
    }
    // Changes of the user's data not yet committed: the last commit may have made them.
    last.dataCommit = qMin(last.dataCommit, last.commits);
    return last;
}

DatabaseLineage DatabaseLineage::of(fw::Database& db) {
    DatabaseLineage lineage = inConnection(db);
    // Changes of the user's data not yet committed belong to the next commit.
    if (lineage.known() &&
        (db.inBulkChange() || ChangedData::touchUserData(db.changesSinceCommit())))
        lineage.dataCommit = lineage.commits + 1;
    return lineage;
}

std::optional<DatabaseLineage> DatabaseLineage::inFile(const QString& file) {
    const fw::DatabaseLook look(file, fw::Database::defaultKey());
    if (!look.reads())
        return std::nullopt;
    try {
        return readFrom(look);
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcDb) << "the lineage of" << file << "could not be read:" << error.what();
        return DatabaseLineage();
    }
}

DatabaseLineage DatabaseLineage::readFrom(const fw::DatabaseLook& look) {
    return read([&look](const QString& sql) { return look.select(sql); });
}

void DatabaseLineage::create(fw::Database& db) {
    db.execute(QStringLiteral("CREATE TABLE %1 (sIdentity VarChar, iCommits Integer, "
                              "sLastCommit VarChar, %2 Integer)")
                   .arg(kStateTable, kDataColumn));
    db.execute(QStringLiteral("CREATE TABLE %1 (iFirstCommit Integer, sMark VarChar, "
                              "sFolder VarChar)")
                   .arg(kLinesTable));
    db.execute(QStringLiteral("INSERT INTO %1 VALUES (?, 0, ?, 0)").arg(kStateTable),
               {newMark(), stamp(fw::Clock::now())});
}

void DatabaseLineage::open(fw::Database& db, const QString& folder, const DatabaseLineage& left) {
    try {
        if (!db.tableExists(kStateTable))
            create(db);
        addDataColumn(db);
        const DatabaseLineage now = inConnection(db);
        if (!now.known() || !needsNewLine(now, folder, left))
            return;
        const qint64 first = now.commits + 1;
        db.execute(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(kLinesTable),
                   {first, newMark(), folder});
        db.execute(QStringLiteral("UPDATE %1 SET iCommits = ?, sLastCommit = ?").arg(kStateTable),
                   {first, stamp(fw::Clock::now())});
    } catch (const fw::DatabaseError& error) {
        // A file that cannot take them is refused before, as unwritable.
        qCWarning(lcDb) << "the lineage of the database was not kept:" << error.what();
    }
}

void DatabaseLineage::noteCommit(fw::Database& db) {
    if (&db != mdlMain::gActiveProjectsDB.get() || !db.changedSinceCommit())
        return;
    try {
        // A new file before its tables, or a file of an earlier version before its start made
        // them (after the changes a former run kept for it), has nothing to count in.
        if (db.tableExists(kStateTable))
            countCommit(db);
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcDb) << "the commit was not counted:" << error.what();
    }
}

QByteArray DatabaseLineage::stateOf(const fw::CommitState::Select& select) {
    try {
        return read(select).toText().join(QLatin1Char('\n')).toUtf8();
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcDb) << "the lineage of the last commit could not be read:" << error.what();
        return {};
    }
}

fw::CommitState::Match DatabaseLineage::judgeState(const QByteArray& kept, const QByteArray& now) {
    const auto lineage = [](const QByteArray& state) {
        return fromText(QString::fromUtf8(state).split(QLatin1Char('\n')));
    };
    const DatabaseLineage keptFor = lineage(kept);
    if (!keptFor.known())
        return fw::CommitState::Match::Other;
    switch (DatabaseStanding::judge(lineage(now), keptFor)) {
    case DatabaseStanding::Kind::Same:
        return fw::CommitState::Match::Same;
    case DatabaseStanding::Kind::Newer:
        return fw::CommitState::Match::ChangedSince;
    default:
        return fw::CommitState::Match::Other;
    }
}

void DatabaseLineage::noteDataOutside(fw::Database& db) {
    try {
        if (!db.tableExists(kStateTable))
            return;
        // The commit that follows counts itself one further.
        db.execute(QStringLiteral("UPDATE %1 SET %2 = iCommits + 1").arg(kStateTable, kDataColumn));
        db.commit();
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcDb) << "the change of data outside the database was not kept:" << error.what();
    }
}

QStringList DatabaseLineage::toText() const {
    if (!known())
        return {};
    QStringList text{kIdentityWord + QLatin1Char(' ') + identity,
                     QStringLiteral("%1 %2 %3").arg(kStateWord).arg(commits).arg(stamp(lastCommit)),
                     QStringLiteral("%1 %2").arg(kDataWord).arg(dataCommit)};
    for (const Line& line : lines)
        text << QStringLiteral("%1 %2 %3").arg(kLineWord).arg(line.firstCommit).arg(line.mark);
    return text;
}

DatabaseLineage DatabaseLineage::fromText(const QStringList& text) {
    DatabaseLineage lineage;
    std::optional<qint64> dataCommit;
    for (const QString& row : text) {
        const QStringList words = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() == 2 && words[0] == kIdentityWord) {
            lineage.identity = words[1];
        } else if (words.size() == 3 && words[0] == kStateWord) {
            lineage.commits = words[1].toLongLong();
            lineage.lastCommit = moment(words[2]);
        } else if (words.size() == 2 && words[0] == kDataWord) {
            dataCommit = words[1].toLongLong();
        } else if (words.size() == 3 && words[0] == kLineWord) {
            lineage.lines.append({words[1].toLongLong(), words[2], QString()});
        }
    }
    // Kept by an earlier version: any of its commits may have changed the user's data.
    lineage.dataCommit = dataCommit.value_or(lineage.commits);
    return lineage;
}
