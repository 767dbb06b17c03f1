/*
 * Shows messages to the user, reports fatal errors and opens mails to the maker. MsgBox pads its
 * text through PaddedMessage and shows it modally, in a plain box or in the program's own message
 * window. ErrorDialog logs the error first, then builds the report and hands it to the window
 * stored by SetErrorWindow, so registration has to come before the first error that should be
 * shown. SendEmail looks its topic up in a fixed table and builds a mailto link for the desktop.
 */
#include "common/mdlMain_messages.h"

#include "common/Log.h"
#include "common/frmMessagebox.h"
#include "fw/Desktop.h"
#include "fw/LabelFit.h"
#include "fw/Modal.h"
#include "fw/Version.h"

#include <QLabel>
#include <QMessageBox>
#include <QUrl>

namespace mdlMain {
namespace {

// A function-local static is built on first use, so the start order of other statics does not
// matter. It stays empty until SetErrorWindow fills it.
ErrorWindow& errorWindow() {
    static ErrorWindow window;
    return window;
}

// Carriage returns that set a short message lower in the window.
QString padded(const QString& message) {
    const qsizetype length = message.size();
    // Line breaks in the message count as characters too: 33 give three returns, 34 give two, 100
    // give none.
    const int returns = length <= 33 ? 3 : length <= 66 ? 2 : length <= 99 ? 1 : 0;
    return QString(returns, QLatin1Char('\r')) + message;
}

// The label breaks lines at line feeds; a carriage return alone would not show.
QString forLabel(QString text) {
    // The pairs go first; otherwise each CR LF would end up as two line feeds.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString errorReport(int number, const QString& message, const QStringList& stack) {
    const QString crlf = QStringLiteral("\r\n");
    QString report = QLatin1String("     Mac OS X") + crlf + crlf;
    report += QLatin1String("     unbekanntes System") + crlf + crlf;
    report += QLatin1String("     Version KV-HT2: ") + fw::Version::text() + crlf + crlf;
    report += QLatin1String("     Ablaufplan: ") + QLatin1String("   ") + crlf + crlf;
    for (const QString& entry : stack)
        report += entry + crlf;
    report += crlf;
    report +=
        QLatin1String("     Fehler: ") + QString::number(number) + QLatin1String("   ") + crlf;
    report += QLatin1String("     ") + message + QLatin1String("   ") + crlf + crlf;
    report += crlf;
    report +=
        QStringLiteral("     Bitte beschreiben Sie den Vorgang der zu diesem Fehler führte!") +
        QLatin1String("     Bitte senden Sie diese Mail ab, damit wir Sie unterstuetzen "
                      "koennen! Vielen Dank") +
        crlf;
    report += QLatin1String("     Sollte dieser Text nicht korrekt in Ihren email-Client "
                            "dargestellt werden, senden Sie die email bitte dennoch ab!");
    return report;
}

QString setting(const char* name, const char* fallback) {
    // A variable that is unset and one set to an empty text both give the fallback.
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

struct Topic {
    const char* name;
    const char* subject;
    bool support;
};

// SendEmail compares names whole and in exact case, so "Ideen" does not catch "Ideen HT". Subjects
// are read as Latin-1, so keep them ASCII.
constexpr Topic kTopics[] = {
    {"Support", "KV-Horatally", true},
    {"Info", "Frage an Korvane", false},
    {"Ideen HT", "Ideen zu KV-Horatally", false},
    {"Ideen", "Ideen fuer eine neue Software", false},
    {"Interfaces", "Integration von KV-Horatally", false},
    {"Extensions", "Erweiterung von KV-Horatally", false},
};

// Subject and body are percent-encoded, so "&", "?", "#" and line ends stay inside them.
QString mailLink(const Topic& topic, const QString& body) {
    const QString address = topic.support ? setting("KVHT_SUPPORT_MAIL", "support@korvane.de")
                                          : setting("KVHT_INFO_MAIL", "info@korvane.de");
    return QLatin1String("mailto:") + address + QLatin1String("?subject=") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(topic.subject))) +
           QLatin1String("&Body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
}

} // namespace

QString PaddedMessage(const QString& message) {
    return forLabel(padded(message));
}

void MsgBox(bool ownWindow, const QString& message, const QString& mode, const QString& title) {
    const QString text = PaddedMessage(message);
    if (!ownWindow) {
        // The plain box uses neither the mode nor the title.
        QMessageBox box;
        box.setText(text);
        // Without this, closing the box as the last open window could end the program.
        box.setAttribute(Qt::WA_QuitOnClose, false);
        fw::Modal::exec(box);
        return;
    }
    frmMessagebox& window = frmMessagebox::forMessage();
    window.sMode = mode;
    window.lblMessage->setText(text);
    // The text has to be in the label by now, since the window grows to fit it.
    fw::growToShowText(window, *window.lblMessage);
    window.setWindowTitle(title);
    fw::Modal::exec(window);
}

void ErrorDialog(int number, const QString& message, const QStringList& stack) {
    // The log keeps what the window shows: the user may close it without sending it.
    qCCritical(lcCommon).noquote()
        << "error" << number << "in" << stack.join(QStringLiteral(" / ")) << ":" << message;
    const QString report = errorReport(number, message, stack);
    // Calling an empty std::function would throw, so without a window the whole report goes to the
    // log.
    if (!errorWindow()) {
        qCCritical(lcCommon).noquote() << report;
        return;
    }
    errorWindow()(report);
}

void SetErrorWindow(ErrorWindow window) {
    errorWindow() = std::move(window);
}

bool SendEmail(const QString& topic, const QString& body) {
    for (const Topic& t : kTopics)
        if (topic == QLatin1String(t.name))
            return fw::Desktop::openUrl(QUrl(mailLink(t, body), QUrl::StrictMode));
    // An unknown topic counts as success: false means only that the desktop did not open the link.
    return true;
}

} // namespace mdlMain
