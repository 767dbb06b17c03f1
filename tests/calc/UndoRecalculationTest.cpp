#include "calc/CalcFixture.h"
#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "calc/mdlMain_undo.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "fw/Row.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using mdlKernelExtensionsDesktop::CalculateActionTimes;

// The undo recalculates only the days its bookings lie on and the days that carry program time
// into them or take it from them; every activity must end as a run over every day leaves it.
class UndoRecalculation : public CalcFixture {
protected:
    static QString day(int number) {
        return QStringLiteral("%1.03.2004").arg(number, 2, 10, QLatin1Char('0'));
    }
    static QString clock(int minutes) {
        return QStringLiteral("%1:%2:00")
            .arg(minutes / 60, 2, 10, QLatin1Char('0'))
            .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }

    // Days of program time, activities with and without times, costs, days of costs alone and
    // empty days, in random order.
    void fillDays(QRandomGenerator& random) {
        for (int d = 1; d <= 12; ++d) {
            const int shape = random.bounded(6);
            if (shape == 0)
                continue;
            if (shape == 1) {
                money(day(d), 10 + d);
                continue;
            }
            int minute = 8 * 60;
            for (int i = random.bounded(2, 9); i > 0; --i) {
                const int kind = random.bounded(10);
                if (kind < 6)
                    program(day(d), clock(minute), clock(minute + 20), "00:20:00",
                            random.bounded(1, 30));
                else if (kind < 8)
                    activity(day(d), clock(minute), clock(minute + 20));
                else if (kind < 9)
                    untimedActivity(day(d));
                else
                    money(day(d), -5);
                minute += 25;
            }
        }
    }

    // A step of the kinds a user makes, over one to three bookings: deleted, moved to another day,
    // their times or amounts changed, an activity added; the activities recalculated after it as
    // every change does.
    void changeSome(QRandomGenerator& random) {
        QList<qint64> keys;
        db().forEachRow(QStringLiteral("SELECT TKey FROM T_SysActionLog WHERE dProjectKey = ?"),
                        {project}, [&](const fw::Row& row) { keys << qint64(row.number(1)); });
        bool first = true;
        for (int n = random.bounded(1, 4); n > 0 && !keys.isEmpty(); --n) {
            const qint64 key = keys.takeAt(random.bounded(int(keys.size())));
            const int change = random.bounded(4);
            if (change == 3) {
                // An activity without times, as an import brings it: it takes the program time
                // carried into its day.
                const qint64 added = untimedActivity(day(random.bounded(1, 13)));
                mdlMain::SetRollback(double(added),
                                     first ? QStringLiteral("ins") : QStringLiteral("insAll"));
                first = false;
                continue;
            }
            const QString mark = change == 0 ? QStringLiteral("del") : QStringLiteral("upd");
            mdlMain::SetRollback(double(key), first ? mark : mark + QStringLiteral("All"));
            first = false;
            if (change == 0) {
                db().execute(QStringLiteral("DELETE FROM T_SysActionLog WHERE TKey = ?"), {key});
            } else if (change == 1) {
                const int to = random.bounded(1, 13);
                db().execute(
                    QStringLiteral("UPDATE T_SysActionLog SET sStartDate = ?, "
                                   "daStartDate = ? WHERE TKey = ?"),
                    {day(to), QStringLiteral("2004-03-%1").arg(to, 2, 10, QLatin1Char('0')), key});
            } else {
                db().execute(QStringLiteral("UPDATE T_SysActionLog SET sTime = '00:45:00', "
                                            "dAmount = dAmount + 3 WHERE TKey = ?"),
                             {key});
            }
        }
        CalculateActionTimes(true);
    }

