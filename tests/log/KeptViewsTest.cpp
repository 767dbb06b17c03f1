#include "log/LogFixture.h"

#include "db/CProjects.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "log/ActionLog.h"
#include "log/LogGroups.h"
#include "log/LogKeptTable.h"
#include "log/LogQuery.h"
#include "log/LogRowWriter.h"
#include "log/LogSumsTable.h"
#include "log/mdlMain_fills.h"

#include <gtest/gtest.h>

namespace {

// Two projects with many bookings that agree in text, end time, kind, duration or amount; costs,
// revenues and activities; a booking without end time. Views read pages in a heading's order and
// groups by day, week, month and year; both must give what the plain reading of every booking
// gives.
class KeptViews : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        alpha = addProject("Alpha");
        beta = addProject("Beta");
        addMember("Gruppe", "Alpha");
        addMember("Gruppe", "Beta");
        setOption(beta, "CalcProjectPrice", 60);
        for (int i = 0; i < 90; ++i) {
            const double project = i % 4 == 3 ? beta : alpha;
            const QString date = QStringLiteral("%1.%2.202%3")
                                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                     .arg(1 + i / 30, 2, 10, QLatin1Char('0'))
                                     .arg(4 + i % 2);
            if (i % 9 == 0) {
                addMoney(project, QStringLiteral("Porto"), i % 2 ? -5 : 5, date);
                continue;
            }
            add({project, QStringLiteral("Text %1").arg(i % 5), date,
                 QStringLiteral("%1:00:00 Uhr").arg(8 + i % 3, 2, 10, QLatin1Char('0')),
                 QStringLiteral("%1:30:00 Uhr").arg(8 + i % 3, 2, 10, QLatin1Char('0')),
                 i % 7 ? "00:30:00" : "01:00:00", double(i % 4), i % 6 == 0 ? 1 : 0});
        }
        db().execute("UPDATE T_SysActionLog SET sEndTime = NULL WHERE TKey = 20");
    }

    LogQuery of(bool set, const LogKinds& kinds = {}) const {
        LogQuery query;
        query.projectKeys =
            set ? QList<qint64>{qint64(alpha), qint64(beta)} : QList<qint64>{qint64(alpha)};
        query.kinds = kinds;
        return query;
    }

    // The keys of the query's rows read page by page, seven rows a page.
    QList<double> paged(const LogQuery& query) {
        CProjects result;
        for (int from = 1; from <= 100; from += 7)
            ActionLog::GetProgramLogValues(result, query, from, from + 6);
        return result.TKey.mid(1);
    }

    // The keys in the order the query names, read without any index.
    QList<double> sorted(const LogQuery& query) {
        const SqlPart where = query.where();
        QList<double> keys;
        fw::RecordSet rs = db().select("SELECT TKey FROM T_SysActionLog NOT INDEXED" + where.text +
                                           query.order() + ", rowid",
                                       where.params);
        for (; !rs.eof(); rs.moveNext())
            keys << rs.number("TKey");
        return keys;
    }

    QStringList groups(const LogQuery& query, int kind) {
        LogRowWriter options(targets);
        QStringList rows;
        for (const AggregateRow& g :
             mdlMain::FillRecordedProgramsAggregateNSub(query, kind, options))
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                        .arg(g.dAggTKey)
                        .arg(g.sAggProgram, g.sAggTime)
                        .arg(g.dAggAmount)
                        .arg(g.sAggStartDate, g.sAggEndTime)
                        .arg(g.dAggPrice)
                        .arg(g.dProjectKey)
                        .arg(g.bAggAction);
        return rows;
    }

    // The same groups summed from every booking: a date filter over all days keeps the kept
    // sums out.
    QStringList groupsOfBookings(LogQuery query, int kind) {
        query.filter = {QString(), "01.01.1900", "31.12.2100"};
        return groups(query, kind);
    }

    double alpha = 0;
    double beta = 0;
};

TEST_F(KeptViews, PagesInAHeadingsOrderFollowItInBothDirections) {
    for (const QString column :
         {"sProgram", "daStartDate", "sStartTime", "sEndTime", "sTime", "dAmount"}) {
        for (const char* direction : {" ASC", " DESC"}) {
            for (const bool set : {false, true}) {
                for (const LogKinds& kinds : {LogKinds{}, LogKinds{true, false, true, false}}) {
                    LogQuery query = of(set, kinds);
                    query.orderBy = column + direction;
                    EXPECT_EQ(paged(query), sorted(query))
                        << query.orderBy.toStdString() << (set ? " set" : "");
                }
            }
        }
    }
}

