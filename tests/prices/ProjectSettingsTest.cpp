/*
 * Types values into the VAT and hourly rate fields of the price window, confirms with cmdAdd and
 * checks what reaches the options, what the user is told and whether the window closes. Confirming
 * judges and stores the VAT before the hourly rate, so a bad VAT stops both, while a bad rate
 * leaves the VAT stored. The check boxes and the button for no VAT store without confirming. Once
 * a window is gone, window() makes a new one that reads the options again.
 */
#include "prices/PricesFixture.h"

#include "common/mdlMain_readamount.h"
#include "db/CProjects.h"
#include "fw/ListBox.h"
#include "prices/frmProgs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class ProjectSettingsTest : public PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        // The third project bears the very name that stands for no master, so that a cleared
        // master can be told from this project.
        useProjects({"Alpha", "Beta", "Nothing/Nil/Nichts"});
        mdlMain::sgActiveProject = "Alpha";
    }
    frmProgs& window() { return frmProgs::instance(); }
    void type(const QString& taxes, const QString& price) {
        window().txtProjectTaxes->setText(taxes);
        window().txtProjectPrice->setText(price);
    }
    QString master() { return CProjects().GetPriceMaster(); }
};

TEST_F(ProjectSettingsTest, TheVatFieldStoresValidRatesAndRefusesTheRestWithTheHourlyRate) {
    struct Case {
        const char* typed;
        bool valid;
        const char* shown;
        // It is 0 also when nothing is stored, so a stored 0 is told from a refusal by
        // optionExists() alone.
        double stored;
    };
    // Comma and point both count as the decimal sign, whatever the region. -1 means without VAT,
    // is shown without decimals and is the one negative value accepted here; a refused text stays
    // in the field as typed.
    const Case cases[] = {
        {"19", true, "19,00", 19}, {"7,5", true, "7,50", 7.5},   {"7.5", true, "7,50", 7.5},
        {"0", true, "0,00", 0},    {"-1", true, "-1", -1},       {"-1,00", true, "-1", -1},
        {"-5", false, "-5", 0},    {"abc", false, "abc", 0},     {"", false, "", 0},
        {"1-1", false, "1-1", 0},  {"1,2,3", false, "1,2,3", 0},
    };
    for (const auto& settings : {RegionScope::german(), RegionScope::american()}) {
        RegionScope region(settings);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " with decimal " +
                         QString(settings.decimalPoint).toStdString());
            // Without this the rate of an earlier case would still be stored: -5 would find the -1
            // left by -1,00 and seem accepted.
            db().execute("DELETE FROM T_SysDynOptions");
            // The hourly rate is valid in every case, so only the VAT can be the reason when it is
            // not stored.
            type(QString::fromUtf8(c.typed), "45");
            window().cmdAdd->click();
            EXPECT_EQ(window().txtProjectTaxes->text(), QString::fromUtf8(c.shown));
            EXPECT_EQ(optionExists("Alpha", "ProjectTaxes"), c.valid);
            EXPECT_EQ(optionExists("Alpha", "ProjectPrice"), c.valid);
            EXPECT_EQ(optionDouble("Alpha", "ProjectTaxes"), c.stored);
            EXPECT_EQ(frmProgs::exists() && window().isVisible(), !c.valid);
            EXPECT_EQ(takeMessages(),
                      c.valid ? QStringList()
                              : QStringList({"Diese Eingabe der Steuern ist nicht sinvoll!"}));
            closeAllWindows();
        }
    }
}

TEST_F(ProjectSettingsTest, AnInvalidHourlyRateIsReportedAfterAValidVatIsStored) {
    for (const char* price : {"", "abc", "-5", "12 €", "1,2,3"}) {
        SCOPED_TRACE(price);
        db().execute("DELETE FROM T_SysDynOptions");
        type("19", QString::fromUtf8(price));
        window().cmdAdd->click();
        EXPECT_EQ(optionDouble("Alpha", "ProjectTaxes"), 19);
        EXPECT_FALSE(optionExists("Alpha", "ProjectPrice"));
        EXPECT_EQ(takeMessages(),
                  QStringList({"Sie haben keinen sinvollen Stundensatz angegeben"}));
        EXPECT_TRUE(window().isVisible());
    }
}

// The field keeps every digit typed, so that a rate beyond the largest amount is refused, not cut
// to a smaller one.
TEST_F(ProjectSettingsTest, AnHourlyRateBeyondTheLargestAmountIsRefusedWithTheLimit) {
    window().txtProjectTaxes->setText("19");
    // The second value lies one cent above 999999999,99, which is accepted below.
    for (const char* typed : {"99999999999999999999", "1000000000"}) {
        SCOPED_TRACE(typed);
        window().txtProjectPrice->clear();
        QTest::keyClicks(window().txtProjectPrice, QString::fromUtf8(typed));
        EXPECT_EQ(window().txtProjectPrice->text(), QString::fromUtf8(typed));
        window().cmdAdd->click();
        EXPECT_EQ(takeMessages(), QStringList({mdlMain::LargestAmountMessage()}));
        EXPECT_FALSE(optionExists("Alpha", "ProjectPrice"));
        EXPECT_TRUE(window().isVisible());
    }
    window().txtProjectPrice->clear();
    QTest::keyClicks(window().txtProjectPrice, "999999999,99");
    window().cmdAdd->click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(optionDouble("Alpha", "ProjectPrice"), 999999999.99);
    EXPECT_FALSE(frmProgs::exists() && window().isVisible());
}