    // The step undone from the same state twice: with a run over every day after it, and as the
    // menu undoes it. Both must write the same; the menu's way goes on.
    void undoBothWays(const QString& label) {
        const QStringList tables = {QStringLiteral("T_SysActionLog"),
                                    QStringLiteral("T_SysRollbackTable"),
                                    QStringLiteral("T_SysRollbackTableUpd")};
        for (const QString& table : tables) {
            db().execute(QStringLiteral("DROP TABLE IF EXISTS temp.kept_%1").arg(table));
            db().execute(
                QStringLiteral("CREATE TEMP TABLE kept_%1 AS SELECT * FROM %1").arg(table));
        }
        mdlMain::RollbackStep();
        CalculateActionTimes(true);
        const QStringList everyDay = everyValue();
        for (const QString& table : tables) {
            db().execute(QStringLiteral("DELETE FROM %1").arg(table));
            db().execute(QStringLiteral("INSERT INTO %1 SELECT * FROM temp.kept_%1").arg(table));
        }
        mdlMain::Rollback();
        ASSERT_EQ(everyValue(), everyDay) << label.toStdString();
    }

    // What the recalculation writes, booking by booking.
    QStringList everyValue() {
        QStringList found;
        db().forEachRow(QStringLiteral("SELECT TKey, sStartTime, sEndTime, sTime, dAmount, "
                                       "bIgnoreProgram FROM T_SysActionLog ORDER BY TKey"),
                        {}, [&](const fw::Row& row) {
                            QStringList cells;
                            for (int i = 1; i <= 6; ++i)
                                cells << row.text(i);
                            found << cells.join(QLatin1Char(' '));
                        });
        return found;
    }
};

TEST_F(UndoRecalculation, UndoAndRedoLeaveEveryActivityAsARunOverEveryDay) {
    struct Options {
        const char* name;
        double calcPrice;
        bool withTimes;
        bool linked;
    };
    const Options options[] = {
        {"priced off", 0, false, false},
        {"rate, sum of durations", 60, false, false},
        {"rate, start to end", 60, true, false},
        {"linked", 60, false, true},
    };
    for (const Options& o : options) {
        setOption("CalcProjectPrice", o.calcPrice);
        setFlag("CalcWithTimes", o.withTimes);
        setFlag("LinkedTimesSimple", o.linked);
        for (quint32 seed = 1; seed <= 40; ++seed) {
            db().execute(QStringLiteral("DELETE FROM T_SysActionLog"));
            QRandomGenerator random(seed);
            fillDays(random);
            CalculateActionTimes(true);
            changeSome(random);
            for (const char* way : {"undo", "redo"}) {
                undoBothWays(QStringLiteral("%1, seed %2, %3").arg(o.name).arg(seed).arg(way));
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

// The undo of a change on one day stamps the activities of that day alone: a run over every day
// would have stamped every activity of the project.
TEST_F(UndoRecalculation, TheOtherDaysAreLeftAlone) {
    const qint64 gone = program(day(1), "09:00:00", "10:00:00", "01:00:00", 10);
    const qint64 first = activity(day(1), "10:00:00", "10:30:00");
    program(day(5), "09:00:00", "10:00:00", "01:00:00", 10);
    const qint64 next = activity(day(5), "10:00:00", "10:30:00");
    program(day(10), "09:00:00", "10:00:00", "01:00:00", 10);
    const qint64 other = activity(day(10), "10:00:00", "10:30:00");
    CalculateActionTimes(true);
    mdlMain::SetRollback(double(gone), QStringLiteral("del"));
    db().execute(QStringLiteral("DELETE FROM T_SysActionLog WHERE TKey = ?"), {gone});
    CalculateActionTimes(true);
    db().execute(QStringLiteral("UPDATE T_SysActionLog SET sProcessingTime = 'vorher'"));

    mdlMain::Rollback();

    EXPECT_EQ(values(first), "09:00:00-10:00:00 01:00:00 10");
    EXPECT_NE(processed(first), "vorher");
    EXPECT_EQ(processed(next), "vorher");
    EXPECT_EQ(processed(other), "vorher");
}

} // namespace
