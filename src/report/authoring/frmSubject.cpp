/*
 * Asks for the subject of a waiting report run and carries out the run before it closes. The
 * generator has to be handed over first, then the window is executed modally; by then Generate()
 * has read the template and waits for the window to return. The generate button stores the subject
 * and continues with Generate_Start(). Both buttons end in done(), whose finished signal makes
 * OneWindow forget this window.
 */
#include "report/authoring/frmSubject.h"

#include "fw/Cursor.h"
#include "fw/OneWindow.h"
#include "fw/WindowPlace.h"
#include "report/authoring/Log.h"
#include "report/engine/CReportGenerator.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Returns the control itself, so that a member initialiser can create and place it in one
// expression. A null tip leaves the control without a tooltip.
template <typename Control> Control* placed(Control* control, QRect where, const char* tip) {
    control->setGeometry(where);
    QFont font = QApplication::font();
    font.setPixelSize(12);
    control->setFont(font);
    if (tip)
        control->setToolTip(QString::fromUtf8(tip));
    return control;
}

} // namespace

frmSubject& frmSubject::instance() {
    return fw::OneWindow<frmSubject>::get([] { return new frmSubject; });
}

bool frmSubject::exists() {
    return fw::OneWindow<frmSubject>::exists();
}

frmSubject::frmSubject()
    : lblInfo(placed(new QLabel(QStringLiteral("Bitte geben Sie den Betreff an:"), this),
                     {13, 7, 274, 20}, nullptr)),
      txtSubject(placed(new QLineEdit(this), {13, 31, 274, 22},
                        "Erfassen Sie hier den gewünschten Betreff.")),
      cmdGenerate(placed(new QPushButton(QStringLiteral("Start"), this), {196, 65, 91, 20},
                         "Hier übenehmen Sie den Betreff in Ihren Bericht und starten dessen "
                         "Erstellung.")),
      cmdBreak(placed(new QPushButton(QStringLiteral("Abbrechen"), this), {13, 65, 91, 20},
                      "Hier können Sie die Erstellung des Berichtes abbrechen.")) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A movable modal frame: a title, no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Betreff"));
    setFixedSize(297, 96);
    lblInfo->setWordWrap(true);
    cmdGenerate->setDefault(true);
    // Buttons in a dialog are auto-default, so with the focus on it this one would take the Enter
    // key; switched off, Enter still starts the run.
    cmdBreak->setAutoDefault(false);
    setTabOrder(txtSubject, cmdGenerate);
    setTabOrder(cmdGenerate, cmdBreak);
    fw::WindowPlace::centre(*this);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmSubject::cmdGenerate_Action);
    connect(cmdBreak, &QPushButton::clicked, this, &frmSubject::cmdBreak_Action);
    connect(this, &QDialog::finished, this, [this] { fw::OneWindow<frmSubject>::forget(this); });
}

void frmSubject::setOReportGenerator(CReportGenerator& generator) {
    oReportGenerator = &generator;
    // The lock gives null for a generator that no shared pointer holds; its owner must then keep
    // it alive until the window has closed.
    m_keep = generator.weak_from_this().lock();
    txtSubject->setText(generator.sSubject());
}

void frmSubject::Event_Activate() {
    fw::Cursor::setArrow();
}

// The run happens inside the window, which stays modal until the run has returned (also when
// the print dialog was cancelled).
void frmSubject::cmdGenerate_Action() {
    if (!oReportGenerator) {
        qCWarning(lcAuthoring) << "the subject window was started without a report run";
        done(QDialog::Rejected);
        return;
    }
    CReportGenerator& run = *oReportGenerator;
    fw::Cursor::setWatch();
    setWindowTitle(run.sReportName());
    // Generate() has reset the subject for this run, so it must be set before Generate_Start(),
    // which does not ask for one.
    run.setSSubject(txtSubject->text());
    run.Generate_Start();
    // The run is over: the watch must not outlive it.
    fw::Cursor::setArrow();
    done(QDialog::Accepted);
}

// Nothing has to be stopped: Generate() returns once the window is closed, without having called
// Generate_Start().
void frmSubject::cmdBreak_Action() {
    done(QDialog::Rejected);
}

// The buttons call done() directly, so they still close the window although this does nothing.
void frmSubject::reject() {}

void frmSubject::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Event_Activate();
}

void frmSubject::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}
