/*
 * Checks which bookings a LogQuery selects, in what order and in which row windows, by writing
 * bookings into the table and reading them back through ActionLog. GetProgramLogValues appends the
 * rows of a query to a CProjects result and leaves its statement in sgActionLogSQL. CountDaysInLog
 * follows that last statement, so a read has to come before the day count. Further tests cover
 * counts, sums and lookups by project name, and the indexes that statements are planned on.
 */
#include "log/LogFixture.h"

#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "log/ActionLog.h"
#include "log/LogQuery.h"
#include "log/mdlMain_log.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with the project Alpha and no bookings of its own; tests that need further
// projects add them.
class Query : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        project = addProject("Alpha");
    }

    // The texts of the selection, in its order.
    QStringList texts(const LogQuery& query, int from = 0, int to = -1) {
        // Results count from 1: entry 0 of sPrograms is no booking and is cut off here. An empty
        // selection therefore leaves a list of size 1, not 0.
        CProjects result;
        ActionLog::GetProgramLogValues(result, query, from, to);
        return result.sPrograms.mid(1);
    }

    LogQuery all() {
        LogQuery query;
        query.projectKeys = {qint64(project)};
        query.dateASC = true;
        return query;
    }

    // Sorting by name makes the expected lists independent of dates and times. Capitals come
    // before small letters, so "Word" stands before "mail lesen".
    QStringList filtered(const QString& value, const QString& d1 = {}, const QString& d2 = {}) {
        LogQuery query = all();
        query.orderByName = true;
        query.filter = {value, d1, d2};
        return texts(query);
    }

    double project = 0;
};

TEST_F(Query, KindsSelectTheViewsBookings) {
    // The five bookings differ in what makes their kind: P is a program with an end time, R one
    // with an empty end, A carries the action mark, and C and E end in "-" with a positive and a
    // negative amount. A has an amount of 20 but must not count as a cost.
    add({project, "P"});
    add({project, "R", "10.03.2025", "11:00:00 Uhr", "", "00:00:00"});
    add({project, "A", "10.03.2025", "12:00:00 Uhr", "12:30:00 Uhr", "00:30:00", 20, 1});
    addMoney(project, "C", 5);
    addMoney(project, "E", -3);
    struct Case {
        LogKinds kinds;
        QStringList expected;
    };
    // The flags stand for costs, revenues, actions and programs. No flag at all selects
    // everything, and the programs flag has no effect beside the actions flag: actions with
    // programs give only A, and all four flags together leave out P and R.
    const Case cases[] = {
        {{}, {"A", "C", "E", "P", "R"}},
        {{true, false, false, false}, {"C"}},
        {{false, true, false, false}, {"E"}},
        {{false, false, true, false}, {"A"}},
        {{false, false, false, true}, {"P", "R"}},
        {{false, false, true, true}, {"A"}},
        {{true, true, true, true}, {"A", "C", "E"}},
        {{true, true, false, false}, {"C", "E"}},
        {{true, false, true, false}, {"A", "C"}},
        {{false, true, true, false}, {"A", "E"}},
        {{true, false, false, true}, {"C", "P", "R"}},
        {{false, true, false, true}, {"E", "P", "R"}},
        {{true, true, false, true}, {"C", "E", "P", "R"}},
    };
    for (const Case& c : cases) {
        LogQuery query = all();
        query.orderByName = true;
        query.kinds = c.kinds;
        EXPECT_EQ(texts(query), c.expected)
            << c.kinds.costs << c.kinds.revenues << c.kinds.actions << c.kinds.programs;
        // A lone joker matches every text, so the kinds must select the same rows when a text
        // filter stands beside them.
        query.filter.value = "*";
        EXPECT_EQ(texts(query), c.expected) << "the same with a filter";
    }
}

