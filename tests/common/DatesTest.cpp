/*
 * Covers the conversions between German date text, the region's own date format, the year-first
 * form for the database and the form chosen for display. German text with the day first is the
 * common input; the region decides what the system form looks like, while the display form comes
 * from the global sgDateFormat. Scopes set the region, the clock and that global for one block and
 * must outlive the calls that depend on them.
 */
#include "common/mdlMain_dates.h"
#include "common/mdlMain_display.h"
#include "support/RegionScope.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* in;
    const char* out;
};

// Formats and restores mdlMain::sgDateFormat around a test.
class DateFormatScope {
public:
    // The old value is copied in the initialiser, before the body overwrites the global; the
    // destructor puts it back even when an assertion leaves the test early.
    explicit DateFormatScope(const QString& form) : m_saved(mdlMain::sgDateFormat) {
        mdlMain::sgDateFormat = form;
    }
    ~DateFormatScope() { mdlMain::sgDateFormat = m_saved; }

private:
    QString m_saved;
};

// Fixed clock for the region scopes, so that results do not depend on the day the tests run.
const QDateTime kNow(QDate(2024, 6, 12), QTime(10, 0));

} // namespace

TEST(GermanDates, ShortAndLongForms) {
    using mdlMain::FormatDateToGerman;
    EXPECT_EQ(FormatDateToGerman(QDate(2003, 5, 5), false), "05.05.2003");
    // The short form pads the day to two digits, the long one does not: "05.05.2003" but "5. Mai
    // 2003".
    EXPECT_EQ(FormatDateToGerman(QDate(2003, 5, 5), true), "Montag, 5. Mai 2003");
    EXPECT_EQ(FormatDateToGerman(QDate(2007, 12, 14), true), "Freitag, 14. Dezember 2007");
    EXPECT_EQ(FormatDateToGerman(QDate(2009, 3, 1), true), "Sonntag, 1. März 2009");
    EXPECT_EQ(FormatDateToGerman(QDate(2008, 10, 4), true), "Samstag, 4. Oktober 2008");
}

TEST(GermanDates, WeekdayAndMonthNames) {
    using mdlMain::GetDayOfWeek;
    using mdlMain::GetMonthInDate;
    // Days count from 1 for Sunday to 7 for Saturday, unlike QDate::dayOfWeek(), where Monday is
    // 1. The second argument chooses the full or the two-letter name, and numbers outside the
    // range give an empty text.
    EXPECT_EQ(GetDayOfWeek(1, true), "Sonntag");
    EXPECT_EQ(GetDayOfWeek(7, false), "Sa");
    for (int outside : {0, 8}) {
        EXPECT_EQ(GetDayOfWeek(outside, true), "");
        EXPECT_EQ(GetDayOfWeek(outside, false), "");
    }
    // "Names" takes the month out of a date text, with or without a leading zero; "Numbers" turns
    // a German month name into two digits, ignoring case. Month 13, an English name or an unknown
    // mode gives an empty text.
    EXPECT_EQ(GetMonthInDate("30.05.2003", "Names"), "Mai");
    EXPECT_EQ(GetMonthInDate("22.5.2003", "Names"), "Mai");
    EXPECT_EQ(GetMonthInDate("22.10.2003", "Names"), "Oktober");
    EXPECT_EQ(GetMonthInDate("30.13.2003", "Names"), "");
    EXPECT_EQ(GetMonthInDate("Mai", "Numbers"), "05");
    EXPECT_EQ(GetMonthInDate("märz", "Numbers"), "03");
    EXPECT_EQ(GetMonthInDate("May", "Numbers"), "");
    EXPECT_EQ(GetMonthInDate("30.05.2003", "Other"), "");
}

TEST(GermanDates, TimeOfDayInEveryRegion) {
    const QTime evening(18, 5, 53), morning(9, 5, 3);
    {
        // The inner blocks end each region before the next one is set.
        RegionScope german;
        EXPECT_EQ(mdlMain::FormatTimeToGerman(evening), "18:05:53 Uhr");
    }
    auto oneDigitHour = RegionScope::german();
    // A region with a one-digit hour shows through as "9:05:03 Uhr", whereas the American region
    // still gives the two-digit 24-hour form.
    oneDigitHour.longTime = "H:mm:ss";
    {
        RegionScope region(oneDigitHour);
        EXPECT_EQ(mdlMain::FormatTimeToGerman(morning), "9:05:03 Uhr");
    }
    RegionScope american(RegionScope::american());
    EXPECT_EQ(mdlMain::FormatTimeToGerman(evening), "18:05:53 Uhr");
    EXPECT_EQ(mdlMain::FormatTimeToGerman(morning), "09:05:03 Uhr");
    // The suffix is appended without looking at the text, so an empty time yields " Uhr" with its
    // leading space.
    EXPECT_EQ(mdlMain::FormatLongTimeToOldLongTime(""), " Uhr");
}

TEST(SystemDates, MonthDayYearWithSlashAndTwoDigitYears) {
    // The result must not depend on how wide today's month is: 05.06.2003, the fifth of June,
    // becomes 06/05/03 on both days.
    for (const QDate today : {QDate(2024, 6, 5), QDate(2024, 12, 24)}) {
        // 6/5/24 has its separator at the second character, 12/24/24 at the third.
        RegionScope region(RegionScope::american(), QDateTime(today, QTime(12, 0)));
        for (const Case& c : {Case{"05.06.2003", "06/05/03"}, Case{"30.05.2003", "05/30/03"},
                              Case{"14.12.2007", "12/14/07"}, Case{"5.05.2003", "05/05/03"}})
            EXPECT_EQ(mdlMain::FormatDateToSystem(c.in), c.out) << c.in;
    }
}

