#include "app/App.h"

#include "app/frmAboutKV.h"
#include "db/mdlMain_options.h"
#include "fw/Modal.h"
#include "mainwindow/mdlMain_windows.h"
#include "projects/mdlMain_navigator.h"
#include "recording/mdlMain_recording.h"

#include <QStringList>

// Commands of the Fenster menu and the maker's about window.

namespace {

void storeWanted(const char* option) {
    mdlMain::SaveOption(0, QString::fromLatin1(option), QStringLiteral("Null"),
                        QStringLiteral("-1"), QStringLiteral("Null"));
}

// The maker's self-description: five paragraphs, separated by two carriage returns.
QString makerText() {
    return QStringList{
        QStringLiteral("Korvane wurde 2003 gegründet und entwickelt Software für macOS, Windows, "
                       "Linux und mobile Geräte."),
        QStringLiteral("Wir portieren bestehende Anwendungen auf weitere Plattformen und "
                       "entwickeln plattformübergreifend aus einer gemeinsamen Quelle."),
        QStringLiteral("Neben eigenen Produkten entstehen Lösungen nach Maß; unsere Produkte zur "
                       "Zeiterfassung und Abrechnung passen wir gern an Ihre Abläufe an."),
        QStringLiteral("In IT-Projekten unterstützen wir Sie von der Konzeption über die "
                       "Datenbankentwicklung und die Migration bis zum Coaching Ihres Teams."),
        QStringLiteral("Sprechen Sie uns an: Wir freuen uns auf Ihre Nachricht."),
    }
        .join(QStringLiteral("\r\r"));
}

} // namespace

bool App::_mnuMainWindow_Action() {
    storeWanted("ShowMainWindow");
    mdlMain::ShowMainWindow(false);
    return false;
}

bool App::_mnuWindowsToOriginialSize_Action() {
    mdlMain::ShowMainWindow(true);
    mdlMain::ShowControlWindow(true);
    mdlMain::ShowProjectSwitcher(true);
    return false;
}

bool App::_mnuAboutKV_Action() {
    frmAboutKV& window = frmAboutKV::instance();
    window.sText = makerText();
    fw::Modal::exec(window);
    return false;
}
