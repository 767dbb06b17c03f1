/*
 * Checks how a typed date is completed in its input field under a fixed German region and clock.
 * Each row is formatted twice, without and with wildcards allowed, because the flag decides
 * whether a "*" is dropped or kept for a search pattern.
 */
#include "common/mdlMain_dates.h"
#include "support/RegionScope.h"

#include <QLineEdit>
#include <gtest/gtest.h>

TEST(DateField, CompletesWithTheCurrentMonthAndYear) {
    struct Row {
        const char* typed;
        const char* plain;
        const char* wildcards;
    };
    // The fixed clock, 12 June 2024, supplies the missing parts: "5" becomes 05.06.2024 and "123"
    // becomes day 12, month 03 of 2024. A two-digit year is kept as typed, and nothing is checked
    // against the calendar, so "3213" gives 32.13.2024.
    RegionScope region(RegionScope::german(), QDateTime(QDate(2024, 6, 12), QTime(9, 0)));
    for (const Row& r : {
             Row{"", "", ""},
             Row{"   ", "", ""},
             Row{"5", "05.06.2024", "05.06.2024"},
             Row{"15", "15.06.2024", "15.06.2024"},
             Row{"123", "12.03.2024", "12.03.2024"},
             Row{"1203", "12.03.2024", "12.03.2024"},
             Row{"12.3", "12.03.2024", "12.03.2024"},
             Row{"12.03.", "12.03.2024", "12.03.2024"},
             Row{"12.05.2", "12.05.2024", "12.05.2024"},
             Row{"120305", "12.03.05", "12.03.05"},
             Row{"12.03.05", "12.03.05", "12.03.05"},
             Row{"15032005", "15.03.2005", "15.03.2005"},
             Row{"15.03.2005", "15.03.2005", "15.03.2005"},
             Row{"15.3.2005", "15.03.2005", "15.03.2005"},
             Row{"1.3.2005", "01.03.2005", "01.03.2005"},
             Row{"15/03/2005", "15.03.2005", "15.03.2005"},
             Row{"1.5", "15.06.2024", "15.06.2024"},
             Row{"7.12.", "71.12.2024", "71.12.2024"},
             Row{"1.03.2005", "1032005", "1032005"},
             Row{"1a/2", "12.06.2024", "12.06.2024"},
             Row{"3213", "32.13.2024", "32.13.2024"},
             Row{"abc", "", ""},
             Row{"*", "", "*."},
             Row{"12*", "12.06.2024", "12.*"},
             Row{"12.0*", "12.00.2024", "12.01*"},
             Row{"0*.0*", "00.06.2024", "01*.0*"},
             Row{"*.03.2005", "0032005", "*.03.2005"},
         }) {
        QLineEdit field;
        field.setText(r.typed);
        mdlMain::FormatDateField(field, false);
        EXPECT_EQ(field.text(), r.plain) << r.typed;
        // The first call has overwritten the field, so the typed text must be set again before the
        // second.
        field.setText(r.typed);
        mdlMain::FormatDateField(field, true);
        EXPECT_EQ(field.text(), r.wildcards) << r.typed << " (wildcards)";
    }
}
