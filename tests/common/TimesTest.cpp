/*
 * Covers times as text: arithmetic through seconds, the validity check, the display forms and the
 * completion of typed input. The same text can be a time of day, marked "Uhr", or a duration,
 * which may run past 24 hours, so many calls take a flag or rely on the suffix to tell them apart.
 * Display depends on the global sgTimeFormat, which a scope sets and restores around each row.
 */
#include "common/CTime.h"
#include "common/mdlMain_display.h"
#include "common/mdlMain_times.h"
#include "support/RegionScope.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Sets sgTimeFormat for one block and restores the previous value at its end, so no row's form
// leaks into the next.
class TimeFormatScope {
public:
    explicit TimeFormatScope(const QString& form) : m_saved(mdlMain::sgTimeFormat) {
        mdlMain::sgTimeFormat = form;
    }
    ~TimeFormatScope() { mdlMain::sgTimeFormat = m_saved; }

private:
    QString m_saved;
};

} // namespace

TEST(TimeArithmetic, SecondsFromEveryWrittenForm) {
    RegionScope region;
    // The suffix and the leading zero change the reading: "08:30" is 8 hours 30 minutes, 30600
    // seconds, "5:30 min." is 5 * 60 + 30 = 330, and "8:30" without either counts as 30. Hours may
    // have more than two digits: 100:00:00 is 360000.
    const std::pair<const char*, int> cases[] = {
        {"08:30:00 Uhr", 30600},
        {"23:59:59", 86399},
        {"08.30.00", 30600},
        {"8:30:00 Uhr", 30600},
        {"08:30", 30600},
        {"08:30 Uhr", 30600},
        {"5:30 min.", 330},
        {"12:30 min.", 750},
        {"100:00:00", 360000},
        {"1234:05:06", 4442706},
        {"8:30", 30},
        {"-", 0},
        {"", 0},
        {"01:30 Std", 3600},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(CTime::GetSecondsFromFormatedTime(text), seconds) << text;
}

TEST(TimeArithmetic, DurationTextsWithoutDayWrap) {
    // The flag folds the hours into the minutes: 3661 seconds are 01:01:01, or 61:01 as minutes
    // and seconds. Hours grow beyond two digits and do not start again at 24.
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "00:00:00", "00:00"},         {59, "00:00:59", "00:59"},
        {3661, "01:01:01", "61:01"},      {86399, "23:59:59", "1439:59"},
        {360000, "100:00:00", "6000:00"}, {4442706, "1234:05:06", "74045:06"},
    };
    for (const auto& [seconds, normal, minutesOnly] : cases) {
        EXPECT_EQ(CTime::GetFormatedTimeFromSeconds(seconds, false), normal) << seconds;
        EXPECT_EQ(CTime::GetFormatedTimeFromSeconds(seconds, true), minutesOnly) << seconds;
    }
}

TEST(TimeArithmetic, DifferencesAndSums) {
    RegionScope region;
    EXPECT_EQ(CTime::GetDifferencesFromTimes("23:59:59 Uhr", "23:59:59 Uhr"), "00:00:00");
    // The first argument is the start and the second the end; the variant in seconds turns
    // negative when the end lies earlier.
    EXPECT_EQ(CTime::GetDifferencesFromTimes("08:00:00 Uhr", "09:30:15 Uhr"), "01:30:15");
    EXPECT_EQ(CTime::CalculateDifferenceFromTimesInSeconds("09:00:00 Uhr", "08:00:00 Uhr"), -3600);
    // Sums are durations, so 23 plus 2 hours is 25:00:00, not 01:00:00.
    EXPECT_EQ(CTime::AddTimeOnOtherTime("23:00:00", "02:00:00"), "25:00:00");
    EXPECT_EQ(CTime::AddTimeOnOtherTime("99:30:00", "00:45:00"), "100:15:00");
    EXPECT_EQ(CTime::GetOldLongTimeFormat("18:05:53"), "18:05:53 Uhr");
}

