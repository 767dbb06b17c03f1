#include "confirm/OperationsSupport.h"

#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "db/mdlMain_rollback.h"
#include "fw/RecordSet.h"
#include "support/BerlinTime.h"
#include "support/RefusedInserts.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTime>
#include <gtest/gtest.h>

using namespace mdlMain;

namespace {

// The keys and amounts of the listed bookings, in row order; activities are left out: every
// change recalculates them.
QList<QPair<qint64, double>> snapshot(MainWindowOperations& t) {
    QList<QPair<qint64, double>> rows;
    for (int row = 0; row < t.list().ListCount(); ++row) {
        const QString kind = t.list().RowTag(row).toString();
        if (kind == u"Action" || kind == u"CalcAction")
            continue;
        rows << qMakePair(t.keyOf(row), t.stored(t.keyOf(row), "dAmount").toDouble());
    }
    return rows;
}

} // namespace

// Delete, undo, redo through the window: exactly the selected bookings go, come back and go
// again.
TEST_F(MainWindowOperations, DeleteUndoAndRedoTouchExactlyTheSelectedRows) {
    confirmQuestions = true;
    const QList<qint64> chosen = keysOf({2, 5});
    const QList<qint64> others = keysOf({0, 1, 3, 4, 6, 7, 8});
    select({2, 5});
    window().DeleteInProgramLog();
    for (qint64 key : chosen)
        EXPECT_FALSE(exists(key)) << key;
    for (qint64 key : others)
        EXPECT_TRUE(exists(key)) << key;
    EXPECT_EQ(list().ListCount(), 7);
    window().Rollback();
    for (qint64 key : chosen)
        EXPECT_TRUE(exists(key)) << key;
    EXPECT_EQ(list().ListCount(), 9);
    window().Rollback();
    for (qint64 key : chosen)
        EXPECT_FALSE(exists(key)) << key;
    EXPECT_EQ(bookingsOf("Teilprojekt1"), 7);
}

// Cost/revenue and VAT change the stored amount of the selected bookings alone; the switch
// leaves timed bookings alone, and one undo takes each change back.
TEST_F(MainWindowOperations, SwitchAndVatChangeOnlyTheSelectedStoredAmounts) {
    db().execute("INSERT INTO T_SysActionLog VALUES (5000, '', '', 2, 'Porto', '09.03.2026', '-', "
                 "'-', '00:00:00', 12.5, 0, 0, '2026-03-09')");
    SaveOption(2, "ProjectTaxes", "Null", "Null", "19");
    refill();
    confirmQuestions = true;
    const auto before = snapshot(*this);
    int cost = 0;
    while (keyOf(cost) != 5000)
        ++cost;
    const int timed = cost == 0 ? 1 : 0;
    const int untouched = timed + 1 == cost ? timed + 2 : timed + 1;
    select({cost, timed});
    window().SwitchCostToExchange();
    EXPECT_DOUBLE_EQ(stored(5000, "dAmount").toDouble(), -12.5);
    EXPECT_EQ(stored(keyOf(timed), "dAmount").toDouble(), before[timed].second);
    window().Rollback();
    EXPECT_EQ(snapshot(*this), before);

    select({cost, timed});
    window().ReCalcMWSt(false);
    EXPECT_DOUBLE_EQ(stored(5000, "dAmount").toDouble(), 14.88);
    EXPECT_NE(stored(keyOf(timed), "dAmount").toDouble(), before[timed].second);
    EXPECT_EQ(stored(keyOf(untouched), "dAmount").toDouble(), before[untouched].second);
    window().Rollback();
    EXPECT_EQ(snapshot(*this), before);
}

namespace {

// Opens the main list's context menu on the row with a real right click and clicks the item.
void chooseFromContextMenu(fw::ListBox& list, int row, const QString& item) {
    const QPoint at = list.visualItemRect(list.topLevelItem(row)).center();
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, at);
    // Where the platform makes no menu event of the click, the desktop would send it.
    if (!QApplication::activePopupWidget()) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &menu);
    }
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    for (QAction* action : popup->actions()) {
        if (action->text() == item) {
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
            return;
        }
    }
    FAIL() << item.toStdString();
}

} // namespace

