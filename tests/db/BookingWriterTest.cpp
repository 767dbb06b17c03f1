/*
 * Checks how a booking gets into T_SysActionLog and how it is finished there. The fixture opens a
 * booking with insert() and ends it with close(); both go through CProjects::AddInProgramLog,
 * whose last argument is false for the first and true for the second. newest() then reads the row
 * with the highest key, so the order in which a test writes its bookings matters. The expectations
 * cover duration, price, ignore flag, key, stored text forms and what the caller learns when a
 * write fails.
 */
#include "common/CCast.h"
#include "common/mdlMain_readamount.h"
#include "db/CPrefs.h"
#include "db/CProjects.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "support/AmountCases.h"
#include "support/EmptyDatabase.h"
#include "support/ErrorReports.h"

#include <QDate>

namespace {

// Bookings of the project "Kunde" written through the booking writer.
class BookingWriter : public EmptyDatabase {
protected:
    void SetUp() override {
        EmptyDatabase::SetUp();
        CProjects().AddNewProject(QStringLiteral("Kunde"));
        // The project is added by one temporary CProjects and looked up by another, so nothing may
        // depend on state kept in the object. The key is needed for the program list and the
        // project options, which are filed under it.
        projectKey = CProjects().GetProjectKey(QStringLiteral("Kunde"));
    }

    // Opens a booking: key 0 and a final false. The fixed "12:00:00" goes in where close() passes
    // the duration, yet it does not become the duration of the new row, which
    // InsertWritesTheStoredForms expects as 00:00:00.
    bool insert(const QString& text, const QString& date, const QString& start,
                const QString& end = {}, double amount = 0, bool isAction = false) {
        return CProjects().AddInProgramLog(QStringLiteral("Kunde"), 0, text, date, start, end,
                                           QStringLiteral("12:00:00"), amount, isAction, false);
    }

    // Ends a booking. Key 0 means the newest one, any other key names its row. An empty time lets
    // the duration follow from start and end, and an empty start keeps the stored one. The start
    // date is passed empty and stays as it was inserted.
    bool close(const QString& text, const QString& end, const QString& time = {}, double amount = 0,
               bool isAction = false, double key = 0, const QString& start = {}) {
        return CProjects().AddInProgramLog(QStringLiteral("Kunde"), key, text, {}, start, end, time,
                                           amount, isAction, true);
    }

    // One column of the newest booking.
    QVariant newest(const char* column) {
        // A column name cannot be bound as an SQL parameter, so it is put into the text; pass
        // column names written in the test only. The highest TKey counts as the newest, whatever
        // the booking's date is.
        return db().scalar(
            QStringLiteral("SELECT %1 FROM T_SysActionLog ORDER BY TKey DESC LIMIT 1")
                .arg(QLatin1String(column)));
    }

    int bookings() {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysActionLog")).toInt();
    }