TEST(TimeArithmetic, CheckTime) {
    struct Row {
        const char* text;
        bool timeOfDay, dashOnly, valid;
    };
    // With timeOfDay set, the text must be a real clock time with two-digit parts, so 24:00:00 and
    // 08:60:00 fail. Without it only the shape counts: 99:99:99 passes, 125:00:00 does not. With
    // dashOnly set, "-" passes and even a correct time is refused.
    for (const Row& r : {
             Row{"08:30:00 Uhr", true, false, true},
             Row{"08:30:00 Uhr", false, false, true},
             Row{"23:59:59 Uhr", true, false, true},
             Row{"24:00:00 Uhr", true, false, false},
             Row{"08:60:00 Uhr", true, false, false},
             Row{"8:30:00 Uhr", true, false, false},
             Row{"08.30.00 Uhr", true, false, false},
             Row{"125:00:00", false, false, false},
             Row{"99:99:99", false, false, true},
             Row{"01:30", false, false, false},
             Row{"-", false, true, true},
             Row{"08:30:00 Uhr", true, true, false},
             Row{"", true, false, false},
             Row{"", false, false, false},
         })
        EXPECT_EQ(mdlMain::CheckForACorrectTime(r.text, r.timeOfDay, r.dashOnly), r.valid)
            << r.text << " " << r.timeOfDay << r.dashOnly;
}

TEST(TimeDisplay, EveryForm) {
    struct Row {
        const char* form;
        const char* text;
        bool duration;
        const char* shown;
    };
    RegionScope region;
    // "hh:mm" rounds to the nearest minute: 01:29:30 shows 01:30, 01:29:29 shows 01:29. The last
    // minute of the day is the exception, since 23:59:45 stays 23:59 rather than reaching 24:00.
    // "Industriestunden" shows durations as decimal hours, so 20 minutes are 1200 / 3600 = 0,33,
    // and leaves times of day alone. Decimal input needs a comma: "1,5" is 01:30:00, while "1.5"
    // is taken as the hour text. An unknown form gives an empty text.
    for (const Row& r : {
             Row{"hh:mm:ss", "01:30:00", true, "01:30:00"},
             Row{"hh:mm:ss", "08:30 Uhr", false, "08:30:00 Uhr"},
             Row{"hh:mm:ss", "8:30:00", false, "08:30:00"},
             Row{"hh:mm:ss", "08:30", false, "08:30:00"},
             Row{"hh:mm:ss", "8", false, "08:00:00"},
             Row{"hh:mm:ss", "123", true, "123:00:00"},
             Row{"hh:mm:ss", "", true, ":00:00"},
             Row{"hh:mm:ss", "5:30 min.", true, "00:05:30 Uhr"},
             Row{"hh:mm:ss", "1,5", true, "01:30:00"},
             Row{"hh:mm:ss", "1,50 Std", true, "01:30:00"},
             Row{"hh:mm:ss", "1.5", true, "1.5:00:00"},
             Row{"hh:mm:ss", "08:30:00 Uhr", false, "08:30:00 Uhr"},
             Row{"hh:mm:ss", "1:30:00 Uhr", false, "1:30:00 Uhr"},
             Row{"hh:mm:ss", "01:30 Std", true, "01:30 Std"},
             Row{"hh:mm:ss", "-", false, "-"},
             Row{"hh:mm", "01:30:00", true, "01:30 Std"},
             Row{"hh:mm", "01:29:30", true, "01:30 Std"},
             Row{"hh:mm", "01:29:29", true, "01:29 Std"},
             Row{"hh:mm", "22:59:45 Uhr", false, "23:00 Uhr"},
             Row{"hh:mm", "23:59:45 Uhr", false, "23:59 Uhr"},
             Row{"hh:mm", "23:59:59", true, "23:59 Std"},
             Row{"hh:mm", "100:00:00", true, "100:00 Std"},
             Row{"hh:mm", "08:30 Uhr", false, "08:30 Uhr"},
             Row{"hh:mm", "-", true, "-"},
             Row{"mm:ss", "00:00:59", true, "00:59 min."},
             Row{"mm:ss", "01:30:00", true, "90:00 min."},
             Row{"mm:ss", "08:30:00 Uhr", false, "510:00 min."},
             Row{"Industriestunden", "00:20:00", true, "0,33 Std"},
             Row{"Industriestunden", "01:30:00", true, "1,50 Std"},
             Row{"Industriestunden", "100:00:00", true, "100,00 Std"},
             Row{"Industriestunden", "00:00:00", true, "0,00 Std"},
             Row{"Industriestunden", "-", true, "0,00 Std"},
             Row{"Industriestunden", "-", false, "-"},
             Row{"Industriestunden", "08:30:00 Uhr", false, "08:30:00 Uhr"},
             Row{" hh:mm ", "01:30:00", true, "01:30 Std"},
             Row{"", "-", true, ""},
             Row{"Sekunden", "01:30:00", true, ""},
         }) {
        TimeFormatScope form(r.form);
        EXPECT_EQ(mdlMain::FormatTime(r.text, r.duration), r.shown)
            << r.form << " / " << r.text << " / " << r.duration;
    }
}

