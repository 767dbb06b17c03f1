/*
 * Exercises the completion of a text field from a list of saved templates and dictionary words.
 * The fixture fills both tables, builds a window with the text, the list and a delete button, and
 * connects them through one TextCompletion. Tests send key and mouse events to the widgets or call
 * the completion directly, then compare text, cursor, rows and selection. Pending events are
 * processed after each input, so that the checks see the finished state.
 */
#include "calc/TextCompletion.h"
#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "support/FreshDatabase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <variant>

namespace {

// A bare window with the three controls the completion works on, driven by real key and mouse
// events.
class Completion : public FreshDatabase {
protected:
    // The tables are emptied so that only the entries given here can appear. The templates are
    // added out of alphabetical order to show that the list sorts them, and Kunden is repeated to
    // show that a word is listed once. The window owns the three widgets and deletes them with
    // itself.
    void SetUp() override {
        FreshDatabase::SetUp();
        db().execute(QStringLiteral("DELETE FROM T_SysTemplates"));
        db().execute(QStringLiteral("DELETE FROM T_SysDictionary"));
        for (const char* text : {"Kundenbesuch", "Kunde anrufen", "Angebot"})
            CProjects().AddNewTemplate(QString::fromUtf8(text));
        CDictionary words;
        words.ParseAndAddWords(QStringLiteral("Kundin Kunden Kunden Kunden Ablage"), false);
        text = new QPlainTextEdit(&window);
        list = new fw::ListBox(&window);
        deleteButton = new QPushButton(&window);
        text->setGeometry(0, 120, 300, 100);
        list->setGeometry(0, 0, 300, 110);
        window.resize(300, 230);
        completion = new TextCompletion(*text, *list, *deleteButton);
        window.show();
        text->setFocus();
        settle();
    }

    static void settle() { QCoreApplication::processEvents(); }

    // Sends press and release separately, with the event queue run after each, as a real keystroke
    // would arrive. Without typed text, only the key code reaches the completion, which suits
    // Insert, Home or End.
    void key(int qtKey, const QString& typed = {}) {
        QKeyEvent down(QEvent::KeyPress, qtKey, Qt::NoModifier, typed);
        QApplication::sendEvent(text, &down);
        settle();
        QKeyEvent up(QEvent::KeyRelease, qtKey, Qt::NoModifier, typed);
        QApplication::sendEvent(text, &up);
        settle();
    }

    // Every character except the blank is sent as Key_A, so what lands in the text comes from the
    // event's text and not from its key code. This also carries characters such as the brackets of
    // "<BR>".
    void type(const QString& typed) {
        for (const QChar c : typed)
            key(c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_A, QString(c));
    }

    // Item views receive mouse events on their viewport, and visualItemRect gives its coordinates
    // in that system. The release reports no button as held, since the left one has just gone up.
    void click(int row) {
        const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &event);
        }
        settle();
    }

    // Puts the cursor as a click into the text would.
    void placeCursor(const QString& content, int position) {
        completion->setText(content);
        completion->setSelStart(position);
        settle();
    }

    QStringList rows() const {
        QStringList all;
        for (int row = 0; row < list->ListCount(); ++row)
            all << list->Cell(row, 0);
        return all;
    }

    QString selected() const { return list->Cell(list->ListIndex(), 0); }

    // Counts in the database, because the list may show only the templates that match the current
    // word.
    int templateCount() {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysTemplates")).toInt();
    }

    QWidget window;
    QPlainTextEdit* text = nullptr;
    fw::ListBox* list = nullptr;
    QPushButton* deleteButton = nullptr;
    TextCompletion* completion = nullptr;
};

// The templates from SetUp in the order the list shows them.
const QStringList kAllTemplates{"Angebot", "Kunde anrufen", "Kundenbesuch"};

