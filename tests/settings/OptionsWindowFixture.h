#pragma once

#include "settings/frmOptionsDialog.h"
#include "support/FreshDatabase.h"

#include <QDialog>
#include <QString>
#include <QStringList>

// A fresh database and the settings window on it. Folder choosers take `chosenFolder` (empty:
// cancelled); every other dialog is answered with `answer` and recorded.
class OptionsWindowFixture : public FreshDatabase {
protected:
    void SetUp() override;
    void TearDown() override;

    frmOptionsDialog& window() { return frmOptionsDialog::instance(); }
    // The window made anew from the stored settings.
    frmOptionsDialog& reopened();
    void ok() { window().cmdOptionsOk_Action(); }
    // The texts of the messages shown, without the line ends the message window puts before them.
    QStringList messages() const;

    QString chosenFolder;
    // The button a question is answered with, by its text; empty: its default button.
    QString answer;
};