TEST(TimeDisplay, DecimalHoursWithTheDecimalPoint) {
    RegionScope region(RegionScope::american());
    TimeFormatScope form("Industriestunden");
    // The decimal comma is fixed: a region that writes a point neither changes the output nor
    // stops "1,50 Std" from being read back.
    EXPECT_EQ(mdlMain::FormatTime("01:30:00", true), "1,50 Std");
    // The second scope saves "Industriestunden" and is destroyed first, so the global ends at the
    // value it had before the test.
    TimeFormatScope full("hh:mm:ss");
    EXPECT_EQ(mdlMain::FormatTime("1,50 Std", true), "01:30:00");
}

TEST(TimeInput, TypedStartAndEndTimes) {
    // Digits fill hours, minutes and seconds from the left in pairs, and a single last digit is
    // padded: "143" is 14:03:00 and "14305" is 14:30:05. More than six digits fall back to
    // 00:00:00. Values are not range-checked, so "7560" gives 75:60:00, and "pm" does not add
    // twelve hours.
    const std::pair<const char*, const char*> cases[] = {
        {"8", "08:00:00"},         {"14", "14:00:00"},    {"143", "14:03:00"},
        {"1430", "14:30:00"},      {"14305", "14:30:05"}, {"143015", "14:30:15"},
        {"14:30 Uhr", "14:30:00"}, {"14.30", "14:30:00"}, {"2 pm", "02:00:00"},
        {"-1", "00:00:00"},        {"9-30", "9-:30:00"},  {"1430151", "00:00:00"},
        {"", "00:00:00"},          {"99", "99:00:00"},    {"7560", "75:60:00"},
    };
    for (const auto& [typed, result] : cases)
        EXPECT_EQ(mdlMain::TimeInput(typed), result) << typed;
}

TEST(TimeInput, DurationField) {
    struct Row {
        const char* form;
        const char* typed;
        const char* shown;
        bool usable;
    };
    RegionScope region;
    // The field is rewritten in place and the return value says whether it holds a usable
    // duration. Empty or unsuitable input resets it to 00:00:00 and returns false. A bare number
    // counts as hours, so "130" becomes 130:00:00.
    for (const Row& r : {
             Row{"hh:mm:ss", "", "00:00:00", false},
             Row{"hh:mm:ss", "1:30:00", "01:30:00", true},
             Row{"hh:mm:ss", "1:30", "1:30", true},
             Row{"hh:mm:ss", "01:30 Uhr", "00:00:00", false},
             Row{"hh:mm:ss", "0-30", "00:00:00", false},
             Row{"hh:mm:ss", "130", "130:00:00", true},
             Row{"Industriestunden", "1,5", "01:30:00", true},
         }) {
        TimeFormatScope form(r.form);
        QLineEdit field;
        field.setText(r.typed);
        EXPECT_EQ(mdlMain::FormatTimeField(field), r.usable) << r.typed;
        EXPECT_EQ(field.text(), r.shown) << r.typed;
        // The field shows "1,5" as 01:30:00 even under "Industriestunden", yet the chosen display
        // form must be unchanged after the call.
        EXPECT_EQ(mdlMain::sgTimeFormat, r.form);
    }
}
