#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Messages to the user, the fatal error report and mails to the maker.
namespace mdlMain {

// Shows a message with one OK button: ownWindow in frmMessagebox with the mode tag and title,
// otherwise in a plain message box. Returns when the user has pressed OK.
void MsgBox(bool ownWindow, const QString& message, const QString& mode, const QString& title);
// The message as a message or question window shows it: a short one stands lower, behind up to
// three line breaks by its length in characters (33, 66, 99).
QString PaddedMessage(const QString& message);
// Shows the fatal error window with the error report; returns at once.
void ErrorDialog(int number, const QString& message, const QStringList& stack);

// The fatal error window belongs to the application shell, which registers it at start; until
// then an error report is only logged.
using ErrorWindow = std::function<void(const QString& report)>;
void SetErrorWindow(ErrorWindow window);
// Opens a mail to the maker in the user's mail program. The topic ("Support", "Info",
// "Ideen HT", "Ideen", "Interfaces", "Extensions") selects address and subject; any other
// opens nothing. False when opening failed.
bool SendEmail(const QString& topic, const QString& body);
// Progress lines of start-up and file operations; the program keeps no log.
inline void WriteLog(const QString& /*line*/, bool /*flag*/) {}

} // namespace mdlMain