// "Umsetzung" is worked out from the hour of program time before it (50,00), "Taxi" (25,00) is a
// cost of the same day, the project's VAT 19 %. VAT booked onto both from the context menu goes
// onto the cost alone: the activity keeps the amount that every later recalculation gives it, and
// the user is told why. Ctrl+Z takes back the cost's VAT.
TEST_F(MainWindowOperations, VatBookedOntoAnActivityLeavesItAsCalculatedAndSaysSo) {
    CProjects().AddNewProject("Kunde");
    const double kunde = CProjects().GetProjectKey("Kunde");
    SaveOption(kunde, "ProjectTaxes", "Null", "Null", "19");
    db().execute("INSERT INTO T_SysActionLog VALUES (6001, '', '', ?, 'Editor', '10.03.2026', "
                 "'09:00:00', '10:00:00', '01:00:00', 50, 0, 0, '2026-03-10'), (6002, '', '', ?, "
                 "'Umsetzung', '10.03.2026', '09:00:00', '10:00:00', '01:00:00', 50, 0, 1, "
                 "'2026-03-10'), (6003, '', '', ?, 'Taxi', '10.03.2026', '-', '-', '00:00:00', "
                 "25, 0, 0, '2026-03-10')",
                 {kunde, kunde, kunde});
    sgActiveProject = "Kunde";
    refill();
    confirmQuestions = true;
    const auto rowOf = [this](const QString& text) {
        for (int row = 0; row < list().ListCount(); ++row)
            if (list().Cell(row, 0) == text)
                return row;
        return -1;
    };
    const auto pointOf = [this](int row) {
        return list().visualItemRect(list().topLevelItem(row)).center();
    };
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, pointOf(rowOf("Umsetzung")));
    QTest::mouseClick(list().viewport(), Qt::LeftButton, Qt::ControlModifier,
                      pointOf(rowOf("Taxi")));
    ASSERT_EQ(list().selectedRows().size(), 2);
    chooseFromContextMenu(list(), rowOf("Umsetzung"), "Mehrwertsteuer einbuchen");
    EXPECT_DOUBLE_EQ(stored(6003, "dAmount").toDouble(), 29.75);
    EXPECT_DOUBLE_EQ(stored(6002, "dAmount").toDouble(), 50);
    EXPECT_EQ(messages(), QStringList{"Bei Tätigkeiten wurde die Mehrwertsteuer nicht "
                                      "eingebucht: Ihr Betrag wird aus den hinterlegten "
                                      "Programmen bzw. Dokumenten berechnet und bei jeder "
                                      "Neuberechnung neu ermittelt."});
    EXPECT_EQ(list().Cell(rowOf("Umsetzung"), 5), "50,00");

    mdlKernelExtensionsDesktop::CalculateActionTimes(true);
    EXPECT_DOUBLE_EQ(stored(6002, "dAmount").toDouble(), 50);
    window().Rollback();
    EXPECT_DOUBLE_EQ(stored(6003, "dAmount").toDouble(), 25);
    EXPECT_DOUBLE_EQ(stored(6002, "dAmount").toDouble(), 50);
}

