#include "archive/CArchive.h"

#include "archive/Log.h"
#include "db/CDictionary.h"
#include "db/KeyRule.h"
#include "db/ProcessingStamp.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "fw/Row.h"
#include "fw/Savepoint.h"

#include <QVariant>

namespace {

// A live table and its archive table, with the columns that a move copies as they are stored.
// Key, stamps and project key are written anew; a booking's ignore flag only styles its row in
// the main list and is not carried.
struct TablePair {
    QString live;
    QString archive;
    QStringList kept;
};

const TablePair kProjects{QStringLiteral("T_SysProjects"),
                          QStringLiteral("T_SysProjectsArchive"),
                          {QStringLiteral("sProject"), QStringLiteral("dBudget"),
                           QStringLiteral("bDefault"), QStringLiteral("bAlertOnBudget"),
                           QStringLiteral("bPriceMaster"), QStringLiteral("bLogAll")}};
const TablePair kBookings{QStringLiteral("T_SysActionLog"),
                          QStringLiteral("T_SysActionLogArchive"),
                          {QStringLiteral("sProgram"), QStringLiteral("sStartDate"),
                           QStringLiteral("sStartTime"), QStringLiteral("sEndTime"),
                           QStringLiteral("sTime"), QStringLiteral("dAmount"),
                           QStringLiteral("bAction"), QStringLiteral("daStartDate")}};
const TablePair kPrograms{
    QStringLiteral("T_SysPrograms"),
    QStringLiteral("T_SysProgramsArchive"),
    {QStringLiteral("sProgram"), QStringLiteral("dPrice"), QStringLiteral("bIgnoreProgram")}};
const TablePair kOptions{QStringLiteral("T_SysDynOptions"),
                         QStringLiteral("T_SysDynOptionsArchive"),
                         {QStringLiteral("sOption"), QStringLiteral("sString"),
                          QStringLiteral("iInteger"), QStringLiteral("dDouble")}};
const TablePair kMembers{QStringLiteral("T_SysProjectGroups"),
                         QStringLiteral("T_SysProjectGroupsArchive"),
                         {QStringLiteral("sProjectGroup"), QStringLiteral("sProjectName")}};

enum class Direction { IntoArchive, OutOfArchive };

struct Move {
    Direction direction;
    ProcessingStamp stamp;

    const QString& from(const TablePair& pair) const {
        return direction == Direction::IntoArchive ? pair.live : pair.archive;
    }
    const QString& to(const TablePair& pair) const {
        return direction == Direction::IntoArchive ? pair.archive : pair.live;
    }
};

struct Copied {
    qint64 firstKey = 0;
    int rows = 0;
};

// Copies the rows of the pair's source table that meet the condition (one "?", bound to value)
// into its target: stamped anew, keyed on from the target's next key in the order of their
// source keys, and hung on projectKey where that is given.
Copied copyRows(fw::Database& db, const Move& move, const TablePair& pair, const QString& condition,
                const QVariant& value, const QVariant& projectKey = {}) {
    // The rank of each source key gives its row's new key: consecutive, in one statement.
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS kvht_ArchiveOrder "
                              "(iRank INTEGER PRIMARY KEY, dKey)"));
    db.execute(QStringLiteral("DELETE FROM temp.kvht_ArchiveOrder"));
    db.execute(QStringLiteral("INSERT INTO temp.kvht_ArchiveOrder (dKey) SELECT TKey FROM %1 "
                              "WHERE %2 ORDER BY TKey")
                   .arg(move.from(pair), condition),
               {value});
    Copied copied;
    copied.firstKey = qint64(KeyRule::nextKey(db, move.to(pair)));
    QStringList columns{QStringLiteral("TKey"), QStringLiteral("sProcessingDate"),
                        QStringLiteral("sProcessingTime")};
    QStringList values{QStringLiteral("? - 1 + o.iRank"), QStringLiteral("?"), QStringLiteral("?")};
    QVariantList params{copied.firstKey, move.stamp.date, move.stamp.time};
    if (projectKey.isValid()) {
        columns << QStringLiteral("dProjectKey");
        values << QStringLiteral("?");
        params << projectKey;
    }
    for (const QString& column : pair.kept) {
        columns << column;
        values << QStringLiteral("s.") + column;
    }
    db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM temp.kvht_ArchiveOrder o "
                              "JOIN %4 s ON s.TKey = o.dKey ORDER BY o.iRank")
                   .arg(move.to(pair), columns.join(QStringLiteral(", ")),
                        values.join(QStringLiteral(", ")), move.from(pair)),
               params);
    copied.rows = db.changes();
    return copied;
}

void deleteRows(fw::Database& db, const QString& table, const QString& condition,
                const QVariant& value) {
    db.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, condition), {value});
}