// Matching ignores case, so "ku" finds two templates and then two words, with the first row
// selected. After the line break the fragment is "\rKu", which no entry begins with, so the list
// is empty and nothing can be deleted.
TEST_F(Completion, TheListFollowsTheWordBeforeTheCursorTemplatesFirst) {
    type(QStringLiteral("Termin ku"));
    EXPECT_EQ(completion->smValue, "ku");
    EXPECT_EQ(rows(), (QStringList{"Kunde anrufen", "Kundenbesuch", "Kunden", "Kundin"}));
    EXPECT_EQ(list->ListIndex(), 0);

    type(QStringLiteral(" "));
    EXPECT_EQ(rows(), kAllTemplates) << "behind a blank: all templates, no words";

    // A line break does not end a word: the fragment reaches back to the last blank.
    key(Qt::Key_Return, QStringLiteral("\r"));
    type(QStringLiteral("Ku"));
    EXPECT_EQ(completion->smValue, "\rKu");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_FALSE(deleteButton->isEnabled());
}

// The meaning of value depends on kind: a Qt key code for Key, a list row for Click. Only Type
// reads text.
struct Step {
    enum Kind { Type, Key, Click, Cursor } kind;
    QString text;
    int value = 0;
};

// One row of the table: the text and cursor to start from, the input to send, and the text and
// cursor expected afterwards.
struct TakeCase {
    const char* name;
    QString start;
    int cursor;
    QList<Step> steps;
    QString text;
    int cursorAfter;
};

TEST_F(Completion, TakingAnEntryReplacesTheWordBeforeTheCursor) {
    // The cursor numbers follow from the lengths. In the first case "Besprechung mit " has 16
    // characters, "Kunde anrufen" adds 13 and the blank 1, giving 30. In the Help case, 4 for "mit
    // " plus 13 gives 17. The click takes row 2, "Kunden", and its blank joins the one already
    // there, so the text ends at 16.
    const QList<TakeCase> cases{
        {"take key at the end adds a blank",
         "Besprechung mit ",
         16,
         {{Step::Type, "Kun"}, {Step::Key, {}, Qt::Key_Insert}},
         "Besprechung mit Kunde anrufen ",
         30},
        {"F13 takes the row chosen with End",
         "",
         0,
         {{Step::Type, "Kun"}, {Step::Key, {}, Qt::Key_End}, {Step::Key, {}, Qt::Key_F13}},
         "Kundenbesuch ",
         13},
        {"Help in the middle: no blank, cursor behind the entry",
         "mit Ku Text",
         6,
         {{Step::Key, {}, Qt::Key_Help}},
         "mit Kunde anrufen Text",
         17},
        {"a click in the middle adds a blank and goes to the end",
         "mit Ku Text",
         6,
         {{Step::Click, {}, 2}},
         "mit Kunden  Text",
         16},
        {"a take key on an empty list takes nothing",
         "",
         0,
         {{Step::Type, "xyz"}, {Step::Key, {}, Qt::Key_Insert}},
         "xyz",
         0},
        {"<br> becomes a line break behind the cursor",
         "",
         0,
         {{Step::Type, "eins<BR>zwei"}},
         "eins\rzwei",
         9},
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one completion, so its saved position is put back before each of them.
        completion->iSelStart = 0;
        placeCursor(c.start, c.cursor);
        for (const Step& step : c.steps) {
            if (step.kind == Step::Type)
                type(step.text);
            else if (step.kind == Step::Key)
                key(step.value);
            else if (step.kind == Step::Click)
                click(step.value);
        }
        EXPECT_EQ(completion->Text(), c.text);
        EXPECT_EQ(completion->SelStart(), c.cursorAfter);
    }
}

// Row 3 is "Kundin", the last of the four matches for "Ku". It must stay selected although taking
// it changes the text, and bClicked must be cleared again so that the next click on a template
// enables the delete button.
TEST_F(Completion, AClickKeepsTheClickedRowAndSkipsOneSelectionChange) {
    placeCursor(QStringLiteral("Ku"), 2);
    click(3);
    EXPECT_EQ(selected(), "Kundin") << "the insertion does not refill the list";
    EXPECT_FALSE(completion->bClicked);
    EXPECT_FALSE(deleteButton->isEnabled()) << "a dictionary word";
    click(0);
    EXPECT_TRUE(deleteButton->isEnabled()) << "a template";
}