// The reset of calculated activities refuses without a project, keeps the project's options in
// its own step even without an activity, and only its own undo puts them back.
TEST_F(MainWindowOperations, AResetIsUndoneWithItsOptionsForItsOwnProject) {
    SaveOption(0, "CalcProjectPrice", "Null", "Null", "33");
    sgActiveProject.clear();
    window().ReCalcActions();
    EXPECT_EQ(messages(),
              QStringList{"Sie haben kein Projekt ausgewählt! Wählen Sie ein Projekt!"});
    EXPECT_EQ(LoadOptionDouble(0, "CalcProjectPrice"), 33);

    // An earlier, unrelated step: one deleted booking of another project.
    const qint64 other =
        db().scalar("SELECT MIN(TKey) FROM T_SysActionLog WHERE dProjectKey = 3").toLongLong();
    SetRollback(double(other), "del");
    db().execute("DELETE FROM T_SysActionLog WHERE TKey = ?", {other});

    sgActiveProject = "Teilprojekt1";
    SaveOption(2, "CalcProjectPrice", "Null", "Null", "80");
    SaveOption(2, "CalcWithTimes", "Null", "-1", "Null");
    window().ReCalcActions();
    EXPECT_EQ(LoadOptionDouble(2, "CalcProjectPrice"), 0);
    EXPECT_EQ(LoadOptionInteger(2, "CalcWithTimes"), 0);

    window().Rollback(); // undoes the reset, not the deletion of the other project
    EXPECT_EQ(LoadOptionDouble(2, "CalcProjectPrice"), 80);
    EXPECT_EQ(LoadOptionInteger(2, "CalcWithTimes"), -1);
    EXPECT_FALSE(exists(other));
    window().Rollback(); // redoes it
    EXPECT_EQ(LoadOptionDouble(2, "CalcProjectPrice"), 0);
    window().Rollback();
    EXPECT_EQ(LoadOptionDouble(2, "CalcProjectPrice"), 80);

    // A later ordinary step and its undo leave the options where they are.
    SaveOption(2, "CalcProjectPrice", "Null", "Null", "55");
    confirmQuestions = true;
    select({0});
    window().DeleteInProgramLog();
    window().Rollback();
    EXPECT_EQ(LoadOptionDouble(2, "CalcProjectPrice"), 55);
}

namespace {

// Picks the target in the popup and presses "Übernehmen".
std::function<void(frmCopyMove&)> runInto(const QString& target, bool copy) {
    return [target, copy](frmCopyMove& w) {
        w.cmbProjects->setCurrentIndex(w.cmbProjects->findText(target));
        w.chkCopy->setChecked(copy);
        w.cmdAdd->click();
    };
}

} // namespace

// With the third and sixth row selected exactly those two bookings move, the upper one first,
// as one step; the target is remembered.
TEST_F(MainWindowOperations, AMoveTakesExactlyTheSelectedBookingsAsOneStep) {
    const QList<qint64> chosen = keysOf({2, 5});
    const QStringList texts{list().Cell(2, 0), list().Cell(5, 0)};
    select({2, 5});
    copyMove = runInto("Teilprojekt2", false);
    const int targetBefore = bookingsOf("Teilprojekt2");
    window().CopyMove();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_FALSE(frmCopyMove::exists() && frmCopyMove::instance().isVisible());
    for (qint64 key : chosen)
        EXPECT_FALSE(exists(key));
    EXPECT_EQ(bookingsOf("Teilprojekt2"), targetBefore + 2);
    EXPECT_EQ(list().ListCount(), 7);
    EXPECT_EQ(LoadOptionString(0, "MoveCopyLastProject"), "Teilprojekt2");
    fw::RecordSet moved = db().select("SELECT sProgram FROM T_SysActionLog WHERE dProjectKey = 3 "
                                      "ORDER BY TKey DESC LIMIT 2");
    QStringList movedTexts;
    for (; !moved.eof(); moved.moveNext())
        movedTexts.prepend(moved.text("sProgram"));
    EXPECT_EQ(movedTexts, texts);

    window().Rollback();
    for (qint64 key : chosen)
        EXPECT_TRUE(exists(key));
    EXPECT_EQ(bookingsOf("Teilprojekt2"), targetBefore);
}

