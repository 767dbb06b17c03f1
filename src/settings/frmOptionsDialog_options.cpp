#include "settings/frmOptionsDialog.h"

#include "common/MenuItems.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_display.h"
#include "common/mdlMain_messages.h"
#include "db/AccessPassword.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/OneWindow.h"
#include "mainwindow/frmMainMenu.h"
#include "prices/mdlMain_prices.h"
#include "projects/frmProjSwitch.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"
#include "view/mdlMain_view.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <optional>

// Filling the window from the stored settings, checking and storing them on OK, and applying
// them to the running program.

namespace {

const QString kNull = QStringLiteral("Null");

bool optionOn(const char* option) {
    return mdlMain::LoadOptionInteger(0, QString::fromLatin1(option)) == -1;
}

void saveSwitch(const char* option, bool on) {
    mdlMain::SaveOption(0, QString::fromLatin1(option), kNull,
                        on ? QStringLiteral("-1") : QStringLiteral("0"), kNull);
}

void saveText(const char* option, const QString& text) {
    mdlMain::SaveOption(0, QString::fromLatin1(option), text, kNull, kNull);
}

bool sameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Every entry equal to the text becomes the selection, so the last of equal entries wins; with
// none the selection stays.
void selectText(QComboBox& box, const QString& text) {
    for (int row = 0; row < box.count(); ++row) {
        if (sameText(box.itemText(row), text))
            box.setCurrentIndex(row);
    }
}

// The rate as typed, with a decimal comma; none for a text that is no number, or that holds a
// decimal point (which a German reader would take for a thousands separator).
std::optional<double> typedRate(const QString& text) {
    if (text.contains(QLatin1Char('.')))
        return std::nullopt;
    bool ok = false;
    const double rate = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(rate))
        return std::nullopt;
    return rate;
}