    double projectKey = 0;
};

// One row of the table below: what the program list and the project offer, what close() is given,
// and what the booking must hold afterwards.
struct CloseCase {
    const char* name;
    double listPrice; // < 0: the program is not in the project's list
    bool ignored;
    double projectPrice; // 0: no "ProjectPrice" option
    const char* end;
    // Empty: the duration is computed from the start at 10:00:00 to the end. Otherwise this
    // duration counts, even when it does not fit the two times.
    const char* time;
    double amount;
    bool isAction;
    const char* expectTime;
    double expectAmount;
    int expectIgnore;
};

// The amount is hours times rate: 10:00 to 10:30 at 60 gives 30, and the ignored program takes the
// project's 50 instead, giving 25. A duration of 02:00:00 beats the five minutes between the times
// and gives 120. Two hours at 999999999.99 would be 1999999999.98 and are held at 999999999.99;
// the limit holds for negative amounts too.
const CloseCase kCloseCases[] = {
    {"listed program", 60, false, 0, "10:30:00 Uhr", "", 0, false, "00:30:00", 30, 0},
    {"ignored program at project price", 60, true, 50, "10:30:00 Uhr", "", 0, false, "00:30:00", 25,
     1},
    {"program priced 0 at project price", 0, false, 50, "11:00:00 Uhr", "", 0, false, "01:00:00",
     50, 0},
    {"activity keeps its amount", -1, false, 0, "11:00:00 Uhr", "", 12.5, true, "01:00:00", 12.5,
     0},
    {"listed price replaces the amount", 60, false, 0, "11:00:00 Uhr", "", 12.5, false, "01:00:00",
     60, 0},
    {"given duration is priced", 60, false, 0, "10:05:00 Uhr", "02:00:00", 0, false, "02:00:00",
     120, 0},
    // Recording two hours at the largest rate, and an amount an earlier version handed over.
    {"priced beyond the limit is held at it", 999999999.99, false, 0, "12:00:00 Uhr", "", 0, false,
     "02:00:00", 999999999.99, 0},
    {"an amount beyond the limit is held at it", -1, false, 0, "11:00:00 Uhr", "", -2e20, true,
     "01:00:00", -999999999.99, 0},
};

TEST_F(BookingWriter, CloseComputesDurationAndAmount) {
    for (const CloseCase& c : kCloseCases) {
        SCOPED_TRACE(c.name);
        // The program list and the project's options are emptied so that no case is priced by the
        // one before. Options with project key 0 stay. The bookings stay as well, which does no
        // harm because newest() looks at the last one.
        db().execute(QStringLiteral("DELETE FROM T_SysPrograms"));
        db().execute(QStringLiteral("DELETE FROM T_SysDynOptions WHERE dProjectKey <> 0"));
        const QString program = QStringLiteral("Mail - Posteingang");
        if (c.listPrice >= 0)
            CPrefs().AddProgram(program, c.listPrice, c.ignored, projectKey, false);
        if (c.projectPrice != 0)
            CPrefs().SaveOption(projectKey, QStringLiteral("ProjectPrice"), "Null", "Null",
                                QString::number(c.projectPrice));
        // The activity flag must be the same here and in close(): an activity that is closed
        // without the flag is passed over and would keep its empty end.
        ASSERT_TRUE(insert(program, QStringLiteral("14.12.2007"), QStringLiteral("10:00:00 Uhr"),
                           {}, 0, c.isAction));
        // The program is spelled in another case than in the list and in the opened booking, and
        // its listed price must still be found.
        ASSERT_TRUE(close(QStringLiteral("mail - POSTEINGANG"), QLatin1String(c.end),
                          QLatin1String(c.time), c.amount, c.isAction));
        EXPECT_EQ(newest("sEndTime").toString(), QLatin1String(c.end));
        EXPECT_EQ(newest("sTime").toString(), QLatin1String(c.expectTime));
        EXPECT_DOUBLE_EQ(newest("dAmount").toDouble(), c.expectAmount);
        EXPECT_EQ(newest("bIgnoreProgram").toInt(), c.expectIgnore);
    }
}

// A recorded booking is priced at its program's rate for its duration, rounded once to the cent
// as the table worked out by hand gives it.
TEST_F(BookingWriter, TheDurationTimesTheRateIsRoundedOnceToTheCent) {
    const QString program = QStringLiteral("Mail - Posteingang");
    for (const AmountCases::Work& c : AmountCases::kWork) {
        SCOPED_TRACE(testing::Message() << c.perHour << " for " << c.duration);
        // Without this the previous rate would still be in the list, and a program listed twice is
        // a case of its own, tested below.
        db().execute(QStringLiteral("DELETE FROM T_SysPrograms"));
        CPrefs().AddProgram(program, c.perHour, false, projectKey, false);
        ASSERT_TRUE(insert(program, QStringLiteral("14.12.2007"), QStringLiteral("10:00:00 Uhr")));
        // From 10:00 to 23:00 would be 13 hours; the duration handed over has to win, so the same
        // end time serves all rows of the table.
        ASSERT_TRUE(close(program, QStringLiteral("23:00:00 Uhr"), QLatin1String(c.duration)));
        // Compared exactly, not within a tolerance: the stored amount must be the very double that
        // reading the written amount gives, so a remainder below the cent shows up.
        EXPECT_EQ(newest("dAmount").toDouble(),
                  mdlMain::ReadAmount(QLatin1String(c.amount)).value());
    }
}

// A program listed twice: the walk over the list does not stop at the first match, so the later
// entry prices the booking and gives its ignore flag.
TEST_F(BookingWriter, ALaterListEntryOverridesAnEarlierOne) {
    const QString program = QStringLiteral("Mail - Posteingang");
    CPrefs().AddProgram(program, 60, false, projectKey, false);
    CPrefs().AddProgram(program, 120, false, projectKey, false);
    ASSERT_TRUE(insert(program, QStringLiteral("14.12.2007"), QStringLiteral("10:00:00 Uhr")));
    ASSERT_TRUE(close(program, QStringLiteral("10:30:00 Uhr")));
    // Half an hour at the later rate of 120 gives 60; the first entry's rate of 60 would give 30.
    EXPECT_DOUBLE_EQ(newest("dAmount").toDouble(), 60);

    // The third entry has price 0 and is ignored. Its flag takes effect, but a price of 0 does not
    // displace the 120 found before it, so half an hour still costs 60, and the 7 handed over is
    // replaced.
    CPrefs().AddProgram(program, 0, true, projectKey, false);
    ASSERT_TRUE(insert(program, QStringLiteral("14.12.2007"), QStringLiteral("11:00:00 Uhr")));
    ASSERT_TRUE(close(program, QStringLiteral("11:30:00 Uhr"), {}, 7));
    EXPECT_DOUBLE_EQ(newest("dAmount").toDouble(), 60) << "the earlier entry priced it";
    EXPECT_EQ(newest("bIgnoreProgram").toInt(), 1);
}

TEST_F(BookingWriter, InsertWritesTheStoredForms) {
    // The text carries umlauts, an eszett and an apostrophe to exercise the stored encoding, and
    // the hour has one digit to show that it is padded to 09:05:00.
    ASSERT_TRUE(insert(QStringLiteral("Grüße an Jörg's Team"), QStringLiteral("14.12.2007"),
                       QStringLiteral("9:05:00 Uhr")));
    fw::RecordSet rs = db().select(QStringLiteral("SELECT * FROM T_SysActionLog"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.number(QStringLiteral("TKey")), 1);
    EXPECT_EQ(rs.number(QStringLiteral("dProjectKey")), projectKey);
    EXPECT_EQ(rs.text(QStringLiteral("sProgram")),
              CCast::CastToDB(QStringLiteral("Grüße an Jörg's Team")));
    EXPECT_EQ(rs.text(QStringLiteral("sStartDate")), QStringLiteral("14.12.2007"));
    // The date is kept twice, as shown to the user and in ISO order; text in ISO order sorts and
    // compares by date.
    EXPECT_EQ(rs.text(QStringLiteral("daStartDate")), QStringLiteral("2007-12-14"));
    EXPECT_EQ(rs.text(QStringLiteral("sStartTime")), QStringLiteral("09:05:00 Uhr"));
    EXPECT_EQ(rs.text(QStringLiteral("sEndTime")), QString());
    EXPECT_EQ(rs.text(QStringLiteral("sTime")), QStringLiteral("00:00:00"));
    EXPECT_EQ(rs.number(QStringLiteral("dAmount")), 0);
    // An open booking has no ignore flag yet: NULL, not 0.
    EXPECT_TRUE(rs.isNull(QStringLiteral("bIgnoreProgram")));
    EXPECT_EQ(rs.integer(QStringLiteral("bAction")), 0);
    EXPECT_TRUE(rs.text(QStringLiteral("sProcessingTime")).endsWith(QStringLiteral(" Uhr")));
}

TEST_F(BookingWriter, ADashStartDateIsToday) {
    const QDateTime now(QDate(2026, 3, 5), QTime(9, 30));
    // The clock is fixed to a known moment, since "-" takes the date from it.
    fw::Clock::setSource([now] { return now; });
    const bool written = insert(QStringLiteral("Kosten"), QStringLiteral("-"), QStringLiteral("-"),
                                QStringLiteral("-"), 40);
    // The real clock is put back before the first assertion: a failing ASSERT leaves the test at
    // once and would otherwise leave the fixed time to the tests that follow.
    fw::Clock::setSource({});
    ASSERT_TRUE(written);
    EXPECT_EQ(newest("sStartDate").toString(), QStringLiteral("05.03.2026"));
    EXPECT_EQ(newest("daStartDate").toString(), QStringLiteral("2026-03-05"));
    EXPECT_EQ(newest("sProcessingDate").toString(),
              CCast::CastToDB(QStringLiteral("Donnerstag, 5. März 2026")));
}

TEST_F(BookingWriter, CloseOfTheNewestBookingSkipsActivitiesAndMoney) {
    // With no booking to close, the call succeeds and creates none. So true means that no error
    // occurred, not that a booking was ended.
    EXPECT_TRUE(close(QStringLiteral("leer"), QStringLiteral("10:00:00 Uhr")));
    EXPECT_EQ(bookings(), 0);

    ASSERT_TRUE(insert(QStringLiteral("Planung"), QStringLiteral("14.12.2007"),
                       QStringLiteral("10:00:00 Uhr"), {}, 0, true));
    // The newest booking is an activity and the flag is missing: the call reports success but
    // leaves the end empty. The same call with the flag then ends it.
    EXPECT_TRUE(close(QStringLiteral("Planung"), QStringLiteral("11:00:00 Uhr")));
    EXPECT_EQ(newest("sEndTime").toString(), QString());
    EXPECT_TRUE(close(QStringLiteral("Planung"), QStringLiteral("11:00:00 Uhr"), {}, 0, true));
    EXPECT_EQ(newest("sEndTime").toString(), QStringLiteral("11:00:00 Uhr"));

    // A money booking has "-" for both times. Closing it must keep the dash and the 80, although
    // it is the newest.
    ASSERT_TRUE(insert(QStringLiteral("Hotel"), QStringLiteral("14.12.2007"), QStringLiteral("-"),
                       QStringLiteral("-"), 80));
    EXPECT_TRUE(close(QStringLiteral("Hotel"), QStringLiteral("12:00:00 Uhr")));
    EXPECT_EQ(newest("sEndTime").toString(), QStringLiteral("-"));
    EXPECT_EQ(newest("dAmount").toDouble(), 80);
}

TEST_F(BookingWriter, CloseByKeyMayReplaceTheStartTime) {
    ASSERT_TRUE(insert(QStringLiteral("Editor"), QStringLiteral("14.12.2007"),
                       QStringLiteral("10:00:00 Uhr")));
    ASSERT_TRUE(insert(QStringLiteral("Browser"), QStringLiteral("15.12.2007"),
                       QStringLiteral("08:00:00 Uhr")));
    // Key 1 is the Editor booking, the first in an empty table. Key 0 would have picked Browser,
    // which must still be open at the end.
    ASSERT_TRUE(close(QStringLiteral("Editor"), QStringLiteral("11:00:00 Uhr"), {}, 0, false, 1,
                      QStringLiteral("9:30:00 Uhr")));
    fw::RecordSet rs = db().select(QStringLiteral("SELECT * FROM T_SysActionLog WHERE TKey = 1"));
    EXPECT_EQ(rs.text(QStringLiteral("sStartTime")), QStringLiteral("09:30:00 Uhr"));
    // The hour runs from the 10:00:00 stored at insertion to 11:00:00; the start of 9:30:00 given
    // here changes the start column but not the duration.
    EXPECT_EQ(rs.text(QStringLiteral("sTime")), QStringLiteral("01:00:00"));
    EXPECT_EQ(rs.text(QStringLiteral("sStartDate")), QStringLiteral("14.12.2007"));
    EXPECT_EQ(newest("sEndTime").toString(), QString());
}

// The new booking will get key 1, which a row in T_SysRollbackTable already uses. That row must
// give way to a key above the highest one there, here from 1 to 6, while row 4 keeps its key.
TEST_F(BookingWriter, ARollbackCopyWithTheNewKeyMovesAway) {
    db().execute(
        QStringLiteral("INSERT INTO T_SysRollbackTable (TKey, sAction) VALUES (1, 'del')"));
    db().execute(
        QStringLiteral("INSERT INTO T_SysRollbackTable (TKey, sAction) VALUES (4, 'del')"));
    ASSERT_TRUE(insert(QStringLiteral("Editor"), QStringLiteral("14.12.2007"),
                       QStringLiteral("10:00:00 Uhr")));
    // The inner SELECT puts the keys in order before they are joined, so the result can be
    // compared as one text.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(TKey) FROM (SELECT TKey FROM "
                                         "T_SysRollbackTable ORDER BY TKey)"))
                  .toString(),
              QStringLiteral("4,6"));
}