// A cost and a revenue keep their amounts where a program of their text is priced (letter case
// ignored): copied and moved into such a project, and copied within their own; a program row
// takes the target's price as before.
TEST_F(MainWindowOperations, CostsAndRevenuesKeepTheirAmountsWhereTheirTextIsPriced) {
    const double own = CProjects().GetProjectKey("Teilprojekt1");
    const double other = CProjects().GetProjectKey("Teilprojekt2");
    // One euro a second makes a program row's amount its seconds.
    db().execute("INSERT INTO T_SysPrograms (TKey, dProjectKey, sProgram, dPrice) VALUES (900, ?, "
                 "'Excel', 60), (901, ?, 'Word', 80), (902, ?, 'Word', 80), (903, ?, "
                 "'Finder - Demo', 3600), (904, ?, 'Finder - Demo', 3600)",
                 {other, other, own, other, own});
    const auto book = [](const QString& text, double amount) {
        EXPECT_TRUE(CProjects().AddInProgramLog("Teilprojekt1", 0, text, "-", "-", "-", "-", amount,
                                                false, false));
        return qint64(CProjects().GetLastTKeyFromLog("Teilprojekt1"));
    };
    for (const auto& [copy, target] :
         {std::pair{true, "Teilprojekt2"}, std::pair{false, "Teilprojekt2"},
          std::pair{true, "Teilprojekt1"}}) {
        SCOPED_TRACE(std::string(copy ? "copied into " : "moved into ") + target);
        QList<qint64> chosen{book("excel", 49.90), book("Word", -250)};
        refill();
        QList<int> rows;
        int program = -1;
        for (int row = 0; row < list().ListCount(); ++row) {
            if (chosen.contains(keyOf(row)))
                rows << row;
            else if (program < 0 && list().Cell(row, 0) == "Finder - Demo")
                program = row;
        }
        ASSERT_EQ(rows.size(), 2);
        ASSERT_GE(program, 0);
        rows << program;
        chosen << keyOf(program);
        const QTime programTime =
            QTime::fromString(stored(keyOf(program), "sTime").toString(), "hh:mm:ss");
        const qint64 last = db().scalar("SELECT MAX(TKey) FROM T_SysActionLog").toLongLong();
        select(rows);
        forget();
        copyMove = runInto(target, copy);
        window().CopyMove();
        EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
        QStringList written;
        for (fw::RecordSet rs = db().select("SELECT sProgram, sEndTime, dAmount FROM "
                                            "T_SysActionLog WHERE TKey > ? ORDER BY sProgram",
                                            {last});
             !rs.eof(); rs.moveNext())
            written << rs.text("sProgram") + "|" + QString::number(rs.number("dAmount"));
        const QString programRow =
            "Finder - Demo|" + QString::number(QTime(0, 0).secsTo(programTime));
        EXPECT_EQ(written.join(", ").toStdString(),
                  (programRow + ", Word|-250, excel|49.9").toStdString());
        for (const qint64 key : chosen)
            EXPECT_EQ(exists(key), copy);
    }
}

// A booking an earlier version stored with a negative length across the night the clock is set
// back is copied and moved with the time its row shows.
TEST_F(MainWindowOperations, ANegativeLengthOfAnEarlierVersionGoesOnAsTheTimeItsRowShows) {
    const BerlinTime berlin;
    for (const bool copy : {true, false}) {
        SCOPED_TRACE(copy ? "copied" : "moved");
        db().execute("INSERT INTO T_SysActionLog (TKey, dProjectKey, sProgram, sStartDate, "
                     "sStartTime, sEndTime, sTime, dAmount, bAction, bIgnoreProgram, daStartDate) "
                     "VALUES (990, ?, 'Nachtarbeit', '31.10.2027', '02:59:12 Uhr', "
                     "'02:01:41 Uhr', '-1:02:29', -57.52, 0, 0, '2027-10-31')",
                     {CProjects().GetProjectKey("Teilprojekt1")});
        refill();
        int row = 0;
        while (row < list().ListCount() && list().Cell(row, 0) != "Nachtarbeit")
            ++row;
        ASSERT_LT(row, list().ListCount());
        ASSERT_EQ(list().Cell(row, 4), "00:02:29");
        select({row});
        copyMove = runInto("Teilprojekt2", copy);
        window().CopyMove();
        EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
        EXPECT_EQ(db().scalar("SELECT sStartTime || '|' || sEndTime || '|' || sTime || '|' || "
                              "dAmount FROM T_SysActionLog WHERE sProgram = 'Nachtarbeit' AND "
                              "dProjectKey = ?",
                              {CProjects().GetProjectKey("Teilprojekt2")})
                      .toString(),
                  "02:59:12 Uhr|02:01:41 Uhr|00:02:29|-57.52");
        db().execute("DELETE FROM T_SysActionLog WHERE sProgram = 'Nachtarbeit'");
    }
}

