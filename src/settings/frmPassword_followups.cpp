#include "settings/frmPassword.h"

#include "calc/mdlMain_calcwindows.h"
#include "fw/Cursor.h"
#include "mainwindow/mdlMain_toolwindows.h"
#include "prices/mdlMain_priceswindows.h"
#include "settings/SettingsHooks.h"
#include "settings/frmOptionsDialog.h"
#include "settings/mdlMain_settings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <functional>

// What the prompt carries out after the right password, by its mode. The windows it opens are
// shown before it closes; every other step runs once it has closed.

namespace {

using Step = std::function<void(frmPassword&)>;

Step showThenClose(void (*show)()) {
    return [show](frmPassword& prompt) {
        show();
        prompt.close();
    };
}

Step closeThen(std::function<void()> step) {
    return [step](frmPassword& prompt) {
        prompt.close();
        step();
    };
}

// The step on the settings window, when it is still open.
Step closeThenOnSettings(void (*step)(frmOptionsDialog&)) {
    return closeThen([step] {
        if (frmOptionsDialog::exists())
            step(frmOptionsDialog::instance());
    });
}

void invert(QCheckBox* box) {
    box->setChecked(!box->isChecked());
}

void continueStart() {
    fw::Cursor::setWatch();
    SettingsHooks::hooks().StartUp();
    fw::Cursor::setArrow();
}

// The field that asked takes the focus once without asking again.
void giveFocusBack(frmPassword& prompt) {
    mdlMain::bgCorrectPassword = true;
    QLineEdit* field = prompt.askingField;
    if (!field && frmOptionsDialog::exists())
        field = frmOptionsDialog::instance().txtPassword;
    if (field)
        field->setFocus(Qt::OtherFocusReason);
    prompt.close();
}

// The check of the chosen folder may have made the settings window anew: the box inverted is the
// one of the window open now.
void moveDatabase(frmOptionsDialog& window) {
    if (window.AfterPasswordDBPath() && frmOptionsDialog::exists())
        invert(frmOptionsDialog::instance().chkCopyDeleteOldDatabase);
}

struct FollowUp {
    const char* mode;
    Step step;
};

// In the order in which the modes are compared.
const QList<FollowUp>& followUps() {
    static const QList<FollowUp> table{
        {"", closeThen(continueStart)},
        {"NewPassword", giveFocusBack},
        {"SilentMode", closeThenOnSettings([](frmOptionsDialog& w) { invert(w.chkSilentMode); })},
        {"Programs", showThenClose(mdlMain::ShowProgsUnlocked)},
        {"Budget", showThenClose(mdlMain::ShowBud)},
        {"Info", showThenClose(mdlMain::ShowInfoWindow)},
        {"DatabasePath", closeThenOnSettings([](frmOptionsDialog& w) { w.SetDatabasePath(); })},
        {"CopyDeleteOldDatabase", closeThenOnSettings(moveDatabase)},
        {"BackupPath", closeThenOnSettings([](frmOptionsDialog& w) { w.SetBackupPath(); })},
        {"Backup", closeThenOnSettings(
                       [](frmOptionsDialog& w) { mdlMain::AskStartBackup(w.BackupFolder()); })},
        {"Recover", closeThenOnSettings(
                        [](frmOptionsDialog& w) { mdlMain::AskStartRecover(w.BackupFolder()); })},
        {"AutomaticBackup",
         closeThenOnSettings([](frmOptionsDialog& w) { invert(w.chkAutomaticBackup); })},
        // The calculation and the settings themselves open behind the password as well.
        {"CalculateActions", showThenClose(mdlMain::ShowCalculateActions)},
        {"Options", closeThen(mdlMain::ShowOptionsDialog)},
    };
    return table;
}

const FollowUp* followUpOf(const QString& mode) {
    for (const FollowUp& followUp : followUps()) {
        if (mode == QLatin1String(followUp.mode))
            return &followUp;
    }
    return nullptr;
}

} // namespace

bool frmPassword::KnowsMode(const QString& mode) {
    return followUpOf(mode) != nullptr;
}

void frmPassword::FollowUp() {
    if (const auto* followUp = followUpOf(sMode))
        followUp->step(*this);
}