// The texts of the project's bookings and program names, whose words the dictionary counts.
QStringList textsOfProject(fw::Database& db, const Move& move, const QVariant& projectKey) {
    QStringList texts;
    for (const TablePair* pair : {&kBookings, &kPrograms}) {
        db.forEachRow(QStringLiteral("SELECT sProgram FROM %1 WHERE dProjectKey = ? ORDER BY TKey")
                          .arg(move.from(*pair)),
                      {projectKey},
                      [&texts](const fw::Row& row) { texts << CArchive::CastFromDB(row.text(1)); });
    }
    return texts;
}

struct MovedProject {
    qint64 newKey = 0;
    // The texts whose words move with the project.
    QStringList texts;
};

// Copies the project row with its bookings, program prices and options, then deletes the
// originals.
MovedProject moveProject(fw::Database& db, const Move& move, const QVariant& key) {
    const QString ofProject = QStringLiteral("dProjectKey = ?");
    MovedProject moved;
    moved.newKey = copyRows(db, move, kProjects, QStringLiteral("TKey = ?"), key).firstKey;
    for (const TablePair* pair : {&kBookings, &kPrograms, &kOptions})
        copyRows(db, move, *pair, ofProject, key, moved.newKey);
    moved.texts = textsOfProject(db, move, key);
    for (const TablePair* pair : {&kPrograms, &kOptions, &kBookings})
        deleteRows(db, move.from(*pair), ofProject, key);
    deleteRows(db, move.from(kProjects), QStringLiteral("TKey = ?"), key);
    return moved;
}

// A restored project is the default project only if it was so when it was archived and no live
// project has become the default since: the live default stays.
void keepOneDefault(fw::Database& db, qint64 restoredKey) {
    db.execute(QStringLiteral("UPDATE T_SysProjects SET bDefault = 0 WHERE TKey = ? AND EXISTS "
                              "(SELECT 1 FROM T_SysProjects WHERE bDefault <> 0 AND TKey <> ?)"),
               {restoredKey, restoredKey});
}

// The words of the moved texts leave the dictionary with them, and count again when they return.
void countWords(const Move& move, const QStringList& texts) {
    if (move.direction == Direction::IntoArchive)
        CDictionary().RemoveWordsOfTexts(texts);
    else
        CDictionary().AddWordsOfTexts(texts);
}

// Moves the set's membership rows, its placeholder member included; false when it has none.
bool moveSet(fw::Database& db, const Move& move, const QString& projectSet) {
    const QString stored = CArchive::CastToDB(projectSet);
    const QString ofSet = QStringLiteral("sProjectGroup = ?");
    if (copyRows(db, move, kMembers, ofSet, stored).rows == 0)
        return false;
    deleteRows(db, move.from(kMembers), ofSet, stored);
    countWords(move, {projectSet});
    return true;
}

// Whether the project may leave: a member of a live set stays.
bool mayMove(fw::Database& db, const Move& move, const QString& project) {
    return move.direction == Direction::OutOfArchive ||
           !db.scalar(QStringLiteral("SELECT 1 FROM T_SysProjectGroups WHERE sProjectName = ?"),
                      {CArchive::CastToDB(project)})
                .isValid();
}

// A move ends the chain of undo steps, as a new start does: the step names bookings by the keys
// and projects they had before, and replayed afterwards it would bring back a booking that the
// archive now holds (counted twice once the project returns) or take one out of a restored
// project.
void endUndoChain() {
    mdlMain::SetRollback(0, QStringLiteral("cle"));
}

bool moveEntry(Direction direction, const QString& project, const QString& projectSet) {
    fw::Database& db = mdlMain::ActiveConnection();
    // Everything of one move, or nothing: a refused statement undoes the steps before it.
    fw::Savepoint step(db);
    const Move move{direction, ProcessingStamp::now()};
    if (project.isEmpty()) {
        const bool moved = moveSet(db, move, projectSet);
        if (moved)
            endUndoChain();
        step.release();
        return moved;
    }
    if (!mayMove(db, move, project))
        return false;
    const QVariant key =
        db.scalar(QStringLiteral("SELECT TKey FROM %1 WHERE sProject = ? ORDER BY TKey")
                      .arg(move.from(kProjects)),
                  {CArchive::CastToDB(project)});
    if (!key.isValid()) {
        qCInfo(lcArchive) << "no project of that name to move:" << project;
        return false;
    }
    MovedProject moved = moveProject(db, move, key);
    if (direction == Direction::OutOfArchive)
        keepOneDefault(db, moved.newKey);
    moved.texts << project;
    countWords(move, moved.texts);
    endUndoChain();
    step.release();
    return true;
}

} // namespace

bool CArchive::AddToArchive(const QString& project, const QString& projectSet) {
    return moveEntry(Direction::IntoArchive, project, projectSet);
}

bool CArchive::AddFromArchive(const QString& project, const QString& projectSet) {
    return moveEntry(Direction::OutOfArchive, project, projectSet);
}
