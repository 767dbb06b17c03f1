/*
 * Checks how CProjects updates, reads, finds and deletes bookings in T_SysActionLog. The tests
 * plant rows with addRow, naming only the members that matter to them, then call CProjects and
 * look at the columns or counts left behind. Stored and shown forms differ: umlauts and
 * apostrophes are escaped in the table, and a duration loses its suffix. Each test starts with a
 * project "P" of its own.
 */
#include "common/mdlMain_display.h"
#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "db/LogRows.h"
#include "fw/Database.h"

namespace {

class BookingRows : public LogRows {
protected:
    void SetUp() override {
        LogRows::SetUp();
        project = addProject("P");
    }
    // Key of "P", a double like the dProjectKey column it is compared with.
    double project = 0;
};

TEST_F(BookingRows, UpdateRewritesTheBooking) {
    // before is the planted row, the members up to isAction are passed to the update, and the last
    // two are what the table must hold afterwards. End time and amount are expected back just as
    // passed.
    struct Case {
        const char* name;
        Row before;
        QString endTime, time;
        double amount;
        bool isAction;
        QString storedTime;
        int storedAction;
    };
    const Case cases[] = {
        {"cost stays no activity",
         {.endTime = "-", .action = 0},
         "-",
         "00:00:00",
         5,
         true,
         "00:00:00",
         0},
        {"activity flag false keeps it",
         {.action = 1},
         "11:00:00 Uhr",
         "01:00:00 Std",
         1.5,
         false,
         "01:00:00",
         1},
        {"activity flag true sets it",
         {.action = 0},
         "11:00:00 Uhr",
         "00:45:00 Uhr",
         0,
         true,
         "00:45:00",
         1},
    };
    // Neither display format fits the texts passed below, so the update has to read 11.03.2025
    // independently of the user's settings.
    mdlMain::sgDateFormat = "Dienstag, 30. Mai 2003";
    mdlMain::sgTimeFormat = "hh:mm";
    for (const Case& c : cases) {
        // A copy, because the project key is known only at run time and the cases are const.
        Row row = c.before;
        row.projectKey = project;
        const qint64 key = addRow(row);
        CProjects().UpdateInProgramLog(key, "Neu's", "11.03.2025", "10:00:00 Uhr", c.endTime,
                                       c.time, c.amount, c.isAction);
        // The apostrophe is stored as "@#".
        EXPECT_EQ(column("T_SysActionLog", key, "sProgram"), "Neu@#s") << c.name;
        EXPECT_EQ(column("T_SysActionLog", key, "sStartDate"), "11.03.2025") << c.name;
        // The same day is kept a second time as ISO text, so both columns have to move together.
        EXPECT_EQ(column("T_SysActionLog", key, "daStartDate"), "2025-03-11") << c.name;
        EXPECT_EQ(column("T_SysActionLog", key, "sEndTime"), c.endTime) << c.name;
        EXPECT_EQ(column("T_SysActionLog", key, "sTime"), c.storedTime) << c.name;
        EXPECT_EQ(column("T_SysActionLog", key, "dAmount").toDouble(), c.amount) << c.name;
        // The flag can turn an entry into an activity but not back: 0 with true gives 1, and 1
        // with false stays 1. An end time of "-" marks a cost, which stays 0 even with true.
        EXPECT_EQ(column("T_SysActionLog", key, "bAction").toInt(), c.storedAction) << c.name;
        EXPECT_EQ(column("T_SysActionLog", key, "dProjectKey").toDouble(), project) << c.name;
    }
    // The update must leave the user's formats as it found them. They are globals, so the lines
    // after these checks set them back for later tests.
    EXPECT_EQ(mdlMain::sgDateFormat, "Dienstag, 30. Mai 2003");
    EXPECT_EQ(mdlMain::sgTimeFormat, "hh:mm");
    mdlMain::sgDateFormat = "30.05.2003";
    mdlMain::sgTimeFormat = "hh:mm:ss";
}

TEST_F(BookingRows, UpdateMovesTheWordsOfEachBooking) {
    const qint64 first = addRow({.projectKey = project, .text = "alt eins"});
    const qint64 second = addRow({.projectKey = project, .text = "alt zwei"});
    // Enters the words of both planted rows: "alt" counts two, "eins" and "zwei" one each.
    CDictionary().ParseAndAddWords("alt eins alt zwei", false);
    // One object does both updates on purpose. If it still held the first row's old text at the
    // second update, "zwei" would remain in the dictionary.
    CProjects one;
    one.UpdateInProgramLog(first, "neu", "10.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00",
                           0, false);
    one.UpdateInProgramLog(second, "neu", "10.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00",
                           0, false);
    // "alt" falls from two to one to zero, and a word at zero must have no row left.
    EXPECT_EQ(count("T_SysDictionary", "sWord IN ('alt', 'eins', 'zwei')"), 0);
    EXPECT_EQ(wordCount("neu"), 2);
}

TEST_F(BookingRows, ReadShowsWhenACostWithoutTimeWasBooked) {
    const qint64 key = addRow({.projectKey = project,
                               .text = "B_ue_ro",
                               .startTime = "-",
                               .endTime = "-",
                               .amount = -20});
    CProjects read;
    read.GetProgramLogValue(key);
    // A second read appends instead of replacing. Index 0 is taken beforehand, so the two results
    // stand at 1 and 2 and the lists have three entries.
    read.GetProgramLogValue(key);
    ASSERT_EQ(read.TKey.size(), 3);
    EXPECT_EQ(read.sPrograms[1], "Büro");
    // The row's own start is "-"; the time shown has to come from when it was booked.
    EXPECT_EQ(read.sStartTimes[1], "10:30:00 Uhr");
    EXPECT_EQ(read.dAmounts[2], -20);
    EXPECT_EQ(read.dProjectKeys[1], project);
}

TEST_F(BookingRows, LookupsAndCounts) {
    const double other = addProject("Q");
    const qint64 key = addRow({.projectKey = project, .text = "M_ue_ller"});
    addRow({.projectKey = other, .text = "x"});
    EXPECT_EQ(CProjects().GetProjectName(key), "P");
    // Key 0 belongs to no booking and gives an empty name, not an error.
    EXPECT_EQ(CProjects().GetProjectName(0), "");
    EXPECT_EQ(CProjects().GetLastTKeyFromLog("P"), key);
    EXPECT_EQ(CProjects().GetNumberOfEntrysInLog("P"), 1);
    // An empty project name counts across projects: one row in "P" and one in "Q" make two.
    EXPECT_EQ(CProjects().GetNumberOfEntrysInLog(""), 2);
    EXPECT_TRUE(CProjects().IsEntryAvailableInProgramLog(
        "P", "Müller", "10.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00", 0, false));
    // Each field alone makes it another booking; the kind too.
    const struct {
        // Each entry below departs from the matching call above in one value only, so a field left
        // out of the comparison makes exactly its entry fail. "Mueller" shows that the stored
        // "M_ue_ller" stands for the umlaut alone.
        const char *project, *text, *date, *start, *end, *time;
        bool action;
    } others[] = {
        {"Q", "Müller", "10.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00", false},
        {"P", "Mueller", "10.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00", false},
        {"P", "Müller", "11.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00", false},
        {"P", "Müller", "10.03.2025", "10:00:01 Uhr", "10:30:00 Uhr", "00:30:00", false},
        {"P", "Müller", "10.03.2025", "10:00:00 Uhr", "10:31:00 Uhr", "00:30:00", false},
        {"P", "Müller", "10.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:31:00", false},
        {"P", "Müller", "10.03.2025", "10:00:00 Uhr", "10:30:00 Uhr", "00:30:00", true},
    };
    for (const auto& o : others)
        EXPECT_FALSE(CProjects().IsEntryAvailableInProgramLog(o.project, o.text, o.date, o.start,
                                                              o.end, o.time, 0, o.action))
            << o.project << " " << o.text << " " << o.date << " " << o.start << " " << o.end << " "
            << o.time << " " << o.action;
}

TEST_F(BookingRows, DeletionsMatchProjectAndKind) {
    const qint64 activity = addRow({.projectKey = project, .action = 1});
    EXPECT_NO_THROW(CProjects().DeleteInProgramLog("Unbekannt", int(activity), true));
    // Right project and key but the wrong kind: the row has to survive this call as well as the
    // one for an unknown project.
    CProjects().DeleteInProgramLog("P", int(activity), false);
    EXPECT_EQ(count("T_SysActionLog"), 1);
    CProjects().DeleteInProgramLog("P", int(activity), true);
    EXPECT_EQ(count("T_SysActionLog"), 0);

    // Two rows to delete, a plain program and one still running with an empty end time, and two to
    // keep, an activity and a cost.
    addRow({.projectKey = project, .text = "Finder", .action = 0});
    addRow({.projectKey = project, .text = "läuft", .endTime = ""});
    addRow({.projectKey = project, .text = "Tätigkeit", .action = 1});
    addRow({.projectKey = project, .text = "Kosten", .endTime = "-", .amount = 3});
    CProjects().DeleteAllPrograms("P", QString());
    EXPECT_EQ(count("T_SysActionLog"), 2);
    // The total of two alone would not tell which rows survived; this shows that they are the
    // activity and the cost.
    EXPECT_EQ(count("T_SysActionLog", "bAction = 1 OR sEndTime = '-'"), 2);

    // Unlike the call before, this removes activities and costs too.
    CProjects().ClearProgramLog("P");
    EXPECT_EQ(count("T_SysActionLog"), 0);
}

} // namespace
