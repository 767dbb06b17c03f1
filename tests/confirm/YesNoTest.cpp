/*
 * Opens the yes/no question and checks its layout, its keys and what a click on OK sets off. A
 * DialogAnswers with a callback has to exist before the question opens. The callback gets the open
 * dialog and must end it by a click or a key, because the opening call returns only afterwards.
 * What the callback learns goes out through captured variables or OpenedFiles, and is judged after
 * that call.
 */
#include "confirm/frmYesNo.h"
#include "confirm/mdlKernelExtensionsDesktop_confirm.h"
#include "fw/Desktop.h"
#include "fw/Modal.h"
#include "support/DialogAnswers.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Records the files handed to the desktop instead of opening them.
class OpenedFiles {
public:
    // The opener captures this, so the object has to stay in place while a question can run.
    // Returning true reports the file as opened.
    OpenedFiles() {
        fw::Desktop::setOpener([this](const QUrl& url) {
            urls << url;
            return true;
        });
    }
    // Replaces the lambda before urls is destroyed; a later opening would otherwise write into a
    // dead list.
    ~OpenedFiles() { fw::Desktop::setOpener({}); }
    QList<QUrl> urls;
};

frmYesNo& asYesNo(QDialog& dialog) {
    auto* window = qobject_cast<frmYesNo*>(&dialog);
    EXPECT_NE(window, nullptr);
    return *window;
}

// sendEvent delivers synchronously, so the dialog has already handled the key when this returns
// and its visibility can be checked at once.
void press(QDialog& dialog, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &down);
}

// Blanks in both folder and file name show up a path that gets split or stays percent-encoded.
const QString kICal = QStringLiteral("/tmp/Meine Termine/Export 1.ics");

} // namespace

TEST(YesNo, ShortQuestionsStandLower) {
    // Both ends of each range: 33 characters more cost one leading break, so 33 still gets three,
    // 34 gets two and 100 none.
    for (const auto& [length, breaks] :
         {std::pair{0, 3}, {33, 3}, {34, 2}, {66, 2}, {67, 1}, {99, 1}, {100, 0}}) {
        // One ü is one QChar but two bytes in UTF-8. Counting bytes would take 33 of them for 66
        // and pad with two breaks instead of three.
        const QString message(length, QChar(u'ü'));
        DialogAnswers answers([&](QDialog& dialog) {
            const QString shown = asYesNo(dialog).lblMessage->text();
            EXPECT_EQ(shown, QString(breaks, QLatin1Char('\n')) + message) << length;
            asYesNo(dialog).cmdBreak->click();
        });
        mdlKernelExtensionsDesktop::DisplayMessageYesNo(message, "Titel", "", "");
        ASSERT_EQ(answers.count(), 1);
        EXPECT_EQ(answers.shown()[0].title, "Titel");
    }
}

TEST(YesNo, LayoutAndButtonRoles) {
    DialogAnswers answers([](QDialog& dialog) {
        frmYesNo& window = asYesNo(dialog);
        EXPECT_EQ(window.size(), QSize(290, 188));
        EXPECT_EQ(window.cmdBreak->text(), "Abbrechen");
        EXPECT_EQ(window.cmdBreak->geometry(), QRect(76, 157, 80, 20));
        EXPECT_EQ(window.cmdBreak->toolTip(), "Hier können Sie den Vorgang abbrechen");
        EXPECT_TRUE(window.cmdBreak->isDefault());
        EXPECT_EQ(window.cmdOk->text(), "OK");
        EXPECT_EQ(window.cmdOk->geometry(), QRect(174, 157, 78, 20));
        EXPECT_EQ(window.cmdOk->toolTip(), "Hier können Sie den Vorgang bestätigen");
        EXPECT_FALSE(window.cmdOk->isDefault());
        // With autoDefault on, OK would become the default button as soon as it had the focus, and
        // Return would then confirm.
        EXPECT_FALSE(window.cmdOk->autoDefault());
        EXPECT_EQ(window.lblMessage->geometry(), QRect(79, 20, 202, 125));
        EXPECT_EQ(window.canMessage->geometry(), QRect(18, 20, 41, 41));
        EXPECT_FALSE(window.canMessage->grab().toImage().isNull());
        window.cmdBreak->click();
    });
    mdlKernelExtensionsDesktop::DisplayMessageYesNo("Frage?", "Titel", "StartICal", kICal);
}

// Return, Enter and Escape cancel; the operation runs only for a click on OK.
TEST(YesNo, KeysCancelAndOnlyAClickConfirms) {
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        OpenedFiles opened;
        DialogAnswers answers([key](QDialog& dialog) {
            press(dialog, key);
            // Checked inside the callback, where only the key can have closed the dialog.
            EXPECT_FALSE(dialog.isVisible()) << key;
        });
        mdlKernelExtensionsDesktop::DisplayMessageYesNo("Datei öffnen?", "Titel", "StartICal",
                                                        kICal);
        EXPECT_TRUE(opened.urls.isEmpty()) << key;
    }
    // The counterpart with the same mode and path: a click does open the file, so the empty lists
    // above are due to the keys and not to the arguments.
    OpenedFiles opened;
    DialogAnswers answers([](QDialog& dialog) { asYesNo(dialog).cmdOk->click(); });
    mdlKernelExtensionsDesktop::DisplayMessageYesNo("Datei öffnen?", "Titel", "StartICal", kICal);
    ASSERT_EQ(opened.urls.size(), 1);
    // The plain path reaches the desktop as a file, blanks and all; no shell is involved.
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(kICal));
    EXPECT_EQ(opened.urls[0].toLocalFile(), kICal);
}

