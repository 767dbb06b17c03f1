#include "app/ProgramRun.h"
#include "fw/ListBox.h"
#include "log/LogSumsTable.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <functional>

namespace {

// What the main window shows of the active view: every cell of every row, the heading of the
// text column, the totals, the VAT caption and the budget bar.
struct ShownView {
    QStringList rows;
    QString heading;
    QStringList totals;
    int budgetBar = -1;
    bool operator==(const ShownView&) const = default;
};

void PrintTo(const ShownView& view, std::ostream* out) {
    *out << view.rows.size() << " rows, first " << view.rows.value(0).toStdString() << "; heading "
         << view.heading.toStdString() << "; totals " << view.totals.join(" | ").toStdString()
         << "; bar " << view.budgetBar;
}

ShownView shownView() {
    const frmMainMenu& main = frmMainMenu::instance();
    const fw::ListBox& list = *main.lstPrograms;
    ShownView view;
    for (int row = 0; row < list.ListCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list.visibleColumns(); ++column)
            cells << list.Cell(row, column);
        view.rows << cells.join(QLatin1Char('|'));
    }
    view.heading = list.Heading(0);
    for (const QLabel* label : {main.lblCompleteTime, main.lblCosts, main.lblTax, main.lblTaxes,
                                main.lblExchange, main.lblProfit, main.lblPercent})
        view.totals << label->text();
    view.budgetBar = main.recProgressActual->width();
    return view;
}

// Opens every set of the navigator to show its members.
void expandSets() {
    ProjectList& list = *frmProjSwitch::instance().lstProjects;
    for (int row = list.ListCount() - 1; row >= 0; --row) {
        if (list.Cell(row, 1) == "True" && !list.Expanded(row))
            list.setExpanded(row, true);
    }
}

// The navigator's row of the entry, a project ("False") or a set ("True").
int navigatorRow(const QString& name, bool set) {
    const ProjectList& list = *frmProjSwitch::instance().lstProjects;
    for (int row = 0; row < list.ListCount(); ++row) {
        if (list.Cell(row, 0) == name && list.Cell(row, 1) == (set ? "True" : "False"))
            return row;
    }
    return -1;
}

void click(const QString& name, bool set = false) {
    expandSets();
    const int row = navigatorRow(name, set);
    ASSERT_GE(row, 0) << name.toStdString();
    frmProjSwitch::instance().lstProjects_CellClick(row, false);
}

class StartFillTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>();
    }

    // The navigator's project with the most bookings other than the one a new database starts
    // in; every set is opened to show its members.
    QString busiestProject() {
        expandSets();
        const ProjectList& list = *frmProjSwitch::instance().lstProjects;
        QString busiest;
        qint64 most = 0;
        for (int row = 0; row < list.ListCount(); ++row) {
            const QString name = list.Cell(row, 0);
            if (list.Cell(row, 1) != "False" || name == frmMainMenu::instance().windowTitle())
                continue;
            const qint64 bookings =
                db().scalar("SELECT COUNT(*) FROM T_SysActionLog l JOIN T_SysProjects p ON "
                            "l.dProjectKey = p.TKey WHERE p.sProject = ?",
                            {name})
                    .toLongLong();
            if (bookings > most) {
                most = bookings;
                busiest = name;
            }
        }
        return busiest;
    }
    QString firstSet() const {
        const ProjectList& list = *frmProjSwitch::instance().lstProjects;
        for (int row = 0; row < list.ListCount(); ++row) {
            if (list.Cell(row, 1) == "True")
                return list.Cell(row, 0);
        }
        return {};
    }

    // Start, work in a project, quit, start: the list the start fills is the one a click on the
    // active project fills.
    void expectStartFillsAsAClick(const std::function<void(const QString& project)>& work) {
        start();
        const QString project = busiestProject();
        ASSERT_FALSE(project.isEmpty());
        click(project);
        work(project);
        endRun();

        start();
        ASSERT_EQ(frmMainMenu::instance().windowTitle(), project);
        const ShownView first = shownView();
        click(project);
        const ShownView clicked = shownView();
        EXPECT_FALSE(clicked.rows.isEmpty());
        EXPECT_EQ(first, clicked);
    }
};

TEST_F(StartFillTest, AProjectsListIsFilledAtStartAsAClickFillsIt) {
    expectStartFillsAsAClick([](const QString&) {});
    EXPECT_EQ(shownView().heading, QString::fromUtf8("Programme/Tätigkeiten/Kosten/Erträge"));
}

// A set is not kept over a quit: the start shows the project that was active before it.
TEST_F(StartFillTest, AfterWorkInASetTheStartFillsTheLastProject) {
    expectStartFillsAsAClick([this](const QString&) {
        const QString set = firstSet();
        ASSERT_FALSE(set.isEmpty());
        click(set, true);
        ASSERT_EQ(frmMainMenu::instance().windowTitle(), set);
    });
}

TEST_F(StartFillTest, TheCumulatedViewIsFilledAtStartAsAClickFillsIt) {
    expectStartFillsAsAClick([](const QString&) {
        frmMainMenu& main = frmMainMenu::instance();
        main.cmbAggregate->setCurrentIndex(4); // by month, which turns the cumulated view on
        ASSERT_TRUE(main.chkAggregate->isChecked());
    });
    EXPECT_TRUE(frmMainMenu::instance().chkAggregate->isChecked());
    EXPECT_EQ(frmMainMenu::instance().cmbAggregate->currentIndex(), 4);
}

// A file of an earlier version, or one whose trigger was dropped, gets its kept sums at start,
// before any click asks for them; they agree with the bookings.
TEST_F(StartFillTest, TheStartMakesTheKeptSumsOfAFileThatLacksThemOrATrigger) {
    const QList<QStringList> damages = {
        {"DROP TRIGGER trg_ActionLogSumsInsert", "DROP TRIGGER trg_ActionLogSumsDelete",
         "DROP TRIGGER trg_ActionLogSumsUpdate", "DROP TRIGGER trg_ActionLogSumsReclass",
         "DROP TABLE T_SysActionLogSums", "DROP INDEX idx_ActionLogView",
         "DROP INDEX idx_ActionLogKinds"},
        {"DROP TRIGGER trg_ActionLogSumsUpdate"}};
    for (const QStringList& damage : damages) {
        SCOPED_TRACE(damage.join("; ").toStdString());
        start();
        for (const QString& statement : damage)
            db().execute(statement);
        db().commit();
        endRun();

        start();
        const int parts = db().scalar("SELECT COUNT(*) FROM sqlite_master WHERE name NOT LIKE "
                                      "'sqlite%' AND (name LIKE '%ActionLog%Sums%' OR name IN "
                                      "('idx_ActionLogView', 'idx_ActionLogKinds'))")
                              .toInt();
        // Two tables of sums, each with its index, the index of its stale rows and four
        // triggers; two view indexes.
        EXPECT_EQ(parts, 16);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT TOTAL(iRows) FROM ") + LogSumsTable::kTable)
                      .toLongLong(),
                  db().scalar("SELECT COUNT(*) FROM T_SysActionLog").toLongLong());
        endRun();
    }
}

} // namespace
