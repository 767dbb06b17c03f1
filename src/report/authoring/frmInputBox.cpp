/*
 * Shows a small prompt of fixed size and passes its answer to the report editor. Showing or
 * activating the window leads to Event_Activate(), which fills in the proposal; a button, Escape
 * or the close box leads through answer() to done(), which gives up the single instance. sMode has
 * to be set before the window shows, because in any other mode the prompt stays unfilled and the
 * answer goes nowhere.
 */
#include "report/authoring/frmInputBox.h"

#include "fw/OneWindow.h"
#include "report/authoring/frmReportEditor.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kReportName = QStringLiteral("ReportName");
const QString kNewReport = QStringLiteral("Ohne Titel.krpt");

QFont smallFont(QFont font) {
    font.setPixelSize(12);
    return font;
}

} // namespace

frmInputBox& frmInputBox::instance() {
    return fw::OneWindow<frmInputBox>::get([] { return new frmInputBox; });
}

bool frmInputBox::exists() {
    return fw::OneWindow<frmInputBox>::exists();
}

frmInputBox::frmInputBox()
    : lblInput(new QLabel(QStringLiteral("Ohne Titel"), this)), txtInput(new QLineEdit(this)),
      cmdOk(new QPushButton(QStringLiteral("OK"), this)),
      cmdBreak(new QPushButton(QStringLiteral("Abbrechen"), this)) {
    setWindowTitle(QStringLiteral("Ohne Titel"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(362, 127);
    createControls();
}

void frmInputBox::createControls() {
    lblInput->setGeometry(16, 14, 337, 45);
    lblInput->setWordWrap(true);
    lblInput->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtInput->setGeometry(16, 61, 333, 22);
    txtInput->setToolTip(QStringLiteral("Erfassen Sie bitte das gewünschte."));
    cmdOk->setGeometry(270, 95, 79, 20);
    cmdOk->setDefault(true);
    cmdOk->setToolTip(QStringLiteral("Hier bestätigen Sie die Eingabe"));
    cmdBreak->setGeometry(171, 95, 81, 20);
    // Without auto-default this button does not become the default when it gets the focus, so
    // Return keeps meaning "OK".
    cmdBreak->setAutoDefault(false);
    cmdBreak->setToolTip(QStringLiteral("Hier können Sie den Vorgang beenden"));
    // The casts give the list one element type, without which the loop does not compile.
    for (QWidget* control : {static_cast<QWidget*>(lblInput), static_cast<QWidget*>(txtInput),
                             static_cast<QWidget*>(cmdOk), static_cast<QWidget*>(cmdBreak)})
        control->setFont(smallFont(control->font()));
    // Taken after the loop, so that the bold font keeps the 12 pixels.
    QFont bold = cmdOk->font();
    bold.setBold(true);
    cmdOk->setFont(bold);
    setTabOrder(txtInput, cmdOk);
    setTabOrder(cmdOk, cmdBreak);
    connect(cmdOk, &QPushButton::clicked, this, &frmInputBox::cmdOk_Action);
    connect(cmdBreak, &QPushButton::clicked, this, &frmInputBox::cmdBreak_Action);
}

// Typing replaces "Ohne Titel" and keeps the extension.
void frmInputBox::Event_Activate() {
    if (sMode != kReportName)
        return;
    lblInput->setText(QStringLiteral("Bitte geben Sie den Namen des neuen Berichtes an:"));
    txtInput->setText(kNewReport);
    // 10 is the length of "Ohne Titel"; it has to follow any change of kNewReport.
    txtInput->setSelection(0, 10);
    txtInput->setFocus();
}

void frmInputBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Event_Activate();
}

void frmInputBox::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event comes on losing activation too; only gaining it brings the proposal back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void frmInputBox::answer(const QString& name) {
    // exists() is asked first because instance() would open an editor just to receive the name.
    if (sMode == kReportName && frmReportEditor::exists())
        frmReportEditor::instance().sActiveReport = name;
}

void frmInputBox::cmdOk_Action() {
    answer(txtInput->text());
    accept();
}

void frmInputBox::cmdBreak_Action() {
    answer(QString());
    // The call names the base class because the override of reject() leads back here and would
    // recurse without end.
    QDialog::reject();
}

void frmInputBox::reject() {
    cmdBreak_Action();
}

// accept() and reject() both end here. The instance is forgotten at once, so the next instance()
// makes a new window, while deletion waits for the event loop: the click handler of a child button
// may still be running.
void frmInputBox::done(int result) {
    QDialog::done(result);
    fw::OneWindow<frmInputBox>::forget(this);
    deleteLater();
}
