#include "fw/ListBox.h"
#include "prices/PricesFixture.h"
#include "prices/frmProgs.h"
#include "prices/mdlMain_priceswindows.h"

namespace {

// The programs and prices window behind the access password.
class PricesPassword : public PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        useProjects({"Alpha", "Beta"});
        addProgram("Alpha", "TextEdit - Brief an Müller", 12.5);
        addProgram("Alpha", "Finder", 0, true);
        addProgram("Alpha", "Rechner", 1234.567);
        mdlMain::sgActiveProject = "Alpha";
    }
    QStringList rows() {
        QStringList all;
        const fw::ListBox& list = *frmProgs::instance().lstPrograms;
        for (int row = 0; row < list.ListCount(); ++row)
            all << list.Cell(row, 0) + " | " + list.Cell(row, 1);
        return all;
    }
};

TEST_F(PricesPassword, EveryOpenerPassesTheAccessPasswordInSilentMode) {
    setOption("", "SilentMode", "-1", "Null");
    mdlMain::SaveOption(0, "Password", "geheim", "Null", "Null");
    mdlMain::ShowProgs();
    EXPECT_FALSE(frmProgs::exists());
    mdlMain::ShowProgsUnlocked();
    ASSERT_TRUE(frmProgs::exists());
    EXPECT_EQ(rows().first(), "TextEdit - Brief an Müller | €12,50");
}

} // namespace