TEST_F(Query, RowWindowsCountFromOneAndIncludeBothEnds) {
    for (int i = 1; i <= 10; ++i)
        add({project, QString::number(i), QStringLiteral("%1.03.2025").arg(i, 2, 10, QChar('0'))});
    struct Case {
        int from, to;
        QStringList expected;
    };
    // A start of 0 reads like 1, an end before the start gives nothing, and an end past the last
    // row is cut to what exists. An end of -1 switches the window off altogether: {7, -1} gives
    // all ten rows, not those from 7 on.
    const Case cases[] = {{0, 3, {"1", "2", "3"}},
                          {2, 5, {"2", "3", "4", "5"}},
                          {5, 3, {}},
                          {7, -1, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
                          {9, 20, {"9", "10"}}};
    for (const Case& c : cases)
        EXPECT_EQ(texts(all(), c.from, c.to), c.expected) << c.from << " " << c.to;
}

TEST_F(Query, PagesFoundFromTheRowsBeforeThemFollowTheListsOrder) {
    // Many bookings agree in date, end time and kind; some have no end time, some are costs.
    for (int i = 0; i < 160; ++i) {
        // The 160 bookings fall on four days, 40 on each, and have only three different end times,
        // so the order within a day rests mostly on kind and rowid.
        const QString end =
            i % 3 == 0 ? QStringLiteral("-") : QStringLiteral("1%1:00:00 Uhr").arg(i % 2);
        add({project, QString::number(i), QStringLiteral("%1.03.2025").arg(10 + i % 4),
             "09:00:00 Uhr", end, "00:10:00", 1, i % 5 == 0 ? 1 : 0});
    }
    db().execute("UPDATE T_SysActionLog SET sEndTime = NULL WHERE TKey % 17 = 0");
    LogQuery newest;
    newest.projectKeys = {qint64(project)};
    // The expected page is cut from the whole list, read by a statement written out here and not
    // by LogQuery. Ending on rowid leaves no ties, without which two correct reads could still
    // differ. Rows 151 to 210 of 160 give just the last ten.
    const auto expected = [&](int from, int to) {
        QStringList all;
        fw::RecordSet rs = db().select("SELECT sProgram FROM T_SysActionLog WHERE dProjectKey = ? "
                                       "ORDER BY daStartDate DESC, sEndTime DESC, bAction, rowid",
                                       {project});
        for (; !rs.eof(); rs.moveNext())
            all << rs.text("sProgram");
        return all.mid(from - 1, to - from + 1);
    };
    // Jumps, on and back page by page, and one page beyond the end. Each change comes before
    // a page that the rows remembered from the round before would find wrongly.
    const std::pair<int, int> pages[] = {{101, 160}, {151, 210}, {1, 60}, {51, 110},
                                         {101, 160}, {51, 110},  {1, 60}};
    // The changes add up from round to round. The booking of 20.03 goes to the very front and
    // pushes each other row down by one. Text "7" belongs to 13.03; without a date it drops to the
    // end, as SQLite sorts NULL below every value, and the rows that followed it move up.
    for (const char* change : {"", "neue Buchung vorn", "eine Buchung ohne Datum"}) {
        if (change == std::string("neue Buchung vorn"))
            add({project, "neu", "20.03.2025"});
        if (change == std::string("eine Buchung ohne Datum"))
            db().execute("UPDATE T_SysActionLog SET daStartDate = NULL WHERE sProgram = '7'");
        for (const auto& [from, to] : pages)
            EXPECT_EQ(texts(newest, from, to), expected(from, to)) << change << " " << from;
    }
}

// A page far from every row read before, as after a jump right after a change, is sought from
// the start of its day, which the kept sums of each day give.
TEST_F(Query, APageFarFromTheRowsReadBeforeIsFoundFromItsDay) {
    const double other = addProject("Beta");
    for (int i = 0; i < 1300; ++i) {
        // Fifty bookings a day fill 26 days. The first of each day is a cost, the others end from
        // 10:01 to 10:49. Odd numbers go to Alpha and even ones to Beta, so all the costs belong
        // to Beta.
        const int inDay = i % 50;
        const QString end = inDay == 0
                                ? QStringLiteral("-")
                                : QStringLiteral("10:%1:00 Uhr").arg(inDay, 2, 10, QChar('0'));
        add({i % 2 ? project : other, QString::number(i),
             QStringLiteral("%1.02.2025").arg(1 + i / 50, 2, 10, QChar('0')), "09:00:00 Uhr", end,
             "00:10:00", 1, i % 5 == 1 ? 1 : 0});
    }
    LogQuery both;
    both.projectKeys = {qint64(project), qint64(other)};
    LogQuery programs = both;
    programs.kinds.programs = true;
    LogQuery one;
    one.projectKeys = {qint64(project)};
    one.kinds = {true, false, true, false};
    const std::pair<int, int> pages[] = {{1201, 1260}, {1, 60},      {1101, 1160},
                                         {601, 660},   {1001, 1050}, {1290, 1350}};
    // The selections differ in size: both has 1300 rows, programs 1014, as 260 actions and 26
    // costs drop out, and one has 130, the actions of Alpha. For the last, every page but 1 to 60
    // lies beyond the end and must come back empty.
    for (const LogQuery& query : {both, programs, one}) {
        const QStringList whole = texts(query);
        ASSERT_GT(whole.size(), 100);
        for (const char* change : {"", "neue Buchung vorn"}) {
            if (*change)
                add({project, "neu", "20.03.2025", "09:00:00 Uhr", "09:30:00 Uhr"});
            // The comparison is the same query read without a window, taken again after the change
            // because the new booking may shift the rows. It is a program, so the selection of
            // costs and actions stays as it was.
            const QStringList now = *change ? texts(query) : whole;
            for (const auto& [from, to] : pages)
                EXPECT_EQ(texts(query, from, to), now.mid(from - 1, to - from + 1))
                    << change << " " << from << " of " << now.size();
            // The booking is removed so that the next query starts from the same 1300 bookings.
            if (*change)
                db().execute("DELETE FROM T_SysActionLog WHERE sProgram = 'neu'");
        }
    }
}

TEST_F(Query, AProjectSetSelectsItsMembersAndAnUnknownProjectNothing) {
    const double beta = addProject("Beta");
    add({project, "a"});
    add({beta, "b"});
    add({addProject("Gamma"), "c"});
    EXPECT_EQ(LogQuery::keysOf("", QString("%1;%2").arg(project).arg(beta)),
              (QList<qint64>{qint64(project), qint64(beta)}));
    // Without a name or a set the list is not empty but holds the key 0.
    EXPECT_EQ(LogQuery::keysOf("", ""), QList<qint64>{0});
    CProjects result;
    ActionLog::GetProgramLogValues(result, "", QString("%1;%2").arg(project).arg(beta), false,
                                   false, false, false, true, false, "", "", "", "", 0, -1, "", "",
                                   "");
    // Both bookings have the same date, end time and kind, so the rowid puts "a" first.
    EXPECT_EQ(result.sPrograms.mid(1), (QStringList{"a", "b"}));
    CProjects none;
    ActionLog::GetProgramLogValues(none, "Niemand", "", false, false, false, false, false, false,
                                   "", "", "", "", 0, -1, "", "", "");
    EXPECT_EQ(none.sPrograms.size(), 1);
}

// The booking has "-" as its start date and start time, so the result shows the stored processing
// date and time instead, with the stored "M_ae_rz" turned back into "März". Size 3 is the unused
// entry 0 plus one row from each call.
TEST_F(Query, ACostShowsWhenItWasBookedAndTwoCallsAppend) {
    add({project, "Porto", "-", "-", "-", "00:00:00", 5});
    CProjects result;
    ActionLog::GetProgramLogValues(result, all(), 0, -1);
    ActionLog::GetProgramLogValues(result, all(), 0, -1);
    ASSERT_EQ(result.sPrograms.size(), 3);
    EXPECT_EQ(result.sStartDates[1], "Montag, 10. März 2025");
    EXPECT_EQ(result.sStartTimes[1], "11:11:11 Uhr");
    EXPECT_EQ(result.sEndTimes[2], "-");
}

TEST_F(Query, FreeTextAlternativesJokersAndLiteralCharacters) {
    // Several texts are there to be missed: "1000 Rabatt" and "axb" would be hits if % and _ acted
    // as SQL jokers. "Mxaexrz" would be one for "ä", whose stored form contains underscores.
    for (const char* t : {"Mail senden", "mail lesen", "Word", "10,50", "10,505", "100% Rabatt",
                          "1000 Rabatt", "a_b", "axb", "März", "Mxaexrz", "O'Neil"})
        add({project, t});
    struct Case {
        QString filter;
        QStringList expected;
    };
    // Text is found without regard to case and anywhere in the booking's text, and "b&" or "B&"
    // separates alternatives. A number is not matched as part of a longer one: "10,50" leaves out
    // "10,505".
    const Case cases[] = {
        {"Mail", {"Mail senden", "mail lesen"}},
        {"Mailb&Word", {"Mail senden", "Word", "mail lesen"}},
        {"MailB&Word", {"Mail senden", "Word", "mail lesen"}},
        {"Mail*", {"Mail senden", "mail lesen"}},
        {"10,50", {"10,50"}},
        {"100%", {"100% Rabatt"}},
        {"a_b", {"a_b"}},
        {"ä", {"März"}},
        {"O'Neil", {"O'Neil"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filtered(c.filter), c.expected) << c.filter.toStdString();
    EXPECT_EQ(filtered("Wordb&").size(), 12) << "an empty last alternative matches every text";
}

TEST_F(Query, DateRangesSingleDaysAndPatterns) {
    // Each booking has its date as its text too, so the expected lists can name the dates
    // directly.
    for (const char* d : {"31.12.2006", "01.01.2007", "15.02.2007", "31.03.2007", "01.04.2007"})
        add({project, d, d});
    EXPECT_EQ(filtered("", "01.01.2007", "31.03.2007"),
              (QStringList{"01.01.2007", "15.02.2007", "31.03.2007"}));
    // One date alone, in either field, means that single day and not an open range.
    EXPECT_EQ(filtered("", "15.02.2007"), QStringList{"15.02.2007"});
    EXPECT_EQ(filtered("", "", "01.04.2007"), QStringList{"01.04.2007"});
    EXPECT_EQ(filtered("", "**.03.2007"), QStringList{"31.03.2007"});
    // A pattern paired with a date does not make a range: 01.01.2007 fits the pattern and lies
    // before 15.02.2007, yet only the 15th is selected.
    EXPECT_EQ(filtered("", "**.**.2007", "15.02.2007"), QStringList{"15.02.2007"});
    // Day and month can be typed without points, and with a joker for the year the two dates span
    // the same part of every year. Here that leaves out 31.12.2006 and 01.04.2007.
    EXPECT_EQ(filtered("", "0101*", "3103*"),
              (QStringList{"01.01.2007", "15.02.2007", "31.03.2007"}));
}

TEST_F(Query, AFilterDateThatIsNoDateIsRefusedWithAMessage) {
    // The three pairs fail in different ways: an impossible month, a word, and a day that exists
    // in no year even though the year is left open. The message quotes the date as it was typed.
    for (const auto& dates : {QStringList{"32.13.2007", "01.01.2008"}, QStringList{"Montag", ""},
                              QStringList{"30.02.*", "31.03.*"}}) {
        LogQuery query = all();
        query.filter = {"", dates[0], dates[1]};
        try {
            texts(query);
            // Without this line a query that throws nothing would pass, as the checks stand only
            // in the handler.
            ADD_FAILURE() << "no message for " << dates[0].toStdString();
        } catch (const LogQueryError& e) {
            EXPECT_EQ(e.message(), "Das Filterdatum \"" + dates[0] + "\" ist kein gültiges Datum!");
        }
    }
}

// The yearly span used to be 201 ranges joined by OR; the short form selects the same dates.
TEST_F(Query, TheYearlySpanSelectsWhatTheRangesOfEveryYearSelected) {
    db().execute("CREATE TEMP TABLE d (v VarChar)");
    // The days run beyond both ends of the years 1900 to 2100, so a condition that forgets either
    // limit selects too much.
    for (QDate day(1899, 11, 1); day <= QDate(2101, 3, 1); day = day.addDays(5))
        db().execute("INSERT INTO d VALUES (?)", {day.toString("yyyy-MM-dd")});
    // Incomplete and malformed values are compared as text like the others. "2007-03-31x", for
    // one, sorts just after "2007-03-31" and so falls outside a span that ends on that day.
    for (const char* odd : {"", "-", "2007", "2007-02", "19a0-02-01", "1900-01-01", "2100-03-31",
                            "2101-01-01", "1899-12-31", "2007-03-31x"})
        db().execute("INSERT INTO d VALUES (?)", {QString::fromLatin1(odd)});
    // The second span ends earlier in the year than it starts. Its ranges, such as from 2007-11-15
    // to 2007-02-10, hold no date, so the short form must select nothing either.
    for (const auto& span : {QStringList{"01.01.*", "31.03.*"}, QStringList{"15.11.*", "10.02.*"},
                             QStringList{"01.03.*", "31.12.*"}}) {
        QString ranges;
        for (int y = 1900; y <= 2100; ++y)
            ranges +=
                QStringLiteral(" v >= '%1-%2-%3' AND v <= '%1-%4-%5' OR")
                    .arg(y)
                    .arg(span[0].mid(3, 2), span[0].left(2), span[1].mid(3, 2), span[1].left(2));
        // Cuts the "OR" left after the last range.
        ranges.chop(2);
        const SqlPart condition = LogFilter{"", span[0], span[1]}.condition();
        // Offset 5 keeps the opening bracket of the part after " AND ", and the chop below drops
        // the bracket that closed the whole condition. The value bound in the part cut away is
        // skipped later by params.mid(1).
        QString mine = condition.text.mid(condition.text.indexOf(" AND (") + 5);
        mine.chop(1);
        mine.replace("daStartDate", "v");
        auto keys = [&](const QString& where, const QVariantList& params) {
            QStringList found;
            for (fw::RecordSet rs =
                     db().select("SELECT v FROM d WHERE " + where + " ORDER BY v", params);
                 !rs.eof(); rs.moveNext())
                found << rs.text("v");
            return found;
        };
        const QStringList expected = keys(ranges, {});
        EXPECT_EQ(keys(mine, condition.params.mid(1)), expected) << span.join(" ").toStdString();
        // Only the first span is required to find something, so that two empty lists cannot pass
        // for agreement there.
        EXPECT_FALSE(expected.isEmpty() && span[0] == "01.01.*");
        EXPECT_FALSE(condition.text.contains(" OR "));
    }
}

TEST_F(Query, TheViewWindowHoldsForEveryKind) {
    add({project, "Tätigkeit", "10.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00", 0, 1});
    add({project, "Programm", "10.03.2025", "10:05:00 Uhr", "10:10:00 Uhr", "00:05:00"});
    add({project, "Später", "10.03.2025", "12:00:00 Uhr", "12:10:00 Uhr", "00:10:00", 0, 1});
    addMoney(project, "Kosten", 5, "11.03.2025");
    LogQuery query = all();
    // Programs are left out at first. "Später" starts after the window and "Kosten" lies on the
    // next day, so only one action remains.
    query.kinds = {true, true, true, false};
    query.viewDate = "10.03.2025";
    query.viewStartTime = "09:00:00 Uhr";
    query.viewEndTime = "11:00:00 Uhr";
    EXPECT_EQ(texts(query), QStringList{"Tätigkeit"});
    query.kinds = {};
    // Without kinds the program joins in, and comes first because it ends at 10:10, before the
    // action's 10:30.
    EXPECT_EQ(texts(query), (QStringList{"Programm", "Tätigkeit"}));
    query.viewEndTime.clear();
    EXPECT_EQ(texts(query).size(), 4) << "a window with an empty value is not applied";
}

TEST_F(Query, OrderClausesAndARefusedSortList) {
    add({project, "b", "10.03.2025", "10:00:00 Uhr", "11:00:00 Uhr"});
    add({project, "a", "11.03.2025", "09:00:00 Uhr", "09:30:00 Uhr"});
    LogQuery query = all();
    EXPECT_EQ(texts(query), (QStringList{"b", "a"}));
    query.dateASC = false;
    EXPECT_EQ(texts(query), (QStringList{"a", "b"}));
    query.orderBy = "sEndTime ASC";
    // The chosen column comes first, and end time, kind and rowid follow to settle ties, which
    // keeps pages stable.
    EXPECT_EQ(query.order(), " ORDER BY sEndTime ASC, sEndTime, bAction, rowid");
    EXPECT_EQ(texts(query), (QStringList{"a", "b"}));
    // The sort list becomes part of the statement's text and cannot be bound like a value. One
    // that is not a column with a direction is dropped as a whole, and the order falls back to the
    // date, here descending because dateASC is false.
    query.orderBy = "sProgram; DELETE FROM T_SysActionLog";
    EXPECT_EQ(query.order(), " ORDER BY daStartDate DESC, sEndTime DESC, bAction, rowid");
    EXPECT_EQ(texts(query).size(), 2);
}

TEST_F(Query, TheLastStatementIsKeptWithItsValuesAndTheDayCountFollowsIt) {
    // The text itself contains "ORDER BY", so code that looks for these words in the kept
    // statement must not stop at the ones inside the filter value.
    add({project, "x ORDER BY y", "10.03.2025"});
    add({project, "x ORDER BY y", "11.03.2025"});
    add({project, "x ORDER BY y", "11.03.2025"});
    add({project, "anderes", "12.03.2025"});
    add({project, "ohne Datum", "-"});
    LogQuery query = all();
    query.filter.value = "ORDER BY";
    CProjects page;
    ActionLog::GetProgramLogValues(page, query, 0, 1);
    EXPECT_EQ(page.sPrograms.size(), 2);
    EXPECT_TRUE(mdlMain::sgActionLogSQL.startsWith("SELECT TKey,"));
    // The kept statement has its values written in, not placeholders, so it can be run again
    // without a parameter list.
    EXPECT_TRUE(mdlMain::sgActionLogSQL.contains("LIKE '%ORDER BY%' ESCAPE"));
    EXPECT_TRUE(
        mdlMain::sgActionLogSQL.endsWith("ORDER BY daStartDate ASC, sEndTime, bAction, rowid"));
    EXPECT_EQ(ActionLog::CountDaysInLog(), 2) << "the whole selection, not the page";
    query.filter.value.clear();
    ActionLog::GetProgramLogValues(page, query, 0, 1);
    EXPECT_EQ(ActionLog::CountDaysInLog(), 4) << "a booking without a date is no day";
}

// The counts come from the kept sums; they must follow every change of the bookings, also a
// day whose bookings all went away or moved to another day.
TEST_F(Query, BookingAndDayCountsFollowDeletedAndMovedBookings) {
    const qint64 first = add({project, "a", "10.03.2025"});
    const qint64 moved = add({project, "b", "11.03.2025"});
    add({project, "c", "12.03.2025"});
    add({project, "d", "12.03.2025"});
    // The page is read only to make this selection the last statement, which the day count
    // follows; the booking count goes by the project's name.
    const auto counts = [this] {
        CProjects page;
        ActionLog::GetProgramLogValues(page, all(), 0, 1);
        return std::pair(ActionLog::CountEntrysInLog("Alpha", false), ActionLog::CountDaysInLog());
    };
    EXPECT_EQ(counts(), std::pair(4.0, 3.0));
    mdlMain::ActiveConnection().execute("DELETE FROM T_SysActionLog WHERE TKey = ?", {first});
    EXPECT_EQ(counts(), std::pair(3.0, 2.0)) << "a day without bookings is no day";
    // The move leaves 11.03 without bookings and puts all three remaining ones on 12.03, so the
    // booking count stays at 3 while the days drop from 2 to 1.
    mdlMain::ActiveConnection().execute(
        "UPDATE T_SysActionLog SET daStartDate = (SELECT daStartDate FROM T_SysActionLog "
        "WHERE sProgram = 'c') WHERE TKey = ?",
        {moved});
    EXPECT_EQ(counts(), std::pair(3.0, 1.0)) << "the booking moved to another day";
    LogQuery text = all();
    text.filter.value = "c";
    CProjects page;
    ActionLog::GetProgramLogValues(page, text, 0, 1);
    EXPECT_EQ(ActionLog::CountDaysInLog(), 1) << "a filtered view counts its bookings";
}

TEST_F(Query, KindsOfProjectsCountsAndLookups) {
    const double programs = addProject("Programme");
    const double actions = addProject("Tätigkeiten");
    const double both = addProject("Beides");
    const double money = addProject("Geld");
    // An empty end time still makes this a program, so its project counts as one of programs only.
    add({programs, "läuft", "10.03.2025", "10:00:00 Uhr", "", "00:00:00"});
    add({actions, "t", "10.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00", 0, 1});
    add({both, "p"});
    add({both, "t", "10.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00", 0, 1});
    addMoney(money, "c", 4);
    struct Case {
        QString project;
        bool actionsOnly, programsOnly;
    };
    // Neither answer is true for a mixed project, one with only costs, one without bookings or an
    // empty name.
    for (const Case& c : {Case{"Programme", false, true}, Case{"Tätigkeiten", true, false},
                          Case{"Beides", false, false}, Case{"Geld", false, false},
                          Case{"Alpha", false, false}, Case{"", false, false}}) {
        EXPECT_EQ(ActionLog::IsActionsOnlyInProject(c.project), c.actionsOnly)
            << c.project.toStdString();
        EXPECT_EQ(ActionLog::IsProgramsOnlyInProject(c.project), c.programsOnly)
            << c.project.toStdString();
    }
    EXPECT_EQ(ActionLog::CountEntrysInLog("Beides", false), 2);
    // With the second argument true the count covers all projects, whatever the name: the five
    // bookings written so far.
    EXPECT_EQ(ActionLog::CountEntrysInLog("Niemand", true), 5);

    const qint64 late = add({project, "spät", "12.03.2025"});
    const qint64 clock = add({project, "früh", "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr"});
    const qint64 cost = addMoney(project, "Kosten", 1, "01.03.2025");
    EXPECT_EQ(ActionLog::GetLastStartDateFromLog("Alpha"), "12.03.2025");
    EXPECT_EQ(ActionLog::GetLastStartDateFromLog("Niemand"), "");
    // The cost and "früh" share the first day. The cost comes first although it was added later,
    // because its end "-" sorts before any digit.
    EXPECT_EQ(ActionLog::GetFirstTkeyFromLogOrderByDate("Alpha"), cost);
    EXPECT_EQ(ActionLog::GetLastTkeyFromLogOrderByDate("Alpha"), late);
    EXPECT_NE(clock, 0);
    CProjects found;
    ActionLog::GetProgramLogValueWithTime(found, "01.03.2025", "09:00:00 Uhr");
    ActionLog::GetProgramLogValueWithTime(found, "01.03.2025", "09:00:00 Uhr");
    // The lookup needs both date and start time to agree, so the cost of that day, which starts at
    // 12:00, is not found. The text appears twice because the second call appends to the same
    // result.
    EXPECT_EQ(found.sPrograms.mid(1), (QStringList{"früh", "früh"}));
}

TEST_F(Query, ProjectSumsFollowTheListsKindsAndKindOfProject) {
    EXPECT_EQ(ActionLog::GetSumAmountProject("Alpha", false, false, false, false, "", "", ""), 0);
    EXPECT_EQ(ActionLog::GetProjectType("Alpha"), "mixed");
    addMoney(project, "Mail Porto", 10.50);
    addMoney(project, "Papier", 20.25);
    EXPECT_EQ(ActionLog::GetProjectType("Alpha"), "Costs");
    add({project, "Tätigkeit", "10.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00", 40, 1});
    add({project, "Programm", "10.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00", 7});
    struct Case {
        bool actions, costs, revenues, programs;
        QString filter;
        double sum;
    };
    // The sums follow the list's rules for kinds. The costs make 10.50 + 20.25 = 30.75, with the
    // action 70.75, and no flag at all adds the program for 77.75. Actions with programs give 40,
    // not 47, as programs are dropped beside actions.
    for (const Case& c :
         {Case{false, true, false, false, "", 30.75},
          Case{false, true, false, false, "Mail", 10.50}, Case{true, false, false, false, "", 40},
          Case{true, true, false, false, "", 70.75}, Case{true, false, false, true, "", 40},
          Case{false, false, false, false, "", 77.75}})
        EXPECT_DOUBLE_EQ(ActionLog::GetSumAmountProject("Alpha", c.actions, c.costs, c.revenues,
                                                        c.programs, c.filter, "", ""),
                         c.sum)
            << c.actions << c.costs << c.revenues << c.programs;
    EXPECT_EQ(ActionLog::GetProjectType("Alpha"), "mixed");
    const double revenues = addProject("Erträge");
    addMoney(revenues, "r", -5);
    EXPECT_EQ(ActionLog::GetProjectType("Erträge"), "Exchange");
    // An amount of 0 counts as a cost and not as a revenue, so the project is no longer one of
    // revenues only.
    addMoney(revenues, "c", 0);
    EXPECT_EQ(ActionLog::GetProjectType("Erträge"), "mixed");
    // A cost without an amount is no cost above 0.
    const double costs = addProject("Kosten");
    addMoney(costs, "Porto", 5);
    EXPECT_EQ(ActionLog::GetProjectType("Kosten"), "Costs");
    db().execute("UPDATE T_SysActionLog SET dAmount = NULL WHERE dProjectKey = ?", {costs});
    // The new cost of 5 does not outweigh the one without an amount: a single such booking is
    // enough to make the project mixed.
    addMoney(costs, "Porto", 5);
    EXPECT_EQ(ActionLog::GetProjectType("Kosten"), "mixed");
}

} // namespace

namespace {

// A day's bookings of one kind are found on the view index, not by walking every booking of
// that kind on the sums index.
TEST_F(Query, ADayOfOneKindIsFoundOnTheViewIndex) {
    ActionLog::EnsureViewIndex();
    for (const LogKinds& kinds :
         {LogKinds{false, false, false, true}, LogKinds{false, false, true, false}, LogKinds{}}) {
        LogQuery query = all();
        query.kinds = kinds;
        // A first date without a second one limits the query to that day, the case this index has
        // to serve for each choice of kinds.
        query.filter = {QString(), "10.03.2025", QString()};
        const SqlPart select = query.select(0, -1);
        QStringList plan;
        fw::RecordSet rs = db().select("EXPLAIN QUERY PLAN " + select.text, select.params);
        for (; !rs.eof(); rs.moveNext())
            plan << rs.text("detail");
        EXPECT_TRUE(plan.join(' ').contains("idx_ActionLogView")) << plan.join(' ').toStdString();
    }
}

// A file whose totals' index still files bookings by end time gets the index by kind and day in
// its place: keeping both would make every booking pay for two.
TEST_F(Query, TheTotalsIndexByEndTimeGivesWayToTheOneByDay) {
    db().execute("CREATE INDEX idx_ActionLogSums ON T_SysActionLog (dProjectKey, bAction, "
                 "sEndTime, sTime, dAmount, daStartDate)");
    ASSERT_TRUE(ActionLog::PrepareViews(db()));
    const auto exists = [this](const char* name) {
        // SQLite lists its indexes by name in sqlite_master, so the count is 1 for an existing
        // index and 0 for a dropped one.
        return db().scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = ?", {name}).toInt();
    };
    EXPECT_EQ(exists("idx_ActionLogSums"), 0);
    EXPECT_EQ(exists("idx_ActionLogKinds"), 1);
}

} // namespace
