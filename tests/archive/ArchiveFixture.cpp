/*
 * Prepares the menu, dialog answers and database rows that the archive tests work on, and reads
 * tables and window lists back as text. SetUp puts the menu bar and the recording of dialogs in
 * place before a test opens a window; the example rows come only when a test calls useExample.
 * Bookings go through addBooking, which also counts their words in the dictionary, so a move can
 * be checked against words and sums alike. A test can so compare a snapshot from before a move
 * with one from after it.
 */
#include "archive/ArchiveFixture.h"

#include "archive/ArchiveAnswers.h"
#include "archive/frmProjArchive.h"
#include "common/Pictures.h"
#include "confirm/ConfirmAnswers.h"
#include "confirm/frmYesNo.h"
#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "fw/Savepoint.h"
#include "log/LogSumsTable.h"
#include "mainwindow/MainViewAnswers.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"

#include "support/FensterMenuBar.h"

#include <QPushButton>

const QString ArchiveFixture::kNothingChanged = QStringLiteral("Es wurde nichts verändert.");

ArchiveFixture::ArchiveFixture() = default;
ArchiveFixture::~ArchiveFixture() = default;

void ArchiveFixture::SetUp() {
    ProjectsFixture::SetUp();
    m_menuBar = std::make_unique<FensterMenuBar>(QStringList{
        "mnuMainWindow", "mnuProjectSwitcher", "mnuControlWindow", "mnuInfo", "mnuArchive"});
    // The provider reads m_menuBar at each call, not when it is installed, so the member has to be
    // filled whenever a window asks for the menu.
    MenuBar::setProvider([this]() -> MenuBar& { return *m_menuBar; });
    MainViewAnswers::install();
    ConfirmAnswers::install();
    ArchiveAnswers::install();
    // make_unique would build the new object before the assignment destroys the old one; the reset
    // keeps the two from existing at the same time.
    answers.reset();
    answers = std::make_unique<DialogAnswers>([](QDialog& dialog) {
        if (auto* question = qobject_cast<frmYesNo*>(&dialog))
            question->cmdOk->click();
        else
            DialogAnswers::pressDefault(dialog);
    });
}

// The menu bar goes last: the provider set in SetUp dereferences m_menuBar, so it has to outlive
// whatever the base class tears down.
void ArchiveFixture::TearDown() {
    ProjectsFixture::TearDown();
    m_menuBar.reset();
}

double ArchiveFixture::keyOf(const QString& project) {
    return CProjects().GetProjectKey(project);
}

void ArchiveFixture::addBooking(const QString& project, const QString& text, const QString& endTime,
                                double amount, bool action, bool ignored) {
    // An end time of "-" marks a booking of money: its start becomes "-" and its duration zero.
    // Any other end time gets the fixed start 10:00:00 and half an hour, so "10:30:00 Uhr" is the
    // value that fits; the duration is not calculated from it.
    const bool money = endTime == QLatin1String("-");
    // The new key is the highest one plus 1, or 1 in an empty table, where MAX gives NULL. The
    // ignore flag is bound before the action flag, the reverse of this method's parameter order.
    db().execute("INSERT INTO T_SysActionLog (TKey, sProcessingDate, sProcessingTime, dProjectKey, "
                 "sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, bIgnoreProgram, "
                 "bAction, daStartDate) VALUES ((SELECT IFNULL(MAX(TKey), 0) + 1 FROM "
                 "T_SysActionLog), 'Montag, 10. M_ae_rz 2025', '10:30:00 Uhr', ?, ?, "
                 "'10.03.2025', ?, ?, ?, ?, ?, ?, '2025-03-10')",
                 {keyOf(project), CProjects().CastToDB(text),
                  money ? QStringLiteral("-") : QStringLiteral("10:00:00 Uhr"), endTime,
                  money ? QStringLiteral("00:00:00") : QStringLiteral("00:30:00"), amount,
                  ignored ? 1 : 0, action ? 1 : 0});
    // The words are counted from the plain text, not from the form that CastToDB stores.
    CDictionary().ParseAndAddWords(text, false);
}

void ArchiveFixture::useExample() {
    // The words of the texts that the example holds, counted as the program counts them.
    db().execute("DELETE FROM T_SysDictionary");
    useProjects({"Alpha", "Beta", "M1", "M2", "M3"},
                {{"Gruppe", "M1"}, {"Gruppe", "M2"}, {"Gruppe", "M3"}});
    db().execute("DELETE FROM T_SysPrograms");
    db().execute("DELETE FROM T_SysDynOptions WHERE dProjectKey <> 0");
    CProjects().SetDefaultProject("Alpha");
    db().execute("UPDATE T_SysProjects SET dBudget = 150.5, bAlertOnBudget = 1, bLogAll = 1 "
                 "WHERE sProject = 'Alpha'");
    addBooking("Alpha", "Editor Bericht", "10:30:00 Uhr", 45.5, false);
    addBooking("Alpha", "Porto", "-", -12.25, false, true);
    addBooking("Alpha", "Rechnung Müller's", "-", 150.5, false);
    addBooking("Alpha", "Planung Büro Bericht", "10:30:00 Uhr", 20, true);
    addBooking("Beta", "Editor Notizen", "10:30:00 Uhr", 10, false);
    const double alpha = keyOf("Alpha");
    int key = 1;
    for (const auto& [program, price, ignored] :
         {std::tuple{"Editor", 60.0, 0}, std::tuple{"Spiel Zeit", 0.0, 1}}) {
        db().execute("INSERT INTO T_SysPrograms (TKey, sProcessingDate, sProcessingTime, "
                     "sProgram, dPrice, bIgnoreProgram, dProjectKey) VALUES (?, 'x', 'y', ?, ?, "
                     "?, ?)",
                     {key++, program, price, ignored, alpha});
        CDictionary().ParseAndAddWords(program, false);
    }
    // Each option fills one of the three value places and passes "Null" for the other two.
    mdlMain::SaveOption(alpha, "Kunde", "Müller's Co", "Null", "Null");
    mdlMain::SaveOption(alpha, "Stunden", "Null", "7", "Null");
    mdlMain::SaveOption(alpha, "MwSt", "Null", "Null", "0.19");
    ASSERT_TRUE(LogSumsTable::ensure(db()));
    // Tests that reopen the file need the example committed before they start.
    db().commit();
}

