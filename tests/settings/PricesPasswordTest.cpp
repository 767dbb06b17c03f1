#include "db/mdlMain_options.h"
#include "prices/ProgramsWindowFixture.h"
#include "prices/mdlMain_priceswindows.h"

namespace {

// The programs and prices window behind the access password.
using ProgramsWindowTest = ProgramsWindowFixture;

TEST_F(ProgramsWindowTest, EveryOpenerPassesTheAccessPasswordInSilentMode) {
    setOption("", "SilentMode", "-1", "Null");
    mdlMain::SaveOption(0, "Password", "geheim", "Null", "Null");
    mdlMain::ShowProgs();
    EXPECT_FALSE(frmProgs::exists());
    mdlMain::ShowProgsUnlocked();
    ASSERT_TRUE(frmProgs::exists());
    EXPECT_EQ(rows().first(), "TextEdit - Brief an Müller | €12,50");
}

} // namespace