TEST_F(KeptViews, APageOfOneProjectInAHeadingsOrderIsReadFromItsIndex) {
    ActionLog::EnsureViewIndex();
    for (const QString column : {"sProgram", "sStartTime", "sEndTime", "sTime", "dAmount"}) {
        LogQuery query = of(false);
        query.orderBy = column + " ASC";
        const SqlPart page = query.select(1, 250);
        QStringList plan;
        fw::RecordSet rs = db().select("EXPLAIN QUERY PLAN " + page.text, page.params);
        for (; !rs.eof(); rs.moveNext())
            plan << rs.text("detail");
        const std::string shown = plan.join(" / ").toStdString();
        // The rows of the page are found in the index's order; only the page itself is sorted.
        const QString rows = plan.join(" / ").section(" / SCAN SUBQUERY", 0, 0);
        EXPECT_TRUE(rows.contains("COVERING INDEX idx_ActionLogBy" + column.mid(1))) << shown;
        EXPECT_FALSE(rows.contains("TEMP B-TREE FOR ORDER BY")) << shown;
    }
}

TEST_F(KeptViews, GroupsOfDaysFromTheKeptSumsAreThoseOfTheBookings) {
    // A day whose bookings were all deleted keeps a row of sums without bookings: the latest
    // day of its month and year, which must not stand for them.
    add({alpha, "weg", "29.03.2025", "08:00:00 Uhr", "08:30:00 Uhr"});
    groups(of(false), 4);
    db().execute("DELETE FROM T_SysActionLog WHERE sProgram = 'weg'");
    for (int kind = 2; kind <= 5; ++kind) {
        for (const bool set : {false, true}) {
            for (const LogKinds& kinds :
                 {LogKinds{true, true, true, false}, LogKinds{true, true, false, true},
                  LogKinds{false, true, false, false}, LogKinds{}}) {
                const LogQuery query = of(set, kinds);
                const QStringList kept = groups(query, kind);
                EXPECT_FALSE(kept.isEmpty());
                EXPECT_EQ(kept, groupsOfBookings(query, kind)) << kind << (set ? " set" : "");
            }
        }
    }
}

TEST_F(KeptViews, GroupsByTextAndKindFromTheKeptSumsAreThoseOfTheBookings) {
    const auto same = [this](const char* step) {
        for (int kind = 0; kind <= 5; ++kind) {
            for (const bool set : {false, true}) {
                for (const LogKinds& kinds :
                     {LogKinds{}, LogKinds{true, true, true, false},
                      LogKinds{false, true, false, true}, LogKinds{false, false, true, false}}) {
                    const LogQuery query = of(set, kinds);
                    EXPECT_EQ(groups(query, kind), groupsOfBookings(query, kind))
                        << step << ": kind " << kind << (set ? " set" : "");
                }
            }
        }
    };
    same("so angelegt");
    // The newest booking of a text, its latest day, its least end time and its least amount go;
    // its row of sums must not keep them.
    const qint64 newest = db().scalar("SELECT MAX(TKey) FROM T_SysActionLog").toLongLong();
    db().execute("DELETE FROM T_SysActionLog WHERE TKey = ?", {newest});
    db().execute("DELETE FROM T_SysActionLog WHERE sProgram = 'Text 1' AND daStartDate = (SELECT "
                 "MAX(daStartDate) FROM T_SysActionLog WHERE sProgram = 'Text 1')");
    db().execute("UPDATE T_SysActionLog SET sEndTime = '23:00:00 Uhr' WHERE sProgram = 'Text 2' "
                 "AND sEndTime = (SELECT MIN(sEndTime) FROM T_SysActionLog WHERE sProgram = "
                 "'Text 2')");
    db().execute("UPDATE T_SysActionLog SET dAmount = 7 WHERE sProgram = 'Text 3' AND dAmount = 0");
    same("gelöscht und geändert");
    // Moved to the other project, into another kind, renamed, given a newer key.
    db().execute("UPDATE T_SysActionLog SET dProjectKey = ? WHERE sProgram = 'Text 4'", {beta});
    db().execute("UPDATE T_SysActionLog SET bAction = 1 - bAction WHERE sProgram = 'Text 0' AND "
                 "TKey % 3 = 0");
    db().execute("UPDATE T_SysActionLog SET sProgram = 'Text 9' WHERE sProgram = 'Text 2' AND "
                 "TKey % 2 = 0");
    db().execute("UPDATE T_SysActionLog SET TKey = 1000 WHERE TKey = 5");
    db().execute("UPDATE T_SysActionLog SET dAmount = -dAmount WHERE sProgram = 'Porto'");
    same("verschoben");
    // Renamed to a text before and after the old one: a day's last booking shows its new text.
    db().execute("UPDATE T_SysActionLog SET sProgram = 'A ' || sProgram WHERE TKey % 2 = 1");
    db().execute("UPDATE T_SysActionLog SET sProgram = sProgram || ' neu' WHERE TKey % 4 = 0");
    same("umbenannt");
    // A text whose every booking went, then one new booking of it.
    db().execute("DELETE FROM T_SysActionLog WHERE sProgram = 'Text 3'");
    same("alle gelöscht");
    add({alpha, "Text 3", "02.02.2024", "07:00:00 Uhr", "07:30:00 Uhr", "00:30:00", 2});
    same("neu gebucht");
    // The groups are those of the kept sums: sums changed behind the triggers' back show.
    db().execute("UPDATE T_SysActionLogProgramSums SET iSeconds = iSeconds + 3600");
    EXPECT_NE(groups(of(false), 0), groupsOfBookings(of(false), 0));
}