// A copy into the active project itself is allowed; a move into it is refused and the window
// stays open for another choice.
TEST_F(MainWindowOperations, TheActiveProjectIsATargetForCopiesOnly) {
    select({0, 1});
    copyMove = [](frmCopyMove& w) {
        runInto("Teilprojekt1", false)(w);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.cmbProjects->hasFocus() || !w.isActiveWindow());
        runInto("Teilprojekt1", true)(w);
    };
    window().CopyMove();
    EXPECT_EQ(messages(), QStringList{"Ein Bewegen in das selbe Projekt ist nicht möglich! "
                                      "Wählen Sie bitte ein anderes Ziel!"});
    EXPECT_EQ(bookingsOf("Teilprojekt1"), 11);
    EXPECT_EQ(list().ListCount(), 11);
}

// A booking the database refuses stops the whole run: nothing is copied or moved, the user is
// told why, and the earlier step stays undoable.
TEST_F(MainWindowOperations, ARefusedBookingLeavesEveryBookingAsItWas) {
    db().execute("CREATE TRIGGER refuse_textedit BEFORE INSERT ON T_SysActionLog WHEN "
                 "NEW.sProgram LIKE 'TextEdit%' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    int textEdit = 0;
    while (!list().Cell(textEdit, 0).startsWith("TextEdit"))
        ++textEdit;
    const int other = textEdit == 0 ? 1 : 0;
    const QList<qint64> chosen = keysOf({other, textEdit});
    select({other, textEdit});
    const int targetBefore = bookingsOf("Teilprojekt2");
    for (const bool copy : {false, true}) {
        forget();
        copyMove = runInto("Teilprojekt2", copy);
        window().CopyMove();
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith(copy ? "Die Buchungen konnten nicht kopiert werden."
                                                  : "Die Buchungen konnten nicht bewegt werden."));
        EXPECT_TRUE(messages()[0].contains("refused"));
        for (qint64 key : chosen)
            EXPECT_TRUE(exists(key));
        EXPECT_EQ(bookingsOf("Teilprojekt2"), targetBefore);
        select({other, textEdit});
    }
    EXPECT_EQ(LoadOptionString(0, "MoveCopyLastProject"), "Teilprojekt2");
}

// A price an earlier version stored beyond the limit would price the copy beyond what a booking
// takes: the run is refused, naming the booking, and nothing is stored.
TEST_F(MainWindowOperations, ARowPricedBeyondTheLargestAmountRefusesTheCopyAndTheMove) {
    db().execute("INSERT INTO T_SysPrograms (TKey, dProjectKey, sProgram, dPrice) VALUES (900, ?, "
                 "'Finder - Demo', 1e20)",
                 {CProjects().GetProjectKey("Teilprojekt2")});
    int program = 0;
    while (list().Cell(program, 0) != "Finder - Demo")
        ++program;
    const qint64 chosen = keyOf(program);
    const int targetBefore = bookingsOf("Teilprojekt2");
    for (const bool copy : {true, false}) {
        SCOPED_TRACE(copy ? "copy" : "move");
        select({program});
        forget();
        copyMove = runInto("Teilprojekt2", copy);
        window().CopyMove();
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].contains("Die Buchung \"Finder - Demo\" ergäbe im Zielprojekt "
                                           "einen Betrag über 999.999.999,99; ein Betrag darf "
                                           "höchstens 999.999.999,99 bzw. -999.999.999,99 "
                                           "betragen. Es wurde keine Buchung verändert."))
            << messages()[0].toStdString();
        EXPECT_TRUE(exists(chosen));
        EXPECT_EQ(bookingsOf("Teilprojekt2"), targetBefore);
    }
}

