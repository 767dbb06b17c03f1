#include "app/ProgramRun.h"
#include "db/mdlMain_options.h"
#include "fw/ListBox.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlMain_windows.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"

#include <QHeaderView>
#include <QTimer>

namespace {

// A desktop of 1280 x 900 whose bottom 30 pixels belong to a panel.
class WindowPlaceTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>();
        mdlMain::setScreenSource([](const QWidget&) {
            return mdlMain::ScreenArea{QRect(0, 0, 1280, 900), QRect(0, 0, 1280, 870)};
        });
    }
    void TearDown() override {
        ProgramRun::TearDown();
        mdlMain::setScreenSource({});
    }

    static frmMainMenu& main() { return frmMainMenu::instance(); }
    static fw::ListBox& list() { return *main().lstPrograms; }
    static double stored(const char* option) { return mdlMain::LoadOptionDouble(0, option); }

    int optionsWithSecondRows() {
        return db()
            .scalar("SELECT COUNT(*) FROM (SELECT 1 FROM T_SysDynOptions GROUP BY "
                    "dProjectKey, sOption HAVING COUNT(*) > 1)")
            .toInt();
    }
};

TEST_F(WindowPlaceTest, PlaceAndColumnWidthsComeBackAfterAQuitAndNoOptionHasTwoRows) {
    start();
    EXPECT_EQ(optionsWithSecondRows(), 0); // a new database brings some twice
    main().setGeometry(QRect(140, 90, 1000, 600));
    list().setColumnWidth(0, 260);
    list().setColumnWidth(1, 210);
    QCoreApplication::processEvents();
    // Nothing is stored while the window is dragged; the end of the drag stores it once.
    EXPECT_TRUE(main().tiSavePlace()->isActive());
    EXPECT_NE(stored("frmMainWindowWidth"), 1000);
    main().SavePlace();
    EXPECT_EQ(stored("frmMainWindowWidth"), 1000);
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "sProgramColumnWidth"), 260);
    // Clicks in the navigator and a last move, which only the quit stores.
    ProjectList& navigator = *frmProjSwitch::instance().lstProjects;
    for (int row = 0; row < navigator.ListCount(); ++row)
        frmProjSwitch::instance().lstProjects_CellClick(row, false);
    frmProjSwitch::instance().lstProjects_CellClick(0, false);
    main().move(150, 100);
    QCoreApplication::processEvents();
    const QRect left = main().geometry();
    EXPECT_EQ(left.size(), QSize(1000, 600));
    endRun();

    start();
    EXPECT_EQ(main().geometry(), left);
    EXPECT_EQ(list().columnWidth(0), 260);
    EXPECT_EQ(list().columnWidth(1), 210);
    EXPECT_EQ(optionsWithSecondRows(), 0);
}

// The widths a new database brings show every date in full, and the amount column reaches the
// list's right edge.
TEST_F(WindowPlaceTest, ANewDatabaseShowsFullDatesAndTheLastColumnEndsAtTheEdge) {
    start();
    QCoreApplication::processEvents();
    const QFontMetrics metrics = list().fontMetrics();
    // The longest weekday and the longest month name.
    for (const char* date : {"Donnerstag, 30. September 2027", "Mittwoch, 28. Dezember 2022"})
        EXPECT_LT(metrics.horizontalAdvance(QString::fromUtf8(date)), list().columnWidth(1))
            << date;
    int widths = 0;
    for (int column = 0; column < list().visibleColumns(); ++column)
        widths += list().columnWidth(column);
    EXPECT_EQ(widths, list().viewport()->width());
}

} // namespace
