#include "app/App.h"

#include "app/MakerWebSite.h"
#include "app/mdlMain_help.h"
#include "common/mdlMain_messages.h"
#include "fw/Desktop.h"

// Commands of the help menu: the manual, the white paper, mails to the maker and the product page.

namespace {
const QString kSalutation = QStringLiteral("Sehr geehrte Damen und Herren,");
}

bool App::_mnuHelpSystem_Action() {
    mdlMain::ShowHelp();
    return false;
}

bool App::_mnuWhitePaperIPhone_Action() {
    mdlMain::ShowWhitePaper(QStringLiteral("White Paper IPhone bzw. IPod Touch.pdf"));
    return false;
}

bool App::_mnuInterfaces_Action() {
    mdlMain::SendEmail(QStringLiteral("Interfaces"), kSalutation);
    return false;
}

bool App::_mnuExtensions_Action() {
    mdlMain::SendEmail(QStringLiteral("Extensions"), kSalutation);
    return false;
}

bool App::_mnuIdeas_Action() {
    mdlMain::SendEmail(QStringLiteral("Ideen"), kSalutation);
    return false;
}

bool App::_mnuProductHelp_Action() {
    mdlMain::SendEmail(QStringLiteral("Support"), kSalutation);
    return false;
}

bool App::_mnuIdeasHT_Action() {
    mdlMain::SendEmail(QStringLiteral("Ideen HT"), kSalutation);
    return false;
}

// Without a web site set, no page is opened.
bool App::_mnuProductPage_Action() {
    const QUrl page = MakerProductPage();
    if (!page.isEmpty())
        fw::Desktop::openUrl(page);
    return false;
}
