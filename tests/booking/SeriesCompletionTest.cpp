/*
 * Drives the completion list of the series window with key and mouse events and checks what it
 * offers, what taking an entry writes into the booking text and how the amount per day reacts.
 * SetUp() puts a fixed set of templates and dictionary words on top of the project that
 * SeriesFixture creates. Each test gets its window from open(), acts on it through type(), click()
 * or the buttons, and compares rows(), the messages and in the end the stored bookings with what
 * is expected.
 */
#include "SeriesFixture.h"

#include "booking/frmAddEntrys.h"
#include "calc/TextCompletion.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/ListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The booking text of the series window completes from the templates "Angebot", "Beratung" and
// "Besprechung" and the dictionary words "Bericht" (five times) and "Beratung" (three times).
class SeriesCompletionTest : public SeriesFixture {
protected:
    void SetUp() override {
        SeriesFixture::SetUp();
        db().execute("DELETE FROM T_SysTemplates");
        db().execute("DELETE FROM T_SysDictionary");
        // Added out of alphabetical order, so a list that shows them sorted cannot merely be
        // repeating the order of entry.
        for (const char* text : {"Besprechung", "Angebot", "Beratung"})
            CProjects().AddNewTemplate(text);
        db().execute("INSERT INTO T_SysDictionary (TKey, sWord, iCounter) VALUES "
                     "(1, 'Bericht', 5), (2, 'Beratung', 3)");
    }
    // Hides SeriesFixture::type(), so a test that also fills line edits has to name the base
    // class. The character travels in the event's text while the key code stays Key_A, and the
    // booking text keeps the focus afterwards.
    static void type(frmAddEntrys& w, const QString& typed) {
        for (const QChar c : typed) {
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, Qt::Key_A, Qt::NoModifier, QString(c));
                QApplication::sendEvent(w.txtProgram, &event);
                // Work queued by one key runs before the next key arrives.
                QApplication::processEvents();
            }
        }
    }
    // The row must exist, as topLevelItem() returns null beyond the end. An item view receives the
    // mouse on its viewport, and visualItemRect() is given in the viewport's coordinates, so both
    // belong together.
    static void click(frmAddEntrys& w, int row) {
        fw::ListBox& list = *w.lstTemplates;
        const QPoint at = list.visualItemRect(list.topLevelItem(row)).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(list.viewport(), &event);
        }
        QApplication::processEvents();
    }
    static QStringList rows(const frmAddEntrys& w) {
        QStringList all;
        for (int row = 0; row < w.lstTemplates->ListCount(); ++row)
            all << w.lstTemplates->Cell(row, 0);
        return all;
    }
};

TEST_F(SeriesCompletionTest, TypingListsTemplatesThenWordsAndEveryActivationAllTemplates) {
    frmAddEntrys& w = open();
    EXPECT_EQ(rows(w), QStringList({"Angebot", "Beratung", "Besprechung"}));
    w.txtProgram->setFocus();
    type(w, "Be");
    // Templates come first, then the words by falling count: "Bericht" with 5 before "Beratung"
    // with 3. A text that is both template and word is listed twice.
    EXPECT_EQ(rows(w), QStringList({"Beratung", "Besprechung", "Bericht", "Beratung"}));
    EXPECT_EQ(w.lstTemplates->ListIndex(), 0);

    // Back in front after another window had it: every template again, no word.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(rows(w), QStringList({"Angebot", "Beratung", "Besprechung"}));
    EXPECT_EQ(w.txtProgram->toPlainText(), "Be");
}

