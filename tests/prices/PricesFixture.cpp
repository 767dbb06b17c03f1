/*
 * Builds and clears away the surroundings the price tests share, and gives them short helpers for
 * writing and reading the database. SetUp lays the region, menu bar and global recording state
 * over the empty database; TearDown takes them down in the opposite sense, windows first. Helpers
 * take project names and turn them into keys through keyOf, so a project must have been added
 * before it is used. Messages are collected by the answerer and handed out once through
 * takeMessages.
 */
#include "prices/PricesFixture.h"

#include "db/CPrefs.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "log/LogTotals.h"
#include "prices/mdlMain_prices.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recordingstate.h"
#include "support/FensterMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>

// Defined here and not in the header, since the unique_ptr to FensterMenuBar needs the complete
// type, which the header only declares.
PricesFixture::PricesFixture() = default;
PricesFixture::~PricesFixture() = default;

void PricesFixture::SetUp() {
    EmptyDatabase::SetUp();
    m_region = std::make_unique<RegionScope>();
    m_menuBar = std::make_unique<FensterMenuBar>(QStringList{"mnuProgs", "mnuProjectSwitcher"});
    // The provider reaches the menu bar through this fixture, so it must not outlive m_menuBar.
    MenuBar::setProvider([this]() -> MenuBar& { return *m_menuBar; });
    mdlMain::sgCurrency = QStringLiteral("€");
    mdlMain::bgAutomaticTime = true;
    // These are globals of the process, so values left by an earlier test would otherwise carry
    // over.
    mdlMain::sgActiveProject.clear();
    mdlMain::sgActiveProjectSet.clear();
    mdlMain::sgActualFrontProcessName.clear();
    mdlMain::sgPreviousProcess.clear();
    mdlMain::bgTaxesWithMwStProjectSet = false;
    db().execute("UPDATE T_SysOptions SET dTaxes = 19");
}

void PricesFixture::TearDown() {
    // Windows close while database, region and menu bar still exist, as their close handlers may
    // use them. The provider goes before the menu bar it dereferences.
    closeAllWindows();
    MenuBar::setProvider({});
    m_menuBar.reset();
    mdlMain::sgActiveProject.clear();
    mdlMain::sgActiveProjectSet.clear();
    m_region.reset();
    EmptyDatabase::TearDown();
}

void PricesFixture::closeAllWindows() {
    // A window that appears while others close is caught in the next round. Deferred deletions are
    // delivered by hand because no event loop is running.
    for (int round = 0; round < 3; ++round) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void PricesFixture::useProjects(const QStringList& projects) {
    for (const QString& name : projects)
        CProjects().AddNewProject(name);
}

double PricesFixture::keyOf(const QString& project) {
    return CProjects().GetProjectKey(project);
}

void PricesFixture::addProgram(const QString& project, const QString& program, double price,
                               bool ignore) {
    CPrefs().AddProgram(program, price, ignore, keyOf(project), false);
}

QStringList PricesFixture::programsOf(const QString& project) {
    QStringList rows;
    fw::RecordSet rs = db().select("SELECT sProgram, dPrice, bIgnoreProgram FROM T_SysPrograms "
                                   "WHERE dProjectKey = ? ORDER BY TKey",
                                   {keyOf(project)});
    // Twelve significant digits keep the largest rate readable: 999999999.99 has eleven, while the
    // default of six would give 1e+09.
    for (; !rs.eof(); rs.moveNext())
        rows << CPrefs().CastFromDB(rs.text("sProgram")) + "=" +
                    QString::number(rs.number("dPrice"), 'g', 12) +
                    (rs.boolean("bIgnoreProgram") ? "!" : "");
    return rows;
}

void PricesFixture::setOption(const QString& project, const QString& option, const QString& integer,
                              const QString& dbl) {
    // No project name means key 0. "Null" is passed as text for a value that is not set.
    mdlMain::SaveOption(project.isEmpty() ? 0 : keyOf(project), option, "Null", integer, dbl);
}

double PricesFixture::optionDouble(const QString& project, const QString& option) {
    return mdlMain::LoadOptionDouble(keyOf(project), option);
}

bool PricesFixture::optionExists(const QString& project, const QString& option) {
    // Counts rows instead of reading the value, so a stored 0 still counts as existing.
    return db().scalar("SELECT COUNT(*) FROM T_SysDynOptions WHERE dProjectKey = ? AND sOption = ?",
                       {keyOf(project), option})
               .toInt() > 0;
}

void PricesFixture::book(const QString& project, double amount) {
    // The next free key; on an empty table MAX gives NULL, so the first booking gets 1.
    const qint64 key =
        db().scalar("SELECT IFNULL(MAX(TKey), 0) + 1 FROM T_SysActionLog").toLongLong();
    db().execute("INSERT INTO T_SysActionLog VALUES (?, '', '', ?, 'Kosten', '10.03.2025', '-', "
                 "'-', '00:00:00', ?, 0, 0, '2025-03-10')",
                 {key, keyOf(project), amount});
}

QStringList PricesFixture::takeMessages() {
    QStringList texts;
    // Starts at the first message not yet taken. simplified() turns line breaks and runs of spaces
    // into single spaces, so tests can compare with plain one-line texts.
    for (int i = m_seen; i < answers->count(); ++i)
        texts << answers->shown()[i].texts.join(" ").simplified();
    m_seen = answers->count();
    return texts;
}

void PricesFixture::answerQuestionsWithOk() {
    answers.reset(); // its end clears the answerer: the new one comes after
    answers = std::make_unique<DialogAnswers>([](QDialog& dialog) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QLatin1String("OK")) {
                button->click();
                // Leaves at once: the click may have ended the dialog, and the default button must
                // not be pressed as well.
                return;
            }
        DialogAnswers::pressDefault(dialog);
    });
    // The new answerer counts from 0; with the old position kept, its first messages would be
    // skipped. Messages not taken before this call are gone.
    m_seen = 0;
}
