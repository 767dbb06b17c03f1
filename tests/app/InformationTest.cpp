#include "app/ProgramRun.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/ProjectList.h"
#include "projects/frmInfo.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_navigator.h"
#include "support/ContextMenuClick.h"
#include "support/PaintedTexts.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QTest>

namespace {

// The real program on a new database with projects that book with VAT included, on top and
// without it, one booking a day from 2 March 2026.
class Information : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>();
        start();
    }

    // rate -1: no VAT.
    static void project(const QString& name, double rate, bool included, const QString& time,
                        const QList<double>& amounts, int firstDay = 0) {
        CProjects projects;
        ASSERT_TRUE(projects.AddNewProject(name));
        const double key = projects.GetProjectKey(name);
        mdlMain::SaveOption(key, "ProjectTaxes", "Null", "Null", QString::number(rate));
        mdlMain::SaveOption(key, "WithMwSt", "Null", included ? "-1" : "0", "Null");
        for (int i = 0; i < amounts.size(); ++i) {
            const QString day = QDate(2026, 3, 2).addDays(firstDay + i).toString("dd.MM.yyyy");
            ASSERT_TRUE(projects.AddInProgramLog(name, 0, "Writer", day, "09:00:00 Uhr", "", "", 0,
                                                 false, false));
            ASSERT_TRUE(projects.AddInProgramLog(name, 0, "Writer", "", "", "10:00:00 Uhr", time,
                                                 amounts[i], false, true));
        }
    }

    // The navigator's entry clicked, then Ctrl+I pressed on the main window.
    static frmInfo& informationOf(const QString& entry) {
        ProjectList& navigator = *frmProjSwitch::instance().lstProjects;
        int row = 0;
        while (row < navigator.topLevelItemCount() && navigator.topLevelItem(row)->text(0) != entry)
            ++row;
        EXPECT_LT(row, navigator.topLevelItemCount()) << entry.toStdString();
        QTest::mouseClick(navigator.viewport(), Qt::LeftButton, {}, pointOf(navigator, row));
        frmMainMenu& main = frmMainMenu::instance();
        main.show();
        main.activateWindow();
        QCoreApplication::processEvents();
        QTest::keyClick(&main, Qt::Key_I, Qt::ControlModifier);
        EXPECT_TRUE(frmInfo::exists() && frmInfo::instance().isVisible());
        return frmInfo::instance();
    }

    static std::string painted(QLabel& label) {
        QStringList texts;
        for (const PaintedText& text : paintedTexts(label))
            texts << text.text;
        return texts.join(' ').toStdString();
    }
};

// The average a day is the net: the amounts less the VAT they include, with the VAT that comes
// on top left out; beside it the real hourly rate without VAT.
TEST_F(Information, CtrlIShowsTheNetAverageADayWhereAmountsIncludeVat) {
    project("Inkl7", 7, true, "01:00:00", {100, 100, 100});
    project("Inkl19", 19, true, "00:45:00", {59.5, 59.5});
    project("DreiInkl7", 7, true, "00:45:00", {100, 100});
    project("DreiAuf19", 19, false, "00:45:00", {100}, 2);
    project("DreiOhne", -1, false, "00:45:00", {61.88}, 3);
    CProjectSets().AddNewProjectSet("Drei", "DreiInkl7");
    CProjectSets().AddNewProjectInSet("DreiAuf19", "Drei");
    CProjectSets().AddNewProjectInSet("DreiOhne", "Drei");
    mdlMain::FillProjectSwitcher();
    struct Case {
        QString entry;
        std::string average, netRate;
    };
    // "Drei": 361,88 listed over 4 days, of which 13,08 are the included VAT of 200,00 at 7 %,
    // and 19,00 come on top of 100,00; 348,80 net.
    const Case cases[] = {
        {"Inkl7", "Durchschnittlicher Umsatz (netto) pro Tag im Projekt: €93,46",
         "Realer Stundensatz exkl. Mehrwertsteuer im Projekt: €93,46"},
        {"Inkl19", "Durchschnittlicher Umsatz (netto) pro Tag im Projekt: €50,00",
         "Realer Stundensatz exkl. Mehrwertsteuer im Projekt: €66,67"},
        {"Drei", "Durchschnittlicher Umsatz (netto) pro Tag in der Projektgruppe: €87,20",
         "Realer Stundensatz exkl. Mehrwertsteuer in der Projektgruppe: €116,27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        frmInfo& info = informationOf(c.entry);
        EXPECT_EQ(painted(*info.lblAmountPerDay), c.average);
        EXPECT_EQ(painted(*info.lblPriceAtHourReal), c.netRate);
        info.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