TEST_F(KeptViews, DaysKeptByAnEarlierVersionAreSummedAnew) {
    groups(of(false), 2);
    // The earlier day table named only the order of a day's last booking, not its text.
    const LogKeptTable earlier(
        LogSumsTable::kTable, "daStartDate",
        "idx_ActionLogSumsDays (dProjectKey, daStartDate DESC, bAction, sEndTime, dAmount)",
        {"trg_ActionLogSumsInsert", "trg_ActionLogSumsDelete", "trg_ActionLogSumsUpdate",
         "trg_ActionLogSumsReclass"},
        {{"sLast", [](const QString& row) { return LogSumsTable::lastBooking(true, row); }, true}});
    earlier.create(db());
    for (int kind = 2; kind <= 5; ++kind) {
        const QStringList kept = groups(of(false), kind);
        EXPECT_FALSE(kept.isEmpty());
        EXPECT_EQ(kept, groupsOfBookings(of(false), kind)) << kind;
    }
}

TEST_F(KeptViews, SumsBuiltRunByRunAreThoseBuiltAtOnce) {
    // Every row of both tables of sums with the kind of each value.
    const auto kept = [this] {
        QStringList rows;
        for (const char* table : {LogSumsTable::kTable, LogSumsTable::kProgramTable}) {
            fw::RecordSet rs =
                db().select(QStringLiteral("SELECT * FROM %1 ORDER BY sClass").arg(table));
            for (; !rs.eof(); rs.moveNext()) {
                QStringList row;
                for (int i = 1; i <= rs.fieldCount(); ++i) {
                    const QVariant value = rs.idxField(i);
                    row << (value.isNull() ? QStringLiteral("NULL")
                                           : QString::fromLatin1(value.typeName()) +
                                                 QLatin1Char(':') + value.toString());
                }
                rows << row.join(QLatin1Char('|'));
            }
        }
        return rows;
    };
    // Gaps in the rowids, where bookings were deleted.
    db().execute("DELETE FROM T_SysActionLog WHERE TKey % 11 = 4");
    LogSumsTable::rebuild(db(), 1000);
    const QStringList atOnce = kept();
    // A text's bookings lie in many runs.
    ASSERT_GT(db().scalar("SELECT MAX(iRows) FROM T_SysActionLogProgramSums").toInt(), 7);
    for (const int run : {1, 7}) {
        LogSumsTable::rebuild(db(), run);
        EXPECT_EQ(kept(), atOnce) << run;
    }
}

TEST_F(KeptViews, ABookingShowingAnotherDayThanItsOwnIsGroupedByTheDayShown) {
    const int days = int(groups(of(false), 2).size());
    // A cost stored without a start date shows the day it was booked, not the day it is kept
    // under.
    db().execute("UPDATE T_SysActionLog SET sStartDate = '-', sProcessingDate = '03.05.2019' "
                 "WHERE TKey = 1");
    EXPECT_EQ(groups(of(false), 2).size(), days + 1);
}

} // namespace
