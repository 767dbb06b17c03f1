#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Messages to the user, the fatal error report and mails to the maker.
namespace mdlMain {

// Shows a message with one OK button: ownWindow in the program's message window with the mode tag
// and title, otherwise in a plain message box. Returns when the user has pressed OK.
void MsgBox(bool ownWindow, const QString& message, const QString& mode, const QString& title);
// Shows the fatal error window with the error report; returns at once.
void ErrorDialog(int number, const QString& message, const QStringList& stack);

// The program's own message window and fatal error window belong to higher layers, which register
// them at start. Without a registered message window a plain box with the title shows the message;
// without an error window the report is logged.
using MessageWindow =
    std::function<void(const QString& message, const QString& mode, const QString& title)>;
using ErrorWindow = std::function<void(const QString& report)>;
void SetMessageWindow(MessageWindow window);
void SetErrorWindow(ErrorWindow window);
// Opens a mail to the maker in the user's mail program. The topic ("Support", "Info",
// "Ideen HT", "Ideen", "Interfaces", "Extensions") selects address and subject; any other
// opens nothing. False when opening failed.
bool SendEmail(const QString& topic, const QString& body);
// Progress lines of start-up and file operations; the program keeps no log.
inline void WriteLog(const QString& /*line*/, bool /*flag*/) {}

} // namespace mdlMain