QStringList ArchiveFixture::rowsOf(const QString& table, const QString& where,
                                   const QVariantList& params, const QStringList& leftOut) {
    // quote() matters for NULL: joined with || as it is, it would make the whole row NULL, while
    // quote() gives the text NULL. An empty set read without its key and stamp columns gives
    // 'Leer' | 'KV-Empty-KV'. At least one column has to remain.
    QStringList columns;
    fw::RecordSet info = db().select(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    for (; !info.eof(); info.moveNext()) {
        const QString name = info.text("name");
        if (!leftOut.contains(name))
            columns << QStringLiteral("quote(%1)").arg(name);
    }
    QStringList rows;
    // Table and condition become part of the statement text; values go in through params. One
    // arg() call with three values replaces the markers in a single pass, so a % inside a
    // condition is not taken for a marker. TKey sorts the rows even when it is left out of the
    // result.
    fw::RecordSet rs = db().select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY TKey")
                                       .arg(columns.join(" || ' | ' || "), table, where),
                                   params);
    for (; !rs.eof(); rs.moveNext())
        rows << rs.idxField(1).toString();
    return rows;
}

QMap<QString, QStringList> ArchiveFixture::everything() {
    QMap<QString, QStringList> all;
    for (const char* table : {"T_SysProjects", "T_SysActionLog", "T_SysPrograms", "T_SysDynOptions",
                              "T_SysProjectGroups", "T_SysProjectsArchive", "T_SysActionLogArchive",
                              "T_SysProgramsArchive", "T_SysDynOptionsArchive",
                              "T_SysProjectGroupsArchive", "T_SysDictionary"})
        all[table] = rowsOf(table);
    QStringList sums;
    fw::RecordSet rs = db().select("SELECT * FROM T_SysActionLogSums ORDER BY sClass");
    for (; !rs.eof(); rs.moveNext())
        sums << rs.text("sClass") + " " + rs.text("iRows") + " " + rs.text("iSeconds") + " " +
                    rs.text("iCents");
    all["T_SysActionLogSums"] = sums;
    return all;
}

bool ArchiveFixture::keptSumsMatchBookings() {
    // Classes with no rows are skipped, so a class counted down to zero equals one that a fresh
    // summing does not create.
    const auto kept = [this] {
        QStringList rows;
        fw::RecordSet rs = db().select("SELECT sClass, iRows, iSeconds, iCents FROM "
                                       "T_SysActionLogSums WHERE iRows <> 0 ORDER BY sClass");
        for (; !rs.eof(); rs.moveNext())
            rows << rs.text("sClass") + " " + rs.text("iRows") + " " + rs.text("iSeconds") + " " +
                        rs.text("iCents");
        return rows;
    };
    const QStringList before = kept();
    // Summed afresh from the bookings, then put back as it was.
    fw::Savepoint afresh(db());
    // With the table gone, ensure() has to build the sums from the bookings. SQLite includes DROP
    // TABLE in the transaction, so the savepoint can bring the table back.
    db().execute("DROP TABLE T_SysActionLogSums");
    EXPECT_TRUE(LogSumsTable::ensure(db()));
    const QStringList summed = kept();
    EXPECT_EQ(before, summed);
    return before == summed;
}

void ArchiveFixture::selectInNavigator(const QString& name) {
    navigator().setListIndex(rowOf(name));
    ASSERT_GE(frmProjSwitch::instance().lstProjects->ListIndex(), 0) << name.toStdString();
}

// Takes the first row of the name, so where a project and a set share one, the later row cannot be
// chosen this way.
void ArchiveFixture::selectInArchive(const QString& name) {
    const ProjectList& list = *frmProjArchive::instance().lstProjectArchive;
    for (int row = 0; row < list.ListCount(); ++row) {
        if (list.Cell(row, 0) == name) {
            frmProjArchive::instance().lstProjectArchive->setListIndex(row);
            return;
        }
    }
    ADD_FAILURE() << "not in the archive window: " << name.toStdString();
}

QStringList ArchiveFixture::archiveRows() {
    QStringList rows;
    const frmProjArchive& window = frmProjArchive::instance();
    const ProjectList& list = *window.lstProjectArchive;
    for (int row = 0; row < list.ListCount(); ++row)
        rows << list.Cell(row, 0) + (window.rowIsSet(row) ? " (Gruppe)" : " (Projekt)") +
                    (list.RowPicture(row) == Pictures::Watch() ? " *" : "");
    return rows;
}

QStringList ArchiveFixture::messages() const {
    QStringList texts;
    // Several texts of one dialog become a single entry; trimming removes the spaces that empty
    // texts leave at its ends, so a message can be compared whole.
    for (const DialogAnswers::Shown& shown : answers->shown())
        texts << shown.texts.join(" ").trimmed();
    return texts;
}
