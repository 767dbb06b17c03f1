/*
 * Checks the functions that tidy and judge what a user types into the date, time and duration
 * fields of a booking. The tests put text into plain QLineEdit widgets, call one function and
 * compare both its return value and the text it left behind, because the functions rewrite the
 * fields in place. Where the region or the current day matters, a RegionScope has to be alive
 * during the call. The cases sit in tables, so a new rule is usually one more row.
 */
#include "booking/BookingFields.h"
#include "support/RegionScope.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace BookingFields;

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Supplies the parts a typed date leaves out: "5" becomes 05.03.2026 and "0504" becomes
// 05.04.2026. Changing the month or year here changes those expected texts.
const QDateTime kNow(QDate(2026, 3, 10), QTime(14, 5, 30));

// The text typed, the expected return value of LeaveDate and the text expected in the field
// afterwards.
struct DateCase {
    const char* typed;
    bool accepted;
    const char* shown;
};

class LeavingTheDate : public ::testing::TestWithParam<DateCase> {};

// A refused date ends in one of two ways: an impossible day such as 31.02.2007 stays in the field
// to be corrected, while "abc" is cleared. Both return false, as does an empty field.
TEST_P(LeavingTheDate, CompletesAndWritesTheGermanShortDate) {
    // The result must not follow the region, so each row runs under both with the same expected
    // text.
    for (const auto& region : {RegionScope::german(), RegionScope::american()}) {
        RegionScope scope(region, kNow);
        QLineEdit field;
        field.setText(QString::fromUtf8(GetParam().typed));
        EXPECT_EQ(LeaveDate(field), GetParam().accepted) << GetParam().typed;
        EXPECT_EQ(field.text(), QString::fromUtf8(GetParam().shown)) << GetParam().typed;
    }
}

// 29.02. appears with a leap year and a common year, so the day is checked against the real
// calendar. "050308" shows that a two-digit year lands in 2008.
INSTANTIATE_TEST_SUITE_P(Typed, LeavingTheDate,
                         ::testing::Values(DateCase{"5", true, "05.03.2026"},
                                           DateCase{"0504", true, "05.04.2026"},
                                           DateCase{"050308", true, "05.03.2008"},
                                           DateCase{"29.02.2008", true, "29.02.2008"},
                                           DateCase{"31.02.2007", false, "31.02.2007"},
                                           DateCase{"29.02.2007", false, "29.02.2007"},
                                           DateCase{"", false, ""}, DateCase{"abc", false, ""}));

