#include "db/DatabaseLineage.h"

#include <gtest/gtest.h>

namespace fw {
// How a failure names a match.
static void PrintTo(CommitState::Match match, std::ostream* out) {
    static const char* const names[] = {"Same", "ChangedSince", "Other"};
    *out << names[int(match)];
}
} // namespace fw

namespace {

using Match = fw::CommitState::Match;

DatabaseLineage lineage(const QString& identity, qint64 commits,
                        const QList<DatabaseLineage::Line>& lines) {
    DatabaseLineage made;
    made.identity = identity;
    made.commits = commits;
    made.dataCommit = commits;
    made.lastCommit = QDateTime(QDate(2026, 3, 9), QTime(10, 0), Qt::UTC);
    made.lines = lines;
    return made;
}

QByteArray state(const DatabaseLineage& of) {
    return of.toText().join('\n').toUtf8();
}

// Changes kept for commit 5 of a database go only into that very state; a database that went
// on from it on its line was changed since; anything else is another state, which never takes
// them: an older one, a copy that went on apart (at the same count too), another database, one
// that keeps no lineage.
TEST(KeptState, IsJudgedByIdentityCountAndLine) {
    const QByteArray kept = state(lineage("A", 5, {{1, "L1", {}}}));
    const struct {
        const char* what;
        QByteArray now;
        Match match;
    } cases[] = {
        {"the same state", state(lineage("A", 5, {{1, "L1", {}}})), Match::Same},
        {"commits since", state(lineage("A", 7, {{1, "L1", {}}})), Match::ChangedSince},
        {"commits since on a line begun after it",
         state(lineage("A", 9, {{1, "L1", {}}, {6, "L2", {}}})), Match::ChangedSince},
        {"an older state", state(lineage("A", 4, {{1, "L1", {}}})), Match::Other},
        {"apart at the same count", state(lineage("A", 5, {{1, "L1", {}}, {4, "L2", {}}})),
         Match::Other},
        {"apart and further", state(lineage("A", 8, {{1, "L1", {}}, {3, "L2", {}}})), Match::Other},
        {"another database", state(lineage("B", 5, {{1, "L1", {}}})), Match::Other},
        {"no lineage", QByteArray(), Match::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DatabaseLineage::judgeState(kept, c.now), c.match);
    }
    EXPECT_EQ(DatabaseLineage::judgeState(QByteArray(), kept), Match::Other) << "kept for no state";
}

} // namespace
