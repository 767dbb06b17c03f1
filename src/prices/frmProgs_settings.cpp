/*
 * Moves the shown project's options between the database and the window's controls. SetSettings
 * loads them all; afterwards the check boxes store their own option directly, while both text
 * fields go through SaveSettings, which checks them together. SaveSettings shows no message
 * itself: it leaves a refusal in bErrorTaxes or bErrorProjectPrice, and cmdAdd_Action turns that
 * into a message and keeps the window open.
 */
#include "prices/frmProgs.h"

#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "common/CCommonObjects.h"
#include "common/mdlMain_readamount.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/ListBox.h"
#include "prices/Controls.h"
#include "prices/PriceText.h"
#include "recording/mdlMain_recordingstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// The shown project's own settings: VAT rate, hourly rate, VAT included, price master and
// record-all. Nothing is stored while no project is shown (key 0 holds the global options).

namespace {

const QString kNull = QStringLiteral("Null");

// The value travels as text in the last of SaveOption's three value slots; the slots not used get
// the text "Null".
void saveDouble(double key, const QString& option, const QString& value) {
    mdlMain::SaveOption(key, option, kNull, kNull, value);
}

// A typed value of a field: a number by the character test and the reader; nullopt otherwise.
std::optional<double> typed(const QLineEdit* field) {
    if (!CCommonObjects::IsNumeric(field->text()))
        return std::nullopt;
    return PriceText::read(field->text());
}

void selectForCorrection(QLineEdit* field) {
    field->setFocus();
    field->setSelection(0, int(field->text().size()));
}

} // namespace

// Fills the controls from the options stored under the shown project's key. With fillProjects
// false the project popup is left as it is.
void frmProgs::SetSettings(bool fillProjects) {
    if (fillProjects)
        FillProjects();
    SetPriceMaster(m_shownProject);
    SetLogAll(m_shownProject);
    FillProgramList();
    // These controls are usable only while bgAutomaticTime is on; the rate and VAT fields are not
    // touched here.
    for (QWidget* control : std::initializer_list<QWidget*>{
             lstPrograms, cmdAddProgram, cmdDeleteProgram, cmdEditProgram, cmdCopyPrice, chkLogAll})
        control->setEnabled(mdlMain::bgAutomaticTime);
    const double key = shownKey();
    const double price = mdlMain::LoadOptionDouble(key, QStringLiteral("ProjectPrice"));
    // A stored price of -1 or less counts as no price and shows as "0,00".
    txtProjectPrice->setText(price > -1 ? PriceText::shown(price) : QStringLiteral("0,00"));
    const double taxes = mdlMain::LoadOptionDouble(key, QStringLiteral("ProjectTaxes"));
    // Anything from -1 down shows as "-1", the value for no VAT, while 0 is shown as a rate.
    txtProjectTaxes->setText(taxes > -1 ? PriceText::plain(taxes) : QStringLiteral("-1"));
    chkWithMwSt->setChecked(mdlMain::LoadOptionInteger(key, QStringLiteral("WithMwSt")) == -1);
}

void frmProgs::SetPriceMaster(const QString& project) {
    // The empty test is needed because without a master the stored name is empty too, and two
    // empty names would compare equal and tick the box.
    chkMaster->setChecked(!project.isEmpty() && CProjects().GetPriceMaster() == project);
}

void frmProgs::SetLogAll(const QString& project) {
    CProjects projects;
    projects.GetAvailibleProjects();
    // Names and flags share one index, and the entries start at 1.
    for (int i = 1; i < projects.sProjects.size(); ++i) {
        if (projects.sProjects[i] == project) {
            chkLogAll->setChecked(projects.bLogAll[i]);
            return;
        }
    }
}

// The field shows the rate as it is read, which need not be the stored form.
void frmProgs::storeRate(QLineEdit* field, const QString& option, const QString& stored,
                         const QString& shown) {
    saveDouble(shownKey(), option, stored);
    field->setText(shown);
}

