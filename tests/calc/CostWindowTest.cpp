/*
 * Drives the cost window as a user would and compares the bookings table and the messages with
 * what is expected. A valid entry writes one row and closes the window; a refused one shows a
 * message, writes nothing and leaves the window open with its text. Tests therefore fetch the
 * window anew after each booking, but keep using the same one after a refusal. Those that loop
 * over refused entries rebuild the whole fixture for each case, so rows, messages and globals
 * start fresh.
 */
#include "calc/ActivityFixture.h"
#include "calc/frmAddCost.h"
#include "calc/mdlMain_calcwindows.h"
#include "calc/mdlMain_undo.h"
#include "fw/Database.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recording.h"
#include "support/AmountCases.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using CostWindow = ActivityFixture;

// Lists the whole table, so comparing with a one-element list also proves that no second row was
// written. The five texts fill %1 to %5 in one call, then the amount and the action flag take the
// places left.
QStringList money(fw::Database& db) {
    QStringList all;
    for (fw::RecordSet rs = db.select("SELECT sProgram, sStartDate, sStartTime, sEndTime, sTime, "
                                      "dAmount, bAction FROM T_SysActionLog ORDER BY TKey");
         !rs.eof(); rs.moveNext())
        all << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                   .arg(rs.text("sProgram"), rs.text("sStartDate"), rs.text("sStartTime"),
                        rs.text("sEndTime"), rs.text("sTime"))
                   .arg(rs.number("dAmount"))
                   .arg(rs.text("bAction"));
    return all;
}

// Opens the window through the application's own command rather than by instance() alone. The
// reference is good only until a booking closes the window.
frmAddCost& openWindow() {
    mdlMain::ShowAddCost("Add");
    return frmAddCost::instance();
}

// Sends both the press and the release straight to the control, so it needs no keyboard focus.
// Return carries the text "\r", other keys none. sendEvent returns after the event is handled, so
// results can be checked at once.
void press(QWidget* control, int key) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Return ? "\r" : "");
        QApplication::sendEvent(control, &event);
    }
}

TEST_F(CostWindow, OneReturnBooksOneRevenueWithTodaysDate) {
    frmAddCost& window = openWindow();
    EXPECT_EQ(window.txtAmount->text(), "0,00");
    window.txtTitle->setText("Zahlung");
    // A negative amount is a revenue and keeps its sign in the database.
    window.txtAmount->setText("-2,50");
    press(window.txtAmount, Qt::Key_Return);
    // The date comes from the fixture's fixed clock. Start and end are both "-", and the last 0
    // says that the row is no activity.
    EXPECT_EQ(money(db()), QStringList{"Zahlung|14.03.2025|-|-|00:00:00|-2.5|0"});
    EXPECT_FALSE(frmAddCost::exists()) << "the window closes after a booking";
    EXPECT_EQ(answers->count(), 0) << messages().toStdString();

    mdlMain::Rollback();
    EXPECT_TRUE(money(db()).isEmpty());
}

// A typed amount is stored in cents, rounded as every shown amount is.
TEST_F(CostWindow, AmountsAreReadWhateverTheDecimalMark) {
    // A point before two final digits is a decimal mark, but a thousands mark when a comma
    // follows. Halves round away from zero: 2,505 gives 2.51 and -0,005 gives -0.01. 0,285 must
    // give 0.29 although the nearest double lies just below it. 2,3449 gives 2.34, since rounding
    // first to 2,345 and then again would give 2.35.
    const QList<std::pair<QString, QString>> cases{
        {"0,00", "0"},       {"2.50", "2.5"},   {"1.234,56", "1234.56"},
        {"-2,50", "-2.5"},   {"2,505", "2.51"}, {"1.234,50", "1234.5"},
        {"-0,005", "-0.01"}, {"0,285", "0.29"}, {"2,3449", "2.34"}};
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed.toStdString());
        // Each round expects exactly one row, so the row of the round before has to go.
        db().execute("DELETE FROM T_SysActionLog");
        frmAddCost& window = openWindow();
        window.txtTitle->setText("Porto");
        window.txtAmount->setText(typed);
        window.cmdAdd->click();
        EXPECT_EQ(money(db()), QStringList{"Porto|14.03.2025|-|-|00:00:00|" + stored + "|0"});
    }
}