// The rate with a decimal comma, as the field takes it back.
QString rateText(double rate) {
    return QString::number(rate, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

} // namespace

void frmOptionsDialog::SetOptions() {
    mdlMain::GetProgramOptions();
    setPopups();
    chkStartTime->setChecked(mdlMain::bgStartTimeCol);
    chkEndTime->setChecked(mdlMain::bgEndTimeCol);
    chkHideProjectWindow->setChecked(mdlMain::bgHideProjectWindow);
    chkHideProjectSwitch->setChecked(optionOn("HideProjectnavigator"));
    txtTaxes->setText(rateText(mdlMain::dgTaxes));
    txtBeforeAmount->setText(mdlMain::sgBeforeAmount);
    txtBehindAmount->setText(mdlMain::sgBehindAmount);
    chkPrintWithPrice->setChecked(mdlMain::bgPrintWithPrice);
    setPasswordFields();
    // A missing currency ("Null") would shrink to "N" in the one-character field and be stored so.
    const QString currency = mdlMain::LoadOptionString(0, QStringLiteral("Currency"));
    txtCurrency->setText(currency == kNull ? QString() : currency);
    chkSilentMode->setChecked(optionOn("SilentMode"));
    setRecording();
    SetExample();
    showFolderChoice();
    chkAutomaticBackup->setChecked(optionOn("AutomaticBackup"));
    LoadGlobalResources();
}

void frmOptionsDialog::setPopups() {
    selectText(*cmbTimeFormats, mdlMain::sgTimeFormat);
    selectText(*cmbDateFormats, mdlMain::sgDateFormat);
    selectText(*cmbMinutes, QString::number(mdlMain::igStopAfterMinutes));
    selectText(*cmbTextSizeActionLog,
               QString::number(mdlMain::LoadOptionInteger(0, QStringLiteral("TextSizeActionLog"))));
    selectText(*cmbTextSizeProjectNavigator, QString::number(mdlMain::LoadOptionInteger(
                                                 0, QStringLiteral("TextSizeProjectNavigator"))));
}

// The recording switches; their change handlers set which of them may be changed.
void frmOptionsDialog::setRecording() {
    mdlMain::bgAutomaticTime = optionOn("AutomaticTime");
    chkAutomaticTime->setChecked(mdlMain::bgAutomaticTime);
    // A value equal to the layout's raises no change: the rules run once for the values shown.
    chkAutomaticTime_Action();
    if (!mdlMain::bgAutomaticTime || !optionOn("StartStopInControlWindow"))
        return;
    chkStartStop->setChecked(true);
    if (optionOn("StartStopAddAction"))
        optAction->setChecked(true);
    else
        optSleep->setChecked(true);
}

void frmOptionsDialog::chkAutomaticTime_Action() {
    if (chkAutomaticTime->isChecked()) {
        chkStartStop->setEnabled(true);
        return;
    }
    chkStartStop->setChecked(false);
    chkStartStop->setEnabled(false);
    chkStartStop_Action();
}

void frmOptionsDialog::chkStartStop_Action() {
    const bool on = chkStartStop->isChecked();
    optAction->setEnabled(on);
    optSleep->setEnabled(on);
    if (on) {
        optAction->setChecked(true);
        return;
    }
    // Exclusive buttons cannot all be cleared while they are one group.
    optAction->setAutoExclusive(false);
    optSleep->setAutoExclusive(false);
    optAction->setChecked(false);
    optSleep->setChecked(false);
    optAction->setAutoExclusive(true);
    optSleep->setAutoExclusive(true);
}

void frmOptionsDialog::txtBeforeAmount_LostFocus() {
    SetExample();
}

void frmOptionsDialog::txtBehindAmount_LostFocus() {
    SetExample();
}

void frmOptionsDialog::SetExample() {
    const QString euro = QStringLiteral("€");
    if (sameText(txtBeforeAmount->text(), euro))
        txtBeforeAmount->setText(QStringLiteral("EUR"));
    if (sameText(txtBehindAmount->text(), euro))
        txtBehindAmount->setText(QStringLiteral("EUR"));
    lblExample->setText(QStringLiteral("Beispiel: ") + txtBeforeAmount->text() +
                        QStringLiteral(" 120,50 ") + txtBehindAmount->text());
}

bool frmOptionsDialog::SaveOptions() {
    const std::optional<double> taxes = typedRate(txtTaxes->text());
    if (!taxes) {
        message(QStringLiteral("Diese Eingabe der Steuern ist nicht sinvoll!"));
        txtTaxes->setFocus();
        return false;
    }
    if (!CheckGlobalResources())
        return false;
    // A password is compared exactly: a confirmation in other letter case is no confirmation.
    if (txtPassword->text() != txtConfirmPassword->text()) {
        message(QStringLiteral("Beide Passwörter müssen identisch sein. Bitte erfassen Sie die "
                               "Passworteingaben erneut!"));
        txtPassword->setFocus();
        return false;
    }
    const bool removing =
        m_passwordEdited && txtPassword->text().isEmpty() && AccessPassword::IsSet();
    if (removing && !passwordRemovalConfirmed()) {
        txtPassword->setFocus();
        return false;
    }
    // The one store that can fail for want of a writable file comes first: refused, it leaves
    // every setting as it was.
    if (!storeFolderChoice())
        return false;
    if (m_passwordEdited && !AccessPassword::Store(txtPassword->text())) {
        message(QStringLiteral("Das Passwort konnte nicht gespeichert werden. Bitte versuchen Sie "
                               "es erneut!"));
        return false;
    }
    storeDisplayRow(*taxes);
    storeOptions();
    SaveGlobalResources();
    m_stored = true;
    close();
    return true;
}

void frmOptionsDialog::storeDisplayRow(double taxes) {
    mdlMain::sgTimeFormat = cmbTimeFormats->currentText();
    mdlMain::sgDateFormat = cmbDateFormats->currentText();
    mdlMain::bgStartTimeCol = chkStartTime->isChecked();
    mdlMain::bgEndTimeCol = chkEndTime->isChecked();
    mdlMain::bgHideProjectWindow = chkHideProjectWindow->isChecked();
    mdlMain::igStopAfterMinutes = cmbMinutes->currentText().toInt();
    mdlMain::dgTaxes = taxes;
    mdlMain::sgBeforeAmount = txtBeforeAmount->text();
    mdlMain::sgBehindAmount = txtBehindAmount->text();
    mdlMain::bgPrintWithPrice = chkPrintWithPrice->isChecked();
    mdlMain::bgAutomaticTime = chkAutomaticTime->isChecked();
    mdlMain::SetProgramOptions();
    mdlMain::SetTaxes(mdlMain::sgActiveProject, mdlMain::sgActiveProjectSet);
}

void frmOptionsDialog::storeOptions() {
    saveText("Currency", txtCurrency->text());
    mdlMain::sgCurrency = txtCurrency->text();
    saveSwitch("SilentMode", chkSilentMode->isChecked());
    saveSwitch("HideProjectnavigator", chkHideProjectSwitch->isChecked());
    saveSwitch("StartStopInControlWindow", chkStartStop->isChecked());
    if (chkStartStop->isChecked())
        saveSwitch("StartStopAddAction", optAction->isChecked());
    saveSwitch("AutomaticBackup", chkAutomaticBackup->isChecked());
    mdlMain::SaveOption(0, QStringLiteral("TextSizeActionLog"), kNull,
                        cmbTextSizeActionLog->currentText(), kNull);
    mdlMain::SaveOption(0, QStringLiteral("TextSizeProjectNavigator"), kNull,
                        cmbTextSizeProjectNavigator->currentText(), kNull);
}

// Whether the main list shows something else after the store: formats, time columns, VAT,
// currency or silent mode.
bool frmOptionsDialog::refillNeeded() const {
    const std::optional<double> taxes = typedRate(txtTaxes->text());
    return !sameText(cmbTimeFormats->currentText(), mdlMain::sgTimeFormat) ||
           !sameText(cmbDateFormats->currentText(), mdlMain::sgDateFormat) ||
           chkStartTime->isChecked() != mdlMain::bgStartTimeCol ||
           chkEndTime->isChecked() != mdlMain::bgEndTimeCol ||
           taxes.value_or(0) != mdlMain::dgTaxes ||
           !sameText(txtCurrency->text(), mdlMain::sgCurrency) ||
           chkSilentMode->isChecked() != optionOn("SilentMode");
}

void frmOptionsDialog::cmdOptionsOk_Action() {
    const bool refill = refillNeeded();
    SaveOptions();
    applyStored(refill);
}

// The running program takes over what is stored (after a refused entry: what was stored before).
void frmOptionsDialog::applyStored(bool refill) {
    // Automatic recording has no watch: one running stops as its "Stop" stops it.
    if (mdlMain::bgAutomaticTime) {
        frmControlWindow& control = frmControlWindow::instance();
        control.stopWatchNow();
        control.cmdStartStop->setVisible(true);
    }
    if (mnuProjectSwitcher() && mnuProjectSwitcher()->isChecked())
        frmProjSwitch::instance().Event_Activate();
    if (mnuControlWindow() && mnuControlWindow()->isChecked())
        mdlMain::ShowControlWindow(false);
    if (refill && frmMainMenu::exists())
        frmMainMenu::instance().FillLog(true, mdlMain::sgStartDateView, mdlMain::sgStartTimeView,
                                        mdlMain::sgEndTimeView);
}

void frmOptionsDialog::cmdBreak_Action() {
    close();
}

// The window loaded the general VAT rate into the running program's rate; without a store the
// active project's rate comes back, however the window is left.
void frmOptionsDialog::restoreActiveRate() {
    if (!m_stored && mdlMain::ProjectsDBOpen())
        mdlMain::SetTaxes(mdlMain::sgActiveProject, mdlMain::sgActiveProjectSet);
}

// Escape ends the dialog here, without a close event; the window goes as when it is closed.
void frmOptionsDialog::done(int result) {
    restoreActiveRate();
    QDialog::done(result);
    fw::OneWindow<frmOptionsDialog>::forget(this);
}

void frmOptionsDialog::closeEvent(QCloseEvent* event) {
    restoreActiveRate();
    QDialog::closeEvent(event);
    // A closed window is gone for its openers even before it is deleted.
    fw::OneWindow<frmOptionsDialog>::forget(this);
}