// A VAT rate that fails its check stores nothing, not even a valid hourly rate.
void frmProgs::SaveSettings() {
    // Both flags start afresh on each run, so a corrected field loses its earlier refusal. The
    // early return below also leaves them clear, which lets OK close the window when there is
    // nothing to store into.
    bErrorTaxes = false;
    bErrorProjectPrice = false;
    if (m_shownProject.isEmpty() || !recording::databaseOpen())
        return;
    const std::optional<double> taxes = typed(txtProjectTaxes);
    // -1 is the only negative rate let through: 19 and 0 pass, -2 and -0.5 are refused.
    if (!taxes || (*taxes < 0 && *taxes != -1)) {
        bErrorTaxes = true;
        selectForCorrection(txtProjectTaxes);
        return;
    }
    const QString taxesText = *taxes == -1 ? QStringLiteral("-1") : PriceText::plain(*taxes);
    storeRate(txtProjectTaxes, QStringLiteral("ProjectTaxes"), taxesText, taxesText);
    // The VAT rate is already stored by now, so a refused hourly rate does not take it back.
    const std::optional<double> price = typed(txtProjectPrice);
    if (!price || *price < 0 || !mdlMain::IsWithinLargestAmount(*price)) {
        bErrorProjectPrice = true;
        // A positive number can only have failed the largest-amount test, so it gets that message;
        // text that is no number and negative rates get the general one.
        m_projectPriceRefusal =
            price && *price > 0
                ? mdlMain::LargestAmountMessage()
                : QStringLiteral("Sie haben keinen sinvollen Stundensatz angegeben");
        selectForCorrection(txtProjectPrice);
        return;
    }
    storeRate(txtProjectPrice, QStringLiteral("ProjectPrice"), PriceText::plain(*price),
              PriceText::shown(*price));
}

// Leaving either field checks and stores both. A refusal only puts the focus back into the field
// with its text selected.
void frmProgs::txtProjectPrice_LostFocus() {
    SaveSettings();
}

void frmProgs::txtProjectTaxes_LostFocus() {
    SaveSettings();
}

void frmProgs::setHighlight(bool on) {
    m_highlighted = on;
    setAutoFillBackground(on);
    QPalette colours = palette();
    // Switching off takes the colour from a fresh widget, because this window's own palette still
    // holds the green.
    colours.setColor(QPalette::Window,
                     on ? QColor(0, 128, 0) : QWidget().palette().color(QPalette::Window));
    setPalette(colours);
    QFont font = lstPrograms->font();
    font.setBold(on);
    lstPrograms->setFont(font);
}

// Unticking the master's box leaves no master at all.
void frmProgs::chkMaster_Action() {
    setHighlight(chkMaster->isChecked());
    if (m_shownProject.isEmpty())
        return;
    CProjects projects;
    // Unticking clears the master only if it is the shown project, so another project's role as
    // master is kept.
    if (chkMaster->isChecked())
        projects.SetPriceMaster(m_shownProject);
    else if (projects.GetPriceMaster() == m_shownProject)
        projects.SetPriceMaster(QString());
}

void frmProgs::chkLogAll_Action() {
    if (!m_shownProject.isEmpty())
        CProjects().SetLogAll(m_shownProject, chkLogAll->isChecked());
}

void frmProgs::chkWithMwSt_Action() {
    if (m_shownProject.isEmpty())
        return;
    // This option is an integer and goes in the middle value slot. Ticked is -1, the one value
    // SetSettings reads back as ticked.
    mdlMain::SaveOption(shownKey(), QStringLiteral("WithMwSt"), kNull,
                        chkWithMwSt->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"),
                        kNull);
}

// Stores the VAT option directly instead of through SaveSettings, so the hourly rate field is
// neither checked nor stored here.
void frmProgs::cmdWithoutTaxes_Action() {
    txtProjectTaxes->setText(QStringLiteral("-1"));
    if (!m_shownProject.isEmpty())
        saveDouble(shownKey(), QStringLiteral("ProjectTaxes"), QStringLiteral("-1,00"));
}

// The VAT message comes first; either keeps the window open.
void frmProgs::cmdAdd_Action() {
    // SaveSettings returns at the first refusal, so at most one of the two flags is set
    // afterwards.
    SaveSettings();
    if (bErrorTaxes) {
        bErrorTaxes = false;
        prices::message(QStringLiteral("Diese Eingabe der Steuern ist nicht sinvoll!"));
        return;
    }
    if (bErrorProjectPrice) {
        bErrorProjectPrice = false;
        prices::message(m_projectPriceRefusal);
        return;
    }
    // Reached only when neither field was refused; the action times are recalculated before the
    // window closes.
    mdlKernelExtensionsDesktop::CalculateActionTimes(false);
    close();
}
