/*
 * Copies the entry selected in frmProgs, name and rate, into the price list of another project.
 * Showing or activating the window refills the project box. The add button then reads the row from
 * the live settings window, works out the rate with shownRate and stores both through CPrefs,
 * unless the target may already have the entry or the rate is too large. Nothing is kept from the
 * opening, so the row selected at the click is the one that counts.
 */
#include "prices/frmCopyPrice.h"

#include "common/mdlMain_readamount.h"
#include "db/AccessState.h"
#include "db/CPrefs.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/ListBox.h"
#include "prices/Controls.h"
#include "prices/Log.h"
#include "prices/PriceText.h"
#include "prices/frmProgs.h"
#include "projects/mdlMain_projects.h"

#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QPushButton>

using prices::message;
using prices::place;

namespace {

// Becomes null once the closed window is deleted; without that, instance() would hand out a
// deleted window.
QPointer<frmCopyPrice>& current() {
    static QPointer<frmCopyPrice> window;
    return window;
}

// The rate of the selected entry as the list shows it, two decimals. While the list masks the
// rates the stored rate is taken, rounded as the list would show it.
std::optional<double> shownRate(frmProgs& settings, int row) {
    QString text = settings.lstPrograms->Cell(row, 1);
    if (AccessState::RatesHidden()) {
        // The masked cell ends in "x.xx", which is no number, so the rate has to come from the
        // preferences, looked up by the name in column 0.
        const double stored = CPrefs().GetPriceFromAProgram(
            settings.lstPrograms->Cell(row, 0), mdlMain::GetProjectKey(settings.ShownProject()));
        // Formatting and reading back does the rounding: a stored 12.504 becomes "12,50" and is
        // copied as 12.5.
        text = PriceText::shown(stored);
    } else if (!mdlMain::sgCurrency.isEmpty()) {
        // The currency has to go first, because PriceText::read refuses a text such as "12 €".
        text.remove(text.indexOf(mdlMain::sgCurrency), mdlMain::sgCurrency.size());
    }
    return PriceText::read(text);
}

} // namespace

frmCopyPrice& frmCopyPrice::instance() {
    if (!current())
        current() = new frmCopyPrice;
    return *current();
}

bool frmCopyPrice::exists() {
    return !current().isNull();
}

frmCopyPrice::frmCopyPrice()
    : cmbProjects(place(new QComboBox(this), {2, 8, 321, 20},
                        "Hier wählen Sie in welches Projekt das Programm bzw. Dokument übernommen "
                        "werden soll")),
      cmdAdd(place(new QPushButton(QStringLiteral("Hinzufügen"), this), {232, 40, 84, 20},
                   "Hier können Sie das Programm bzw. Dokument die Projekteinstellungen des "
                   "gewählten Projektes übernehmen")),
      cmdBreak(place(new QPushButton(QStringLiteral("Abbrechen"), this), {140, 40, 84, 20},
                     "Hier können Sie den Vorgang abbrechen")) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Programm bzw. Dokument in ein Projekt übernehmen"));
    setFixedSize(325, 85);
    prices::makeBold(cmdAdd);
    cmdAdd->setDefault(true);
    setTabOrder(cmbProjects, cmdAdd);
    setTabOrder(cmdAdd, cmdBreak);
    connect(cmdAdd, &QPushButton::clicked, this, &frmCopyPrice::cmdAdd_Action);
    connect(cmdBreak, &QPushButton::clicked, this, &frmCopyPrice::cmdBreak_Action);
}

void frmCopyPrice::cmdBreak_Action() {
    reject();
}

void frmCopyPrice::showEvent(QShowEvent* event) {
    // Fills the box before the window appears; a later activation fills it again.
    Event_Activate();
    QDialog::showEvent(event);
}

void frmCopyPrice::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    QDialog::changeEvent(event);
}

// The later of the active and the default project in the list wins the preselection.
void frmCopyPrice::Event_Activate() {
    // The refill also drops a project picked earlier, so after each activation the choice is back
    // at the preselection.
    cmbProjects->clear();
    CProjects projects;
    projects.GetAvailibleProjects();
    const QString defaultProject = CProjects().GetDefaultProject();
    // Stays -1 if neither project is in the list. The box then shows no choice, and cmdAdd_Action
    // meets an empty target.
    int chosen = -1;
    // The names are taken from index 1 on; index 0 is not offered.
    for (int i = 1; i < projects.sProjects.size(); ++i) {
        const QString& name = projects.sProjects[i];
        cmbProjects->addItem(name);
        if (name == mdlMain::sgActiveProject || name == defaultProject)
            chosen = cmbProjects->count() - 1;
    }
    cmbProjects->setCurrentIndex(chosen);
}

// A refusal closes the window as a copy does; only a missing project keeps it open.
void frmCopyPrice::cmdAdd_Action() {
    const QString target = cmbProjects->currentText();
    if (target.isEmpty()) {
        message(QStringLiteral("Sie haben kein Projekt ausgewählt! Wählen Sie ein Projekt!"));
        return;
    }
    // exists() has to be asked first, since frmProgs::instance() would create and show a new
    // settings window that has no selection.
    if (!frmProgs::exists() || frmProgs::instance().lstPrograms->ListIndex() < 0) {
        qCWarning(lcPrices) << "copy without a selected entry in the project settings";
        close();
        return;
    }
    frmProgs& settings = frmProgs::instance();
    const int row = settings.lstPrograms->ListIndex();
    const QString program = settings.lstPrograms->Cell(row, 0);
    const double key = mdlMain::GetProjectKey(target);
    // Only the exact answer "False" lets the copy go on; any other answer ends in the message, and
    // the target's entry stays as it is.
    if (CPrefs().IsProgramAvailable(program, key) != QLatin1String("False")) {
        message(QStringLiteral("Dieses Programm bzw. Dokument ist bereits vorhanden! Wollen Sie "
                               "das vorhandene anpassen?"));
    } else if (const double rate = shownRate(settings, row).value_or(0);
               !mdlMain::IsWithinLargestAmount(rate)) {
        message(mdlMain::LargestAmountMessage());
    } else {
        // The rate declared in the condition above is still in scope here. A cell that could not
        // be read arrives as 0 and is stored as 0.
        CPrefs().AddProgram(program, rate, false, key, false);
    }
    close();
}