TEST_F(ProjectSettingsTest, BothFieldsWrongReportTheVatFirstAndACorrectionClosesTheWindow) {
    type("abc", "abc");
    window().txtProjectTaxes_LostFocus();
    EXPECT_TRUE(takeMessages().isEmpty()) << "a lost focus only selects the field";
    EXPECT_EQ(window().txtProjectTaxes->selectedText(), "abc");
    window().cmdAdd->click();
    // Only the VAT is reported, although the rate is wrong too: the first refusal ends the
    // confirmation. The rate gets its message once the VAT is right, and the window closes when
    // both are.
    EXPECT_EQ(takeMessages(), QStringList({"Diese Eingabe der Steuern ist nicht sinvoll!"}));
    window().txtProjectTaxes->setText("19");
    window().cmdAdd->click();
    EXPECT_EQ(takeMessages(), QStringList({"Sie haben keinen sinvollen Stundensatz angegeben"}));
    window().txtProjectPrice->setText("60,5");
    window().cmdAdd->click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(optionDouble("Alpha", "ProjectPrice"), 60.5);
    EXPECT_FALSE(frmProgs::exists() && window().isVisible());
}

TEST_F(ProjectSettingsTest, StoredValuesAreShownInTheirWrittenForms) {
    struct Case {
        const char* price; // "" = absent
        const char* taxes;
        const char* shownPrice;
        const char* shownTaxes;
    };
    // A negative price is shown as 0,00, but a VAT of -1 keeps its meaning and is shown as -1.
    // Other values are rounded to two places for display, 45,678 to 45,68.
    const Case cases[] = {{"", "", "0,00", "0,00"},
                          {"-1", "-1", "0,00", "-1"},
                          {"-3", "19", "0,00", "19,00"},
                          {"45,678", "7,5", "45,68", "7,50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        setOption("Alpha", "ProjectPrice", "Null", *c.price ? c.price : "Null");
        setOption("Alpha", "ProjectTaxes", "Null", *c.taxes ? c.taxes : "Null");
        EXPECT_EQ(window().txtProjectPrice->text(), c.shownPrice);
        EXPECT_EQ(window().txtProjectTaxes->text(), c.shownTaxes);
        delete &window(); // a new window reads the options afresh
    }
}

TEST_F(ProjectSettingsTest, WithoutVatIsStoredAtOnceAsMinusOne) {
    window().cmdWithoutTaxes->click();
    EXPECT_EQ(window().txtProjectTaxes->text(), "-1");
    // SetTaxes() reads this -1 as a VAT of 0, even when the global rate is 19.
    EXPECT_EQ(optionDouble("Alpha", "ProjectTaxes"), -1);
}

TEST_F(ProjectSettingsTest, CheckBoxesStoreAtOnceAlsoWhenTheWindowLoadsThem) {
    window().chkWithMwSt->click();
    EXPECT_EQ(mdlMain::LoadOptionInteger(keyOf("Alpha"), "WithMwSt"), -1);
    window().chkWithMwSt->click();
    EXPECT_EQ(mdlMain::LoadOptionInteger(keyOf("Alpha"), "WithMwSt"), 0);
    window().chkLogAll->click();
    EXPECT_TRUE(CProjects().GetLogAll("Alpha"));
    // Loading Beta unticks the box, and that change is stored at once like a click. It has to go
    // to Beta: written to the project just left, it would switch off Alpha's logging, which the
    // last check would notice.
    window().cmbProjects->setCurrentText("Beta");
    EXPECT_FALSE(window().chkLogAll->isChecked());
    EXPECT_FALSE(CProjects().GetLogAll("Beta"));
    window().cmbProjects->setCurrentText("Alpha");
    EXPECT_TRUE(window().chkLogAll->isChecked());
}

TEST_F(ProjectSettingsTest, OneMasterAtMostAndUntickingLeavesNone) {
    CProjects().SetPriceMaster("Beta");
    window().chkMaster->click();
    EXPECT_EQ(master(), "Alpha");
    EXPECT_TRUE(window().MasterHighlighted());
    EXPECT_TRUE(window().lstPrograms->font().bold());
    window().chkMaster->click();
    EXPECT_EQ(master(), "") << "no project, not even one named like the placeholder";
    EXPECT_FALSE(window().MasterHighlighted());
    // Unticking a project that is not the master changes nothing.
    CProjects().SetPriceMaster("Beta");
    // The box has to be ticked before it can change to unticked, and Beta is named master again
    // after the tick. The shown Alpha is then ticked without being the master, so unticking it
    // must not clear Beta.
    window().chkMaster->setChecked(true);
    CProjects().SetPriceMaster("Beta");
    window().chkMaster->setChecked(false);
    EXPECT_EQ(master(), "Beta");
}

TEST_F(ProjectSettingsTest, TheMasterIsHighlightedUntilAnotherProjectIsShown) {
    CProjects().SetPriceMaster("Alpha");
    EXPECT_TRUE(window().chkMaster->isChecked());
    EXPECT_TRUE(window().MasterHighlighted());
    EXPECT_EQ(window().palette().color(QPalette::Window), QColor(0, 128, 0));
    window().cmbProjects->setCurrentText("Beta");
    EXPECT_FALSE(window().MasterHighlighted());
    EXPECT_FALSE(window().lstPrograms->font().bold());
    // Showing Beta leaves its check box unticked, which must not clear the stored master.
    EXPECT_EQ(master(), "Alpha");
}
