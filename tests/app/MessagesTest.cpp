/*
 * Checks how the program speaks to its user: the message window, the error window and the support
 * mail links. DialogAnswers stands in for the user at the message windows, recording what each one
 * showed, while OpenedLinks or a plain lambda takes the place of the desktop's link opener. Flag,
 * cursor, log handler, environment variables and opener belong to the whole process, so the tests
 * set the state they rely on and put back the handler, variables and opener afterwards.
 */
#include "app/frmErrorWindow.h"
#include "common/frmMessagebox.h"
#include "common/mdlMain_display.h"
#include "common/mdlMain_messages.h"
#include "fw/Cursor.h"
#include "fw/Desktop.h"
#include "support/DialogAnswers.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

int leadingLineBreaks(const QString& text) {
    int count = 0;
    while (count < text.size() && text[count] == '\n')
        ++count;
    return count;
}

// Records the links handed to the desktop instead of opening them.
class OpenedLinks {
public:
    // The opener holds this object's address, so the object must stay in place until its
    // destructor takes the opener away again.
    OpenedLinks() {
        fw::Desktop::setOpener([this](const QUrl& url) {
            links << url;
            return true;
        });
    }
    ~OpenedLinks() { fw::Desktop::setOpener({}); }
    QList<QUrl> links;
};

} // namespace

// A message loses one of its three leading line breaks with each further 33 characters: 33 still
// give three, 34 give two, 67 one, 100 none. The "ä" takes two bytes in UTF-8, so a count of bytes
// would already fail at 33.
TEST(MsgBox, ShortMessagesStandLower) {
    for (const auto& [length, breaks] :
         {std::pair{0, 3}, {33, 3}, {34, 2}, {66, 2}, {67, 1}, {99, 1}, {100, 0}}) {
        DialogAnswers answers;
        const QString message(length, QChar(u'ä'));
        mdlMain::MsgBox(true, message, "", "KV-Horatally");
        ASSERT_EQ(answers.count(), 1);
        EXPECT_EQ(answers.shown()[0].title, "KV-Horatally");
        const QString shown = answers.shown()[0].texts.value(0);
        EXPECT_EQ(leadingLineBreaks(shown), breaks) << length;
        EXPECT_EQ(shown.mid(breaks), message);
    }
}

TEST(MsgBox, OkClosesAndTheNextMessageGetsAFreshWindow) {
    // A failed ASSERT leaves only this lambda; the test body goes on after it.
    DialogAnswers answers([](QDialog& dialog) {
        auto* window = qobject_cast<frmMessagebox*>(&dialog);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->cmdOk->isDefault());
        EXPECT_EQ(window->cmdOk->text(), "OK");
        window->cmdOk->click();
        EXPECT_FALSE(window->isVisible());
    });
    mdlMain::MsgBox(true, "Erste Meldung", "Import", "Titel");
    // The window must be gone once the call returns, or the second message could show text left
    // from the first.
    EXPECT_FALSE(frmMessagebox::exists());
    mdlMain::MsgBox(true, "Zweite Meldung", "", "");
    EXPECT_EQ(answers.count(), 2);
    EXPECT_EQ(answers.shown()[1].title, "");
    EXPECT_FALSE(answers.shown()[1].texts.join("").contains("Erste"));
}

TEST(MsgBox, TimeOutStopsTheQueryAndRestoresTheArrow) {
    // Flag and cursor start in the opposite state, so what is checked below can only come from the
    // call.
    mdlMain::bgTimeOutStop = false;
    fw::Cursor::setWatch();
    {
        DialogAnswers answers;
        mdlMain::MsgBox(true, "Die Abfrage benötigt länger wie 30 Sekunden.", "TimeOut",
                        "KV-Horatally");
    }
    EXPECT_TRUE(mdlMain::bgTimeOutStop);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Cleared again because the first call set it; without "TimeOut" as the third argument the
    // flag must stay false.
    mdlMain::bgTimeOutStop = false;
    DialogAnswers answers;
    mdlMain::MsgBox(true, "Nur eine Meldung", "", "KV-Horatally");
    EXPECT_FALSE(mdlMain::bgTimeOutStop);
}

TEST(MsgBox, PlainMessageBoxLeavesTheOwnWindowAlone) {
    bool plain = false;
    DialogAnswers answers([&plain](QDialog& dialog) {
        plain = qobject_cast<QMessageBox*>(&dialog) != nullptr;
        dialog.accept();
    });
    // With false as the first argument even "TimeOut" opens a plain QMessageBox, with the same
    // three line breaks above a short text.
    mdlMain::MsgBox(false, "Hallo", "TimeOut", "Titel");
    EXPECT_TRUE(plain);
    EXPECT_FALSE(frmMessagebox::exists());
    EXPECT_TRUE(answers.allText().contains("\n\n\nHallo"));
}