// A booking that cannot be written ends in the fatal error report, and the caller learns it.
TEST_F(BookingWriter, AFailedWriteShowsTheErrorReport) {
    ErrorReports shown;
    // The start date is no date, so the booking is refused as a whole: false, no row and one
    // report that names the booking's text.
    ASSERT_FALSE(insert(QStringLiteral("Termin"), QStringLiteral("kein Datum"),
                        QStringLiteral("10:00:00 Uhr")));
    EXPECT_EQ(bookings(), 0);
    ASSERT_EQ(shown.reports().size(), 1);
    EXPECT_TRUE(shown.last().contains(QStringLiteral("10000")));
    EXPECT_TRUE(shown.last().contains(
        QStringLiteral("Problem beim Eintrag der Buchung im Aktionslog! / Termin")));

    // The trigger refuses updates but not inserts. That lets the next booking be opened normally
    // and makes just its closing fail, after which the row must be unchanged.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON T_SysActionLog BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_TRUE(insert(QStringLiteral("Editor"), QStringLiteral("14.12.2007"),
                       QStringLiteral("10:00:00 Uhr")));
    EXPECT_FALSE(close(QStringLiteral("Editor"), QStringLiteral("11:00:00 Uhr")));
    EXPECT_TRUE(shown.last().contains(
        QStringLiteral("Problem beim Eintrag der Buchung im Aktionslog! / Editor")));
    EXPECT_EQ(newest("sEndTime").toString(), QString());
}

} // namespace