// A booking whose start date cannot be read refuses the whole move, naming the date; the other
// bookings of the same date text stay too.
TEST_F(MainWindowOperations, AnUnreadableStartDateRefusesTheMove) {
    const QList<qint64> chosen = keysOf({0, 1, 2});
    for (const qint64 key : {chosen[1], chosen[2]})
        db().execute("UPDATE T_SysActionLog SET sStartDate = '31.02.2024' WHERE TKey = ?", {key});
    select({0, 1, 2});
    const int targetBefore = bookingsOf("Teilprojekt2");
    forget();
    copyMove = runInto("Teilprojekt2", false);
    window().CopyMove();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("hat kein gültiges Datum (\"31.02.2024\")"))
        << messages()[0].toStdString();
    for (const qint64 key : chosen)
        EXPECT_TRUE(exists(key));
    EXPECT_EQ(bookingsOf("Teilprojekt2"), targetBefore);
}

// A move that fails after its copies were written takes the copies back too.
TEST_F(MainWindowOperations, AMoveRefusedAtTheDeletionLeavesNoCopyBehind) {
    db().execute("CREATE TRIGGER refuse_delete BEFORE DELETE ON T_SysActionLog BEGIN "
                 "SELECT RAISE(ABORT, 'refused'); END");
    const QList<qint64> chosen = keysOf({0, 1});
    select({0, 1});
    const int targetBefore = bookingsOf("Teilprojekt2");
    copyMove = runInto("Teilprojekt2", false);
    window().CopyMove();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Die Buchungen konnten nicht bewegt werden."));
    for (qint64 key : chosen)
        EXPECT_TRUE(exists(key));
    EXPECT_EQ(bookingsOf("Teilprojekt2"), targetBefore);
}

// Without a target in the popup "Übernehmen" cannot be pressed, and a run without one changes
// nothing.
TEST_F(MainWindowOperations, WithoutATargetNothingIsCopiedOrMoved) {
    SaveOption(0, "MoveCopyLastProject", "Gibt es nicht", "Null", "Null");
    select({0});
    copyMove = [](frmCopyMove& w) {
        EXPECT_EQ(w.cmbProjects->currentIndex(), -1);
        EXPECT_FALSE(w.cmdAdd->isEnabled());
        w.cmdAdd_Action();
    };
    const qint64 key = keyOf(0);
    window().CopyMove();
    EXPECT_TRUE(exists(key));
    EXPECT_EQ(messages(), QStringList{"Bitte wählen Sie ein Projekt, in das die Buchungen bewegt "
                                      "bzw. kopiert werden sollen!"});
}

// "Abbrechen" writes nothing; the next opening starts unticked and preselects the last target.
TEST_F(MainWindowOperations, ACancelledRunKeepsEverythingAndTheNextOpeningStartsAfresh) {
    select({0});
    SaveOption(0, "MoveCopyLastProject", "Mitarbeiter1", "Null", "Null");
    copyMove = [](frmCopyMove& w) {
        w.chkCopy->setChecked(true);
        w.cmbProjects->setCurrentIndex(w.cmbProjects->findText("Teilprojekt2"));
        w.cmdBreak->click();
    };
    window().CopyMove();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    copyMove = [](frmCopyMove& w) {
        EXPECT_FALSE(w.chkCopy->isChecked());
        EXPECT_EQ(w.cmbProjects->currentText(), "Mitarbeiter1");
        w.cmdBreak->click();
    };
    window().CopyMove();
    EXPECT_EQ(LoadOptionString(0, "MoveCopyLastProject"), "Mitarbeiter1");
    EXPECT_EQ(bookingsOf("Teilprojekt1"), 9);
}
