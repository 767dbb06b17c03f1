#include "app/ProgramRun.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/ListBox.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_navigator.h"
#include "support/ContextMenuClick.h"
#include "view/mdlMain_view.h"

#include <QPushButton>
#include <QTest>

namespace {

// The real program on a new database with the project "Kanzlei" at 19 % VAT, chosen in the
// navigator: the program time "Writer" of 59,50, the cost "Anwalt" of 999.999.999,99 and the
// revenue "Honorar" of the same amount. The question before a VAT change is answered with OK.
class VatAtTheLimit : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        forget();
        start();
        ASSERT_TRUE(CProjects().AddNewProject("Kanzlei"));
        mdlMain::SaveOption(CProjects().GetProjectKey("Kanzlei"), "ProjectTaxes", "Null", "Null",
                            "19");
        CProjects writer;
        ASSERT_TRUE(writer.AddInProgramLog("Kanzlei", 0, "Writer", "06.03.2026", "10:00:00 Uhr", "",
                                           "", 0, false, false));
        ASSERT_TRUE(writer.AddInProgramLog("Kanzlei", 0, "Writer", "", "", "11:00:00 Uhr",
                                           "01:00:00", 59.5, false, true));
        for (const auto& [text, amount] : {std::pair{"Anwalt", kLimit}, {"Honorar", -kLimit}})
            ASSERT_TRUE(writer.AddInProgramLog("Kanzlei", 0, text, "-", "-", "-", "-", amount,
                                               false, false));
        mdlMain::FillProjectSwitcher();
        ProjectList& navigator = *frmProjSwitch::instance().lstProjects;
        QTest::mouseClick(navigator.viewport(), Qt::LeftButton, {},
                          pointOf(navigator, rowOf(navigator, "Kanzlei")));
        ASSERT_EQ(mdlMain::sgActiveProject, "Kanzlei");
    }

    // Only the windows shown from now on count.
    void forget() {
        answers.reset();
        answers = std::make_unique<DialogAnswers>(answerOk);
    }

    static int rowOf(const QTreeWidget& list, const QString& text) {
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            if (list.topLevelItem(row)->text(0) == text)
                return row;
        return -1;
    }

    // Clicks the rows of the main list that show the texts, the later ones with Ctrl held, and
    // presses Ctrl++ on the main window.
    void addVatTo(const QStringList& texts) {
        forget();
        frmMainMenu& main = frmMainMenu::instance();
        fw::ListBox& list = *main.lstPrograms;
        Qt::KeyboardModifiers modifiers;
        for (const QString& text : texts) {
            const int row = rowOf(list, text);
            ASSERT_GE(row, 0) << text.toStdString();
            QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, pointOf(list, row));
            modifiers = Qt::ControlModifier;
        }
        ASSERT_EQ(list.SelCount(), texts.size());
        main.show();
        main.activateWindow();
        QCoreApplication::processEvents();
        QTest::keyClick(&main, Qt::Key_Plus, Qt::ControlModifier);
    }

    double amountOf(const QString& text) {
        return db()
            .scalar("SELECT dAmount FROM T_SysActionLog WHERE sProgram = ?", {text})
            .toDouble();
    }
    // The titles and texts of the windows shown.
    QStringList shown() const {
        QStringList windows;
        for (const DialogAnswers::Shown& window : answers->shown())
            windows << window.title + ": " + window.texts.join(' ').trimmed();
        return windows;
    }

    static constexpr double kLimit = 999999999.99;
};

} // namespace

// A cost and a revenue at the largest amount, each chosen with program time: Ctrl++ would take
// the money beyond the limit, so after the question the whole selection is refused naming it, and
// every amount stays as it was; the program time chosen alone then takes its VAT.
TEST_F(VatAtTheLimit, CtrlPlusRefusesASelectionItWouldTakeBeyondTheLimitWhole) {
    const QString question = "Mehrwertsteuer einbuchen?: Wollen Sie die Mehrwertsteuer einbuchen? "
                             "Bei allen Buchungen wird die Mehrwertsteuer hineingerechnet!";
    for (const QString money : {"Anwalt", "Honorar"}) {
        SCOPED_TRACE(money.toStdString());
        addVatTo({"Writer", money});
        EXPECT_EQ(shown(),
                  (QStringList{question, "KV-Horatally: Die Mehrwertsteuer konnte nicht eingebucht "
                                         "werden. Die Buchung \"" +
                                             money +
                                             "\" ergäbe mit der Mehrwertsteuer einen Betrag über "
                                             "999.999.999,99; ein Betrag darf höchstens "
                                             "999.999.999,99 bzw. -999.999.999,99 betragen. Es "
                                             "wurde keine Buchung verändert."}));
        EXPECT_EQ(amountOf("Anwalt"), kLimit);
        EXPECT_EQ(amountOf("Honorar"), -kLimit);
        EXPECT_EQ(amountOf("Writer"), 59.5);
    }
    addVatTo({"Writer"});
    EXPECT_EQ(shown(), QStringList{question});
    EXPECT_EQ(amountOf("Writer"), 70.81);
    EXPECT_EQ(amountOf("Anwalt"), kLimit);
}