TEST(SystemDates, DayMonthYearWithPoints) {
    RegionScope region(RegionScope::german(), kNow);
    // A one-digit day is padded, but a two-digit year, an impossible date such as 31.02.2007 or
    // other text yields an empty string.
    for (const Case& c :
         {Case{"14.12.2007", "14.12.2007"}, Case{"5.05.2003", "05.05.2003"}, Case{"30.05.03", ""},
          Case{"", ""}, Case{"31.02.2007", ""}, Case{"abc", ""}})
        EXPECT_EQ(mdlMain::FormatDateToSystem(c.in), c.out) << c.in;
}

TEST(SystemDates, StoredDateReadsBackInEveryRegion) {
    for (const auto& settings : {RegionScope::german(), RegionScope::american()}) {
        RegionScope region(settings, kNow);
        QDate read;
        // Day and month differ, so swapping them would read 3 January. The American form carries
        // only "05" as its year, which has to come back as 2005.
        ASSERT_TRUE(fw::Regional::readDate(mdlMain::FormatDateToSystem("01.03.2005"), read));
        EXPECT_EQ(read, QDate(2005, 3, 1));
    }
}

TEST(SystemDates, SqlDate) {
    for (const auto& settings : {RegionScope::german(), RegionScope::american()}) {
        RegionScope region(settings, kNow);
        // The parts are only rearranged, never checked against the calendar: 31.02.2007 becomes
        // 2007-02-31, where FormatDateToSystem returns nothing. Text that is not a single date,
        // such as a range, passes through unchanged.
        for (const Case& c : {Case{"14.12.2007", "2007-12-14"}, Case{"5.5.2003", "2003-05-05"},
                              Case{"ab.cd.efgh", "efgh-cd-ab"}, Case{"31.02.2007", "2007-02-31"},
                              Case{"05.05.2003 – 07.05.2003", "05.05.2003 – 07.05.2003"}})
            EXPECT_EQ(mdlMain::FormatDateToSystemDB(c.in), c.out) << c.in;
    }
}

TEST(DisplayDates, EveryFormFromEveryForm) {
    struct Row {
        const char* form;
        const char* in;
        const char* out;
    };
    RegionScope region(RegionScope::german(), kNow);
    // The form is a sample date whose shape counts, not its value. The weekday is worked out anew:
    // the form says "Dienstag", but 30 May 2003 gives "Freitag". Spaces around the form are
    // ignored, and with an empty form the day loses its padding, as in "5.05.2003".
    for (const Row& r : {
             Row{"30.05.2003", "Freitag, 14. Dezember 2007", "14.12.2007"},
             Row{"30.05.2003", "Mo, 05. Mai 2003", "05.05.2003"},
             Row{"30.05.2003", "Montag, 5. Mai 2003", "05.05.2003"},
             Row{"30.05.2003", "05. Mai 2003", "05.05.2003"},
             Row{"30.05.2003", "5. Mai 2003", "05.05.2003"},
             Row{"Dienstag, 30. Mai 2003", "30.05.2003", "Freitag, 30. Mai 2003"},
             Row{"Di, 30. Mai 2003", "14.12.2007", "Fr, 14. Dezember 2007"},
             Row{"30. Mai 2003", "01.03.2003", "01. März 2003"},
             Row{"  30.05.2003 ", "Montag, 5. Mai 2003", "05.05.2003"},
             Row{"", "Montag, 5. Mai 2003", "5.05.2003"},
             Row{"", "30.05.2003", "30.05.2003"},
         }) {
        DateFormatScope form(r.form);
        EXPECT_EQ(mdlMain::FormatDate(r.in), r.out) << r.form << " / " << r.in;
    }
}

TEST(DisplayDates, ADateIsWrittenAsItsGermanTextInEveryForm) {
    for (const bool german : {true, false}) {
        RegionScope region(german ? RegionScope::german() : RegionScope::american(), kNow);
        for (const char* form : {"30.05.2003", "30. Mai 2003", "Di, 30. Mai 2003",
                                 "Dienstag, 30. Mai 2003", " Di, 30. Mai 2003 ", "", "Mai"}) {
            for (const QDate date : {QDate(2003, 5, 30), QDate(2024, 2, 29), QDate(1999, 12, 5)})
                EXPECT_EQ(mdlMain::FormatDate(date, form),
                          mdlMain::FormatDate(mdlMain::FormatDateToGerman(date, false), form))
                    << form << " / " << date.toString().toStdString();
        }
    }
}

TEST(DisplayDates, TextThatNamesNoDateComesBackUnchanged) {
    RegionScope region(RegionScope::german(), kNow);
    DateFormatScope form("Dienstag, 30. Mai 2003");
    for (const char* text : {"", "-", "31.02.2007", "irgendwann"})
        EXPECT_EQ(mdlMain::FormatDate(text), text) << text;
}

TEST(DisplayDates, MonthDayYearRegion) {
    RegionScope region(RegionScope::american(), kNow);
    DateFormatScope form("Di, 30. Mai 2003");
    // The input stays day first even where the region puts the month first: this is 5 June, not 6
    // May.
    EXPECT_EQ(mdlMain::FormatDate("05.06.2003"), "Do, 05. Juni 2003");
}