// 10:00:00 plus 13:59:59 reaches 23:59:59 exactly and needs no cut. 22:30:00 plus 02:00:00 would
// be 00:30:00 on the next day and is held at 23:59:59 instead.
TEST(EndFromDuration, EndsTheBookingAtTheLastSecondOfItsDayAtTheLatest) {
    struct {
        const char *start, *duration, *end;
    } cases[] = {
        {"08:00:00 Uhr", "01:30:00", "09:30:00 Uhr"},
        {"10:00:00 Uhr", "13:59:59", "23:59:59 Uhr"},
        {"22:30:00 Uhr", "02:00:00", "23:59:59 Uhr"},
        // Three-digit hours are still past the end of the day.
        {"00:00:00 Uhr", "100:00:00", "23:59:59 Uhr"},
        {"01:00:00 Uhr", "123:00:00", "23:59:59 Uhr"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EndFromDuration(c.start, c.duration), QString(c.end)) << c.start << c.duration;
}

// The first four texts go into the fields, and the last four are expected there after the check,
// whether or not it found a fault.
struct CheckCase {
    const char *date, *start, *end, *duration;
    TimeFault fault;
    const char *dateAfter, *startAfter, *endAfter, *durationAfter;
};

// Equal start and end pass with a duration of 00:00:00, but an end one second earlier is reported
// as a fault of the start.
TEST(CheckTimes, CompletesTheFieldsAndReportsTheFirstFault) {
    // The "x" in the duration shows whether the field was written: 09:00:00 to 10:30:00 replaces
    // it with 01:30:00, while an end beginning with "-" leaves it standing.
    const CheckCase cases[] = {
        {"15.3.2008", "09:00:00", "10:30:00", "x", TimeFault::None, "15.03.2008", "09:00:00 Uhr",
         "10:30:00 Uhr", "01:30:00"},
        {"15.03.2008", "09:00:00 Uhr", "09:00:00 Uhr", "x", TimeFault::None, "15.03.2008",
         "09:00:00 Uhr", "09:00:00 Uhr", "00:00:00"},
        // Refused times last nothing.
        {"15.03.2008", "09:00:00 Uhr", "08:59:59 Uhr", "00:10:00", TimeFault::Start, "15.03.2008",
         "09:00:00 Uhr", "08:59:59 Uhr", "00:00:00"},
        // The date is reported alone; the end then gets no " Uhr".
        {"31.02.2007", "25:00:00", "12:60:00", "x", TimeFault::Date, "31.02.2007", "25:00:00 Uhr",
         "12:60:00", "00:00:00"},
        {"15.03.2008", "25:00:00", "12:00:00", "x", TimeFault::Start, "15.03.2008", "25:00:00 Uhr",
         "12:00:00 Uhr", "00:00:00"},
        {"15.03.2008", "09:00:00", "12:60:00", "x", TimeFault::End, "15.03.2008", "09:00:00 Uhr",
         "12:60:00 Uhr", "00:00:00"},
        // Without times only the date and the start count, and the duration stays.
        {"15.03.2008", "09:00:00", "-", "00:00:00", TimeFault::None, "15.03.2008", "09:00:00 Uhr",
         "-", "00:00:00"},
        {"15.03.2008", "25:00:00", "-", "x", TimeFault::Start, "15.03.2008", "25:00:00 Uhr", "-",
         "x"},
        {"15.03.2008", "09:00:00", "-5", "x", TimeFault::End, "15.03.2008", "09:00:00 Uhr", "-5",
         "x"},
        {"15.03.2008", "", "10:00:00", "x", TimeFault::Start, "15.03.2008", " Uhr", "10:00:00 Uhr",
         "00:00:00"},
    };
    RegionScope scope(RegionScope::german(), kNow);
    for (const CheckCase& c : cases) {
        QLineEdit date(c.date), start(c.start), end(c.end), duration(c.duration);
        // The date goes in by address because a window may have none. The fields refer to the
        // widgets themselves, which is why the new texts can be read from them below.
        const TimeFields fields{&date, start, end, duration};
        const TimeFault fault = CheckTimes(fields);
        EXPECT_EQ(fault, c.fault) << c.date << " " << c.start << " " << c.end;
        EXPECT_EQ(date.text(), QString(c.dateAfter));
        EXPECT_EQ(start.text(), QString(c.startAfter));
        EXPECT_EQ(end.text(), QString(c.endAfter));
        EXPECT_EQ(duration.text(), QString(c.durationAfter));
        // A message is asked for only when there is a fault. The test requires some text, not a
        // certain wording.
        if (fault != TimeFault::None) {
            EXPECT_FALSE(FaultMessage(fault).isEmpty());
        }
    }
}

// With a null date the times are still checked and the duration is filled in, here 10:00:00 less
// 09:15:00. FaultField hands back the very widget at fault, or null for the absent date, so a
// caller must test the result before using it.
TEST(CheckTimes, AWindowWithoutADateChecksTheTimesAlone) {
    QLineEdit start("09:15:00"), end("10:00:00"), duration;
    const TimeFields fields{nullptr, start, end, duration};
    EXPECT_EQ(CheckTimes(fields), TimeFault::None);
    EXPECT_EQ(duration.text(), "00:45:00");
    EXPECT_EQ(FaultField(fields, TimeFault::End), &end);
    EXPECT_EQ(FaultField(fields, TimeFault::Date), nullptr);
}

// One digit counts as the hour, and four digits as hour and minute. Seven digits are not cut down
// to a time that would fit but become midnight like any other unreadable text.
TEST(LeaveTime, TypedDigitsBecomeATimeAndRubbishBecomesMidnight) {
    struct {
        const char *typed, *shown;
    } cases[] = {{"0915", "09:15:00"}, {"9", "09:00:00"}, {"14.30", "14:30:00"},
                 {"abc", "00:00:00"},  {"", "00:00:00"},  {"1234567", "00:00:00"}};
    for (const auto& c : cases) {
        QLineEdit field(c.typed);
        LeaveTime(field);
        EXPECT_EQ(field.text(), QString(c.shown)) << c.typed;
    }
}

// Each part turns over on its own: 59 seconds step up to 00 and the minute stays 20. A
// selectedAfter of -1 means the selection is not compared for that row.
TEST(StepSelectedTimePart, StepsThePartUnderTheSelectionAndWrapsWithoutCarry) {
    struct {
        const char* text;
        int selectionStart, selectionLength;
        bool up;
        const char* after;
        int selectedAfter;
    } cases[] = {
        {"10:20:59 Uhr", 0, 0, true, "10:20:00 Uhr", 6},  // nothing selected: the seconds
        {"10:20:59 Uhr", 0, 12, true, "10:20:00 Uhr", 6}, // too long a selection: the seconds
        {"00:20:59 Uhr", 0, 2, false, "23:20:59 Uhr", 0},
        {"23:20:59 Uhr", 0, 2, true, "00:20:59 Uhr", 0},
        {"10:59:00 Uhr", 3, 2, true, "10:00:00 Uhr", 3},
        {"10:00:00 Uhr", 3, 2, false, "10:59:00 Uhr", 3},
        {"10:20:59 Uhr", 9, 2, true, "10:20:59 Uhr", 9}, // begins with a letter
        {"-", 0, 0, true, "-", -1},
    };
    for (const auto& c : cases) {
        QLineEdit field(c.text);
        field.setSelection(c.selectionStart, c.selectionLength);
        // The return value must be true exactly when the text changed, so the "Uhr" and "-" rows
        // expect false.
        EXPECT_EQ(StepSelectedTimePart(field, c.up), QString(c.after) != c.text) << c.text;
        EXPECT_EQ(field.text(), QString(c.after)) << c.text << " at " << c.selectionStart;
        if (c.selectedAfter >= 0) {
            // QLineEdit reports -1 when nothing is selected, so this also proves that the part
            // stays selected and a further step would hit it again.
            EXPECT_EQ(field.selectionStart(), c.selectedAfter) << c.text;
        }
    }
}

// Amounts are rounded to two decimals, so 0.2777 gives 0,28. A negative amount that rounds to zero
// loses its minus sign.
TEST(AmountText, GermanSeparatorsInEveryRegion) {
    for (const auto& region : {RegionScope::german(), RegionScope::american()}) {
        RegionScope scope(region);
        EXPECT_EQ(AmountText(1234.5), "1.234,50");
        EXPECT_EQ(AmountText(-12.5), "-12,50");
        EXPECT_EQ(AmountText(1234567.891), "1.234.567,89");
        EXPECT_EQ(AmountText(0.2777), "0,28");
        EXPECT_EQ(AmountText(-0.001), "0,00");
        EXPECT_EQ(AmountText(0), "0,00");
    }
}

} // namespace
