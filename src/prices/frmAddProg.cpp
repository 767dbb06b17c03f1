/*
 * Lets the user pick a program by switching to it. Losing activation starts a timer, each tick
 * moves the front process name through two globals of mdlMain, and regaining activation puts the
 * older of the two into the read-only field. OK takes that name, asks if the project already lists
 * it, and otherwise hands it on for its rate. The constructor raises mdlMain::bgAddProg and
 * hideEvent lowers it, so an instance that has been created must also be shown.
 */
#include "prices/frmAddProg.h"

#include "db/CPrefs.h"
#include "prices/Controls.h"
#include "prices/PricesHooks.h"
#include "prices/mdlMain_editprog.h"
#include "prices/mdlMain_prices.h"
#include "projects/mdlMain_projects.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"
#include "recording/mdlMain_recordingstate.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using prices::message;
using prices::place;

namespace {

// A QPointer becomes null by itself once the closed dialog is deleted, so exists() turns false and
// the next instance() builds a fresh one.
QPointer<frmAddProg>& current() {
    static QPointer<frmAddProg> window;
    return window;
}

// The name of this program itself as front process; neither the field nor OK takes it as a choice.
const QString kOwnName = QStringLiteral("Hortal");

} // namespace

frmAddProg& frmAddProg::instance() {
    if (!current())
        current() = new frmAddProg;
    return *current();
}

bool frmAddProg::exists() {
    return !current().isNull();
}

frmAddProg::frmAddProg()
    : fraAddProg(place(new QGroupBox(QStringLiteral("Gewähltes Programm - Dokument"), this),
                       {12, 104, 276, 60})),
      txtAddProg(new QLineEdit(fraAddProg)),
      lblAddProgram(place(
          new QLabel(QStringLiteral("Bitte wählen Sie eine geöffnete Anwendung, oder starten Sie "
                                    "die Anwendung Ihrer Wahl! Das gewählte Programm bzw. das "
                                    "Dokument wird unten angezeigt! Anschließend, können Sie mit "
                                    "\"Ok\" bestätigen!"),
                     this),
          {12, 14, 276, 85})),
      cmdOk(place(new QPushButton(QStringLiteral("Ok"), this), {158, 176, 89, 20},
                  "Hier übernehmen Sie das aktuell ausgewählte Programm")),
      tiAddProg(new QTimer(this)),
      cmdBreak(place(new QPushButton(QStringLiteral("Abbrechen"), this), {52, 176, 89, 20},
                     "Hier können Sie den Dialog ohne eine Änderung beenden")) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Programm - Dokument hinzufügen"));
    setFixedSize(301, 207);
    lblAddProgram->setWordWrap(true);
    lblAddProgram->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The field sits inside the group box; its design place is given in window coordinates.
    txtAddProg->setGeometry(QRect(20, 128, 260, 22).translated(-fraAddProg->pos()));
    txtAddProg->setReadOnly(true);
    txtAddProg->setToolTip(QStringLiteral("Hier sehen Sie das aktuell ausgewählte Programm"));
    prices::makeBold(cmdOk);
    cmdOk->setDefault(true);
    tiAddProg->setInterval(10);
    connect(tiAddProg, &QTimer::timeout, this, &frmAddProg::tiAddProg_Action);
    connect(cmdOk, &QPushButton::clicked, this, &frmAddProg::cmdOk_Action);
    connect(cmdBreak, &QPushButton::clicked, this, &frmAddProg::cmdBreak_Action);
    mdlMain::bgAddProg = true;
}

void frmAddProg::cmdOk_Action() {
    ActionsAfterOk();
}

void frmAddProg::cmdBreak_Action() {
    // reject() hides the dialog, which runs the clean-up in hideEvent, and with WA_DeleteOnClose
    // also deletes it.
    reject();
}

// The dialog's end, whatever ends it: recording may run again at the next loss of the front.
void frmAddProg::hideEvent(QHideEvent* event) {
    tiAddProg->stop();
    mdlMain::bgAddProg = false;
    QDialog::hideEvent(event);
}

void frmAddProg::changeEvent(QEvent* event) {
    // Qt reports gain and loss of activation with the same event. A loss counts only while the
    // dialog is visible, so that hiding it does not start the timer again.
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Event_Activate();
        else if (isVisible())
            Event_Deactivate();
    }
    QDialog::changeEvent(event);
}

void frmAddProg::Event_Deactivate() {
    // With a control window open, its recording timer stops before the watching starts. Nothing in
    // this class starts that timer again.
    if (frmControlWindow::exists())
        frmControlWindow::instance().tiRecordCurrentProcess->stop();
    tiAddProg->start();
}

void frmAddProg::tiAddProg_Action() {
    // The shift has to come before the new reading. After ticks that saw A, A and then this
    // program, the older name is still A and survives the return; the other way round both names
    // would be equal after every tick.
    mdlMain::sgPreviousProcess = mdlMain::sgActualFrontProcessName;
    mdlMain::sgActualFrontProcessName = mdlMain::GetActualFrontProcessName();
}

// The last tick may already have seen this program come back; the one before names the choice.
void frmAddProg::Event_Activate() {
    tiAddProg->stop();
    // If the tick before the last already saw this program, the field keeps its earlier text.
    if (mdlMain::sgPreviousProcess != kOwnName)
        txtAddProg->setText(mdlMain::sgPreviousProcess);
    // Both names start empty for the next absence, so a name from this one cannot be shown again.
    mdlMain::sgActualFrontProcessName.clear();
    mdlMain::sgPreviousProcess.clear();
}

void frmAddProg::ActionsAfterOk() {
    const QString name = txtAddProg->text();
    if (name.isEmpty() || name == kOwnName) {
        message(QStringLiteral("Sie haben noch kein Programm gewählt! Bitte wahlen Sie ein "
                               "Programm aus! Hierfür können Sie einfach in eine beliebige "
                               "Anwendung wechseln! Anschließend bestätigen Sie mit "
                               "\"OK\"!"));
        return;
    }
    const QString project = mdlMain::ProjectOfProgramsWindow();
    // The answer is a text. Anything but "True" counts as a new entry here, while frmCopyPrice
    // copies only on "False".
    if (CPrefs().IsProgramAvailable(name, mdlMain::GetProjectKey(project)) ==
        QLatin1String("True")) {
        // The hook returns nothing, so the user's answer cannot be handled here. "Edit" goes along
        // with the question and this method ends without touching the entry.
        PricesHooks::hooks().DisplayMessageYesNo(
            QStringLiteral("Dieses Programm bzw. Dokument ist bereits vorhanden! Wollen Sie das "
                           "vorhandene anpassen?"),
            QStringLiteral("Programm / Dokument bereits vorhanden!"), QStringLiteral("Edit"),
            QString());
        return;
    }
    mdlMain::EditNewProgram(name, project);
}
