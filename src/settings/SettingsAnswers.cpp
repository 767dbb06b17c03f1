/*
 * Connects the settings functions to the hooks of the price, main-window and confirmation code,
 * which can then call them without including the settings. One password check answers two of these
 * hooks.
 */
#include "settings/SettingsAnswers.h"

#include "confirm/ConfirmHooks.h"
#include "mainwindow/MainWindowHooks.h"
#include "prices/PricesHooks.h"
#include "settings/mdlMain_settings.h"

namespace SettingsAnswers {

void install() {
    PricesHooks::hooks().PasswordLetsThrough.set(mdlMain::PasswordLetsThrough);
    MainWindowHooks::Hooks& mainWindow = MainWindowHooks::hooks();
    mainWindow.PasswordLetsThrough.set(mdlMain::PasswordLetsThrough);
    mainWindow.ShowOptionsDialog.set(mdlMain::ShowOptionsDialog);
    ConfirmHooks::hooks().ReopenOptionsDialog.set(mdlMain::ReopenOptionsDialog);
}

} // namespace SettingsAnswers
