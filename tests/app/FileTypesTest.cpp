/*
 * Checks the registered file types and the filter text file dialogs get from them, found by name
 * whatever its case.
 */
#include "app/FileTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(FileTypesTest, FourTypesRegisteredOnceWithTheirCodes) {
    FileTypes::_Initialize();
    // The second call must leave four entries, not eight.
    FileTypes::_Initialize();
    ASSERT_EQ(FileTypes::Registered().size(), 4);
    EXPECT_EQ(FileTypes::pCsv.macType, "");
    EXPECT_EQ(FileTypes::pCsv.macCreator, "");
    EXPECT_EQ(FileTypes::pICS.macType, "wrbt");
    EXPECT_EQ(FileTypes::pKVHT.extensions, "ht");
}

TEST(FileTypesTest, DialogsAskByNameIgnoringCase) {
    FileTypes::_Initialize();
    EXPECT_EQ(FileTypes::DialogFilter("csv"), "csv (*.csv)");
    // The filter carries the registered spelling "text", not the caller's "Text".
    EXPECT_EQ(FileTypes::DialogFilter("Text"), "text (*.txt)");
    EXPECT_EQ(FileTypes::DialogFilter("ICS"), "ICS (*.ics)");
    EXPECT_EQ(FileTypes::DialogFilter("KVHT"), "KVHT (*.ht)");
    EXPECT_EQ(FileTypes::DialogFilter("pdf"), "");
}

} // namespace