TEST_F(SeriesCompletionTest, AClickTakesTheEntryAndTheTemplateButtonsSaveAndDelete) {
    frmAddEntrys& w = open();
    const QString none =
        "Sie haben keine Vorlage gewählt! Zum löschen müssen Sie eine Vorlage wählen!";
    w.cmdDeleteTemplate->click();
    EXPECT_EQ(lastMessage(), none);
    w.cmdSaveTemplate->click();
    EXPECT_EQ(lastMessage(), "Sie müssen eine Tätigkeit hinterlegen!");
    // Lower case on purpose: it still counts as the existing template "Beratung".
    w.txtProgram->setPlainText("beratung");
    w.cmdSaveTemplate->click();
    EXPECT_EQ(lastMessage(), "Diese Vorlage ist bereits vorhanden");

    w.txtProgram->setPlainText("Abschluss");
    w.cmdSaveTemplate->click();
    // The three refusals above gave one message each; saving a new template adds none. It sorts to
    // row 0, which the clicks below rely on.
    EXPECT_EQ(answers->count(), 3);
    EXPECT_EQ(rows(w), QStringList({"Abschluss", "Angebot", "Beratung", "Besprechung"}));

    // The first click selects the row only as it is taken: the button follows the selection,
    // so a second click on the selected template enables it.
    w.txtProgram->clear();
    click(w, 0);
    EXPECT_EQ(w.txtProgram->toPlainText(), "Abschluss ");
    click(w, 0);
    EXPECT_TRUE(w.cmdDeleteTemplate->isEnabled());
    w.cmdDeleteTemplate->click();
    EXPECT_EQ(rows(w), QStringList({"Angebot", "Beratung", "Besprechung"}));
    EXPECT_EQ(answers->count(), 3);
}

// The amount per day follows the text however it changes, and the series books it.
TEST_F(SeriesCompletionTest, TheDayAmountFollowsTheTextTakenOrPasted) {
    db().execute("INSERT INTO T_SysPrograms (TKey, dProjectKey, sProgram, dPrice, bIgnoreProgram) "
                 "VALUES (1, ?, 'Beratung', 80, 0)",
                 {project});
    mdlMain::SaveOption(project, "ProjectPrice", "Null", "Null", "50");
    enum class Way { Clicked, Taken, Pasted };
    // The 1.5 hours from 08:00 to 09:30 cost 75,00 at the project's price of 50 and 120,00 once
    // the text names the program priced 80.
    for (const Way way : {Way::Clicked, Way::Taken, Way::Pasted}) {
        SCOPED_TRACE(int(way));
        frmAddEntrys& w = open();
        SeriesFixture::type(w.txtFrom, "09.03.2026");
        SeriesFixture::type(w.txtTo, "09.03.2026");
        SeriesFixture::tick(w, 2); // Montag
        SeriesFixture::type(w.txtStartTime, "08:00");
        SeriesFixture::type(w.txtEndTime, "09:30");
        EXPECT_EQ(w.txtAmount->text(), "75,00");
        w.txtProgram->setFocus();
        if (way == Way::Pasted) {
            QApplication::clipboard()->setText("Beratung");
            // Pasting changes the text without any of its letters being typed, so an amount tied
            // to letter keys would stay at 75,00.
            QTest::keyClick(w.txtProgram, Qt::Key_V, Qt::ControlModifier);
        } else {
            type(w, "Ber");
            ASSERT_EQ(w.lstTemplates->Cell(0, 0), "Beratung");
            if (way == Way::Taken)
                QTest::keyClick(w.txtProgram, Qt::Key_Insert);
            else
                click(w, 0);
        }
        // Taking an entry from the list leaves a space behind it, pasting does not. The booking
        // below holds the text without it in all three ways.
        EXPECT_EQ(w.txtProgram->toPlainText().trimmed(), "Beratung");
        EXPECT_EQ(w.txtAmount->text(), "120,00");
        w.cmdAdd->click();
        ASSERT_TRUE(closed()) << lastMessage().toStdString();
        EXPECT_EQ(bookings(), QList<Booking>({{"Beratung", "09.03.2026", "08:00:00 Uhr",
                                               "09:30:00 Uhr", "01:30:00", 120, true}}));
        // The next pass expects exactly one booking, so this one has to go.
        db().execute("DELETE FROM T_SysActionLog");
    }
}

} // namespace