// Typed and confirmed with Return as a user does: an amount beyond the limit is refused with a
// message naming it and keeps the window; every other one is stored once rounded to the cent.
TEST_F(CostWindow, AnAmountBeyondTheLimitIsRefusedAndOthersAreStoredToTheCent) {
    for (const AmountCases::Typed& c : AmountCases::kTyped) {
        SCOPED_TRACE(c.typed);
        // A refused case leaves its window open and its message counted, so the next case needs a
        // new fixture to expect one message or none.
        TearDown();
        SetUp();
        frmAddCost& window = openWindow();
        QTest::keyClicks(window.txtTitle, "Taxi");
        // The field opens with "0,00". Selecting it lets the typed keys replace that text instead
        // of adding to it.
        window.txtAmount->selectAll();
        QTest::keyClicks(window.txtAmount, c.typed);
        press(window.txtAmount, Qt::Key_Return);
        if (c.refused) {
            EXPECT_EQ(answers->count(), 1);
            EXPECT_TRUE(messages().contains(QString::fromUtf8(AmountCases::kLimitNamed)))
                << messages().toStdString();
            EXPECT_TRUE(frmAddCost::exists());
            // The refused text is selected as a whole, so the next key typed replaces it.
            EXPECT_EQ(window.txtAmount->selectedText(), c.typed);
            EXPECT_EQ(bookingCount(), 0);
            continue;
        }
        EXPECT_EQ(answers->count(), 0) << messages().toStdString();
        EXPECT_EQ(bookingCount(), 1);
        EXPECT_DOUBLE_EQ(db().scalar("SELECT dAmount FROM T_SysActionLog").toDouble(), c.stored);
    }
}

// The booking windows read a typed amount alike: blanks around one are read, a text that is no
// amount is refused (an empty one has a message of its own here).
TEST_F(CostWindow, BlanksAroundAnAmountAreReadAndATextThatIsNoAmountIsRefused) {
    QList<std::pair<const char*, bool>> cases;
    for (const char* typed : AmountCases::kPadded)
        cases.append({typed, true});
    // Only texts with a first character are taken. The empty amount is tested with its own message
    // among the checks further down.
    for (const char* typed : AmountCases::kNoAmount)
        if (*typed)
            cases.append({typed, false});
    for (const auto& [typed, read] : cases) {
        SCOPED_TRACE(std::string("'") + typed + "'");
        TearDown();
        SetUp();
        frmAddCost& window = openWindow();
        QTest::keyClicks(window.txtTitle, "Taxi");
        window.txtAmount->selectAll();
        QTest::keyClicks(window.txtAmount, typed);
        press(window.txtAmount, Qt::Key_Return);
        if (read) {
            EXPECT_EQ(answers->count(), 0) << messages().toStdString();
            EXPECT_EQ(money(db()), QStringList{"Taxi|14.03.2025|-|-|00:00:00|12.5|0"});
            continue;
        }
        EXPECT_EQ(messages().trimmed(), "Sie haben keinen gültigen Betrag angegeben!");
        // The refused text stays exactly as typed, with nothing trimmed or reformatted.
        EXPECT_EQ(window.txtAmount->text(), typed);
        EXPECT_EQ(bookingCount(), 0);
    }
}

// One refused entry. The arrange step runs after the window is open and filled but before the
// click, so it can change the active project behind an open window.
struct Check {
    const char* name;
    QString title, amount;
    std::function<void()> arrange;
    QString message;
};