TEST(YesNo, AModeOfNoOperationLeavesTheQuestionOpen) {
    // The mode is compared exactly: "startical" differs only in case and "StartICal " only by a
    // trailing blank, and neither starts the operation.
    for (const QString mode : {"", "Unbekannt", "startical", "StartICal "}) {
        OpenedFiles opened;
        DialogAnswers answers([](QDialog& dialog) {
            frmYesNo& window = asYesNo(dialog);
            window.cmdOk->click();
            EXPECT_TRUE(window.isVisible());
            // The second click shows that the first left the question usable and did not close it
            // late.
            window.cmdOk->click();
            EXPECT_TRUE(window.isVisible());
            window.cmdBreak->click();
            EXPECT_FALSE(window.isVisible());
        });
        mdlKernelExtensionsDesktop::DisplayMessageYesNo("Frage?", "Titel", mode, kICal);
        EXPECT_TRUE(opened.urls.isEmpty()) << mode.toStdString();
        // Cancelling also gives up the shared instance, so the next question cannot find this one.
        EXPECT_FALSE(frmYesNo::exists());
    }
}

// Each question gets a new window: nothing of the one before survives.
TEST(YesNo, EveryQuestionGetsANewWindow) {
    // Starts with a text neither question passes, so the first check fails if the callback never
    // ran.
    QString parameter = QStringLiteral("nicht leer");
    DialogAnswers answers([&](QDialog& dialog) {
        parameter = asYesNo(dialog).sParameter;
        asYesNo(dialog).cmdBreak->click();
    });
    mdlKernelExtensionsDesktop::DisplayMessageYesNo("Erste", "Eins", "DeleteReport", "a.krpt");
    EXPECT_EQ(parameter, "a.krpt");
    // The empty parameter follows "a.krpt" on purpose: a window kept from the first question could
    // still show the old value.
    mdlKernelExtensionsDesktop::DisplayMessageYesNo("Zweite", "Zwei", "DeleteInProgramLog", "");
    EXPECT_EQ(parameter, "");
}

// The address window fills the window itself: the layout's title, the text on the first line.
TEST(YesNo, FilledDirectlyKeepsTheLayoutTitleAndNoPadding) {
    DialogAnswers answers([](QDialog& dialog) {
        frmYesNo& window = asYesNo(dialog);
        EXPECT_TRUE(window.sParameter.isEmpty());
        window.cmdOk->click();
        EXPECT_FALSE(window.isVisible());
    });
    // Filled without DisplayMessageYesNo, so sParameter stays unset and the callback finds it
    // empty.
    frmYesNo& window = frmYesNo::instance();
    window.sMode = QStringLiteral("DeleteAddress");
    window.lblMessage->setText(QStringLiteral("Wollen Sie diese Adresse wirklich löschen?"));
    fw::Modal::exec(window);
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.shown()[0].title, "KV-Horatally");
    // At 42 characters this text would get two leading breaks from DisplayMessageYesNo; here it
    // has to arrive unchanged.
    EXPECT_EQ(answers.shown()[0].texts.value(0), "Wollen Sie diese Adresse wirklich löschen?");
}

// OK of each hand-over reaches its operation, which closes the question at its own point.
TEST(YesNo, HandOversCloseTheQuestionAtTheirPoint) {
    // closed tells whether the click on OK alone ends the question for that mode.
    struct Case {
        const char* mode;
        bool closed;
    };
    // Storing a program closes the question only when it was stored: nothing is stored here.
    for (const Case& c : {Case{"OkNoPrice", false}, Case{"Edit", true}, Case{"SaveReport", true},
                          Case{"DeleteReport", true}, Case{"DeleteAddress", true},
                          Case{"StartBackup", true}, Case{"StartRecover", true}}) {
        bool closed = false;
        DialogAnswers answers([&](QDialog& dialog) {
            asYesNo(dialog).cmdOk->click();
            closed = !dialog.isVisible();
            // Where OK leaves the question open, Cancel has to end it, or the call below would not
            // return.
            if (!closed)
                asYesNo(dialog).cmdBreak->click();
        });
        mdlKernelExtensionsDesktop::DisplayMessageYesNo("Frage?", "Titel", c.mode, "");
        EXPECT_EQ(closed, c.closed) << c.mode;
        // An operation that sets a wait cursor has to restore it on its early exits too; one left
        // on the stack would show here.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.mode;
    }
}
