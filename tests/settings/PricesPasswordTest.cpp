/*
 * Locks the programs window with a stored password, then checks that opening it brings up the
 * prompt first and the right answer opens it with its rows loaded.
 */
#include "common/PasswordHash.h"
#include "db/AccessPassword.h"
#include "db/mdlMain_options.h"
#include "settings/frmPassword.h"

#include "prices/ProgramsWindowFixture.h"
#include "prices/mdlMain_priceswindows.h"
#include <QLineEdit>
#include <QPushButton>

namespace {

// The programs and prices window behind the access password.
using ProgramsWindowTest = ProgramsWindowFixture;

TEST_F(ProgramsWindowTest, EveryOpenerPassesTheAccessPasswordInSilentMode) {
    // Both are needed for the prompt: -1 turns Silent Mode on, and a password must be stored.
    setOption("", "SilentMode", "-1", "Null");
    // Lowest hashing cost, set before Store makes the hash.
    PasswordHash::setLimits(1, 8192);
    ASSERT_TRUE(AccessPassword::Store("geheim"));
    mdlMain::ShowProgs();
    EXPECT_FALSE(frmProgs::exists());
    ASSERT_TRUE(frmPassword::exists());
    frmPassword::instance().txtPassword->setText("geheim");
    frmPassword::instance().cmdOk->click();
    ASSERT_TRUE(frmProgs::exists());
    EXPECT_EQ(rows().first(), "TextEdit - Brief an Müller | €12,50");
}

} // namespace