// End moves down and Home moves up. From row 0, Home wraps to row 3, End wraps back to row 0, two
// more End presses reach row 2, and Home then stops on the template in row 1. On an empty list the
// index stays at -1.
TEST_F(Completion, HomeAndEndWrapAroundWithoutMovingTheCursor) {
    placeCursor(QStringLiteral("Ku"), 2);
    key(Qt::Key_Home);
    EXPECT_EQ(selected(), "Kundin");
    EXPECT_EQ(completion->SelStart(), 2);
    key(Qt::Key_End);
    EXPECT_EQ(selected(), "Kunde anrufen");
    key(Qt::Key_End);
    key(Qt::Key_End);
    EXPECT_EQ(selected(), "Kunden");
    EXPECT_FALSE(deleteButton->isEnabled()) << "a word is no template";
    key(Qt::Key_Home);
    EXPECT_TRUE(deleteButton->isEnabled());

    list->DeleteAllRows();
    key(Qt::Key_End);
    EXPECT_EQ(list->ListIndex(), -1);
}

// An empty text is refused, and so is one that differs from a template only in case. Line breaks
// and a trailing blank are kept as typed. Saving and deleting both leave nothing selected, so a
// second deletion only shows a message.
TEST_F(Completion, TemplatesAreSavedOnceAndDeletedBySelection) {
    completion->SaveTemplate();
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains("Sie müssen eine Tätigkeit hinterlegen!"));

    completion->setText(QStringLiteral("Zeile eins\rZeile zwei "));
    completion->SaveTemplate();
    EXPECT_EQ(rows(),
              (QStringList{"Angebot", "Kunde anrufen", "Kundenbesuch", "Zeile eins\rZeile zwei "}));
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(templateCount(), 4);

    completion->setText(QStringLiteral("KUNDENBESUCH"));
    completion->SaveTemplate();
    EXPECT_TRUE(answers->allText().contains("Diese Vorlage ist bereits vorhanden"));
    EXPECT_EQ(templateCount(), 4);

    list->setListIndex(1);
    completion->DeleteTemplate();
    EXPECT_EQ(rows(), (QStringList{"Angebot", "Kundenbesuch", "Zeile eins\rZeile zwei "}));
    EXPECT_EQ(list->ListIndex(), -1);
    // Taken after the first deletion, so that only the message of the second one is counted.
    const int shown = answers->count();
    completion->DeleteTemplate();
    ASSERT_EQ(answers->count(), shown + 1);
    EXPECT_TRUE(answers->shown().back().texts.join("").contains(
        "Sie haben keine Vorlage gewählt! Zum löschen müssen Sie eine Vorlage wählen!"));
    EXPECT_EQ(templateCount(), 3);
}

// Character 0x10 stands twice in the text, and only the one at the very end may go, and only while
// bInsertedFromDic is set. The call clears the flag. The blank after the first \x10 also ends the
// escape; a letter b directly behind it would be read as another hex digit.
TEST_F(Completion, OnlyATakeKeyLeftAtTheEndIsDropped) {
    completion->setText(QStringLiteral("a\x10 b\x10"));
    completion->DropTrailingTakeKey();
    EXPECT_EQ(completion->Text(), QStringLiteral("a\x10 b\x10")) << "no take since last use";
    completion->bInsertedFromDic = true;
    completion->DropTrailingTakeKey();
    EXPECT_EQ(completion->Text(), QStringLiteral("a\x10 b"));
    EXPECT_FALSE(completion->bInsertedFromDic);
}

TEST_F(Completion, OtherKeysGoToTheWindowAndShortcutsAreNoTakeKeys) {
    QList<int> seen;
    // The handler receives the character code: 'a' is 97, although the event carries Key_A, which
    // is 65. Returning true, here for Return, keeps the key from the text.
    completion->otherKeyDown = [&](int code) {
        seen << code;
        return code == 13;
    };
    type(QStringLiteral("a"));
    key(Qt::Key_Return, QStringLiteral("\r"));
    // Ctrl+E carries a control character as its text. It must not reach the handler, change the
    // text or count as taking an entry.
    QKeyEvent ctrlE(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier, QStringLiteral("\x05"));
    QApplication::sendEvent(text, &ctrlE);
    EXPECT_EQ(seen, (QList<int>{'a', 13}));
    EXPECT_EQ(completion->Text(), "a") << "Return kept from the text";
    EXPECT_FALSE(completion->bInsertedFromDic);
}

} // namespace