// The cases also fix the order of the checks. With both fields empty the missing reason is
// reported, so it is tested before the amount. Tabs and no-break spaces alone do not count as a
// reason.
TEST_F(CostWindow, EachCheckKeepsTheWindowAndItsFieldsAndWritesNothing) {
    const QList<Check> cases{
        {"no text, no amount", "", "", [] {},
         "Sie haben keinen Grund erfasst! Bitte erfassen Sie einen Grund (z. B. Taxiquittung) "
         "unter dem der Betrag gebucht wird!"},
        {"blanks alone as the reason", " \t\u00A0 ", "5", [] {},
         "Sie haben keinen Grund erfasst! Bitte erfassen Sie einen Grund (z. B. Taxiquittung) "
         "unter dem der Betrag gebucht wird!"},
        {"no amount", "Taxi", "", [] {},
         "Sie haben keinen Betrag eingegeben! Bitte geben Sie einen Betrag ein!"},
        {"a blank in the amount", "Taxi", "2 50", [] {},
         "Sie haben keinen gültigen Betrag angegeben!"},
        {"a currency sign", "Taxi", "2,50€", [] {}, "Sie haben keinen gültigen Betrag angegeben!"},
        {"two decimal marks", "Taxi", "1.2.3", [] {},
         "Sie haben keinen gültigen Betrag angegeben!"},
        {"a set became active", "Taxi", "5",
         [] {
             // The project is cleared along with setting the set, yet the message about the set is
             // expected: that check has to come before the one for a missing project.
             mdlMain::sgActiveProjectSet = "Alle";
             mdlMain::sgActiveProject.clear();
         },
         "In einer Projektgruppe können keine Kosten erfaßt werden!"},
        {"no project is active", "Taxi", "5", [] { mdlMain::sgActiveProject.clear(); },
         "Sie haben kein Projekt ausgewählt! Sie können also keine Kosten erfassen!!!"},
    };
    for (const Check& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case arranged. Without it the set "Alle" could still be active
        // in the last case, which expects the message about a missing project.
        TearDown();
        SetUp();
        frmAddCost& window = openWindow();
        window.txtTitle->setText(c.title);
        window.txtAmount->setText(c.amount);
        c.arrange();
        window.cmdAdd->click();
        // Exactly one message may appear, so a failed check must end the booking before the later
        // checks run.
        ASSERT_EQ(answers->count(), 1) << messages().toStdString();
        EXPECT_TRUE(messages().contains(c.message)) << messages().toStdString();
        EXPECT_TRUE(frmAddCost::exists() && window.isVisible());
        EXPECT_EQ(window.txtTitle->text(), c.title);
        EXPECT_EQ(window.txtAmount->text(), c.amount);
        EXPECT_EQ(bookingCount(), 0);
    }
}

TEST_F(CostWindow, AnInvalidAmountIsSelectedForCorrection) {
    frmAddCost& window = openWindow();
    window.txtTitle->setText("Taxi");
    window.txtAmount->setText("2 50");
    window.cmdAdd->click();
    EXPECT_EQ(window.txtAmount->selectedText(), "2 50");
}

// A Return that led to a refusal leaves a mark, and the next key is spent on clearing it. The
// second Return therefore adds no message even though "x" is still in the field, and the third one
// books the 5.
TEST_F(CostWindow, TheKeyAfterAReturnOnlyClearsTheMark) {
    frmAddCost& window = openWindow();
    window.txtTitle->setText("Taxi");
    window.txtAmount->setText("x");
    press(window.txtAmount, Qt::Key_Return);
    EXPECT_EQ(answers->count(), 1);
    press(window.txtAmount, Qt::Key_Return);
    EXPECT_EQ(answers->count(), 1) << "the second Return only clears the mark";
    // The text is set rather than typed, so no further key event comes before the last Return.
    window.txtAmount->setText("5");
    press(window.txtAmount, Qt::Key_Return);
    EXPECT_EQ(bookingCount(), 1);
}

} // namespace