TEST(ErrorDialog, ReportText) {
    const QString head = "     Mac OS X\r\n\r\n     unbekanntes System\r\n\r\n"
                         "     Version KV-HT2: 2.2.0\r\n\r\n     Ablaufplan:    \r\n\r\n";
    const QString tail =
        QString::fromUtf8("     Bitte beschreiben Sie den Vorgang der zu diesem Fehler führte!"
                          "     Bitte senden Sie diese Mail ab, damit wir Sie unterstuetzen "
                          "koennen! Vielen Dank\r\n"
                          "     Sollte dieser Text nicht korrekt in Ihren email-Client "
                          "dargestellt werden, senden Sie die email bitte dennoch ab!");

    // Each place in the list is followed by a line break and the list by one more, so an empty
    // list leaves a single break before "Fehler" and two places end in a double one.
    mdlMain::ErrorDialog(10001, "Neue Datenbank", {});
    frmErrorWindow& window = frmErrorWindow::instance();
    EXPECT_EQ(window.sError(), head +
                                   "\r\n     Fehler: 10001   \r\n     Neue Datenbank   \r\n"
                                   "\r\n\r\n" +
                                   tail);
    EXPECT_EQ(window.sAppCarbon(), "KV-HortalX");
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());

    // The window is not modal and still open, so the second error replaces the text in the same
    // instance.
    mdlMain::ErrorDialog(-7, "Nil", {"App.Open", "mdlMain.AfterConnect"});
    EXPECT_EQ(&frmErrorWindow::instance(), &window);
    EXPECT_EQ(window.sError(), head +
                                   "App.Open\r\nmdlMain.AfterConnect\r\n\r\n"
                                   "     Fehler: -7   \r\n     Nil   \r\n\r\n\r\n" +
                                   tail);
    window.close();
    // No event loop runs here, so the deferred deletion is carried out by hand; after it the
    // reference `window` must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmErrorWindow::exists());
}

// Qt takes a plain function as message handler, which can capture nothing, so the lines live in a
// static list that has to be cleared before use.
QStringList& logged() {
    static QStringList lines;
    return lines;
}

void recordLog(QtMsgType, const QMessageLogContext&, const QString& message) {
    logged() << message;
}

// The user may close the error window without sending it: the log keeps the error, its text and
// where it arose.
TEST(ErrorDialog, TheLogKeepsTheErrorAndWhereItArose) {
    logged().clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordLog);
    mdlMain::ErrorDialog(5, "database is locked", {"App.Event_Open"});
    // Put back before the checks, so that a failing one cannot leave the recorder installed.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(frmErrorWindow::instance().isVisible());
    EXPECT_TRUE(logged().contains("error 5 in App.Event_Open : database is locked"))
        << logged().join('\n').toStdString();
    frmErrorWindow::instance().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(SendEmail, LinkPerTopicWithEncodedBody) {
    qputenv("KVHT_SUPPORT_MAIL", "hilfe@example.org");
    qputenv("KVHT_INFO_MAIL", "fragen@example.org");
    OpenedLinks opened;
    // Left unencoded, "&" would end the body, "#" would start a fragment and "%" would read as an
    // escape.
    const QString body = QString::fromUtf8("Grüße & Dank?\r\nZeile #2 100%");
    ASSERT_TRUE(mdlMain::SendEmail("Support", body));
    ASSERT_TRUE(mdlMain::SendEmail("Ideen HT", "Hallo"));
    ASSERT_TRUE(mdlMain::SendEmail("Ideen", "Hallo"));
    ASSERT_EQ(opened.links.size(), 3);

    const QUrl& support = opened.links[0];
    EXPECT_EQ(support.scheme(), "mailto");
    EXPECT_EQ(support.path(), "hilfe@example.org");
    EXPECT_EQ(support.toEncoded(), "mailto:hilfe@example.org?subject=KV-Horatally&Body="
                                   "Gr%C3%BC%C3%9Fe%20%26%20Dank%3F%0D%0AZeile%20%232%20100%25");
    EXPECT_FALSE(support.hasFragment());
    EXPECT_EQ(QUrlQuery(support).queryItemValue("Body", QUrl::FullyDecoded), body);
    EXPECT_EQ(opened.links[1].toEncoded(),
              "mailto:fragen@example.org?subject=Ideen%20zu%20KV-Horatally&Body=Hallo");
    EXPECT_EQ(opened.links[2].toEncoded(),
              "mailto:fragen@example.org?subject=Ideen%20fuer%20eine%20neue%20Software&Body=Hallo");

    // Topics are matched with their case: "support" and an unknown topic report success but open
    // nothing, so the count stays at three.
    EXPECT_TRUE(mdlMain::SendEmail("support", "klein geschrieben"));
    EXPECT_TRUE(mdlMain::SendEmail("Unbekannt", "x"));
    EXPECT_EQ(opened.links.size(), 3);
    qunsetenv("KVHT_SUPPORT_MAIL");
    qunsetenv("KVHT_INFO_MAIL");
}

TEST(SendEmail, FailureToOpenIsReported) {
    fw::Desktop::setOpener([](const QUrl&) { return false; });
    // EXPECT lets the test go on after a failure, so the failing opener is still removed.
    EXPECT_FALSE(mdlMain::SendEmail("Info", "x"));
    fw::Desktop::setOpener({});
}
