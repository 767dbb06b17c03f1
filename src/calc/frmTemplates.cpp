/*
 * Asks for the text of an activity, with templates to pick from, and keeps measured watch times
 * waiting until that text is booked or dropped. Open, OpenWatched and OpenKept are the ways in,
 * and each ends in present(), which shows the window. TextCompletion does the work on text and
 * template list; the window passes its buttons on to it. The waiting stretches in m_watched decide
 * whether a new opening joins the present text or starts an empty one. Each way of ending the
 * dialog runs through done(), which drops them and gives up the instance.
 */
#include "calc/frmTemplates.h"

#include "calc/TextCompletion.h"
#include "fw/InputHold.h"
#include "fw/KeyCodes.h"
#include "fw/ListBox.h"
#include "fw/WindowPlace.h"
#include "projects/mdlMain_projects.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recordingstate.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QWindow>

namespace {

// Reset in done(), so that the next instance() builds a new window while the finished one still
// awaits its deletion.
QPointer<frmTemplates>& current() {
    static QPointer<frmTemplates> window;
    return window;
}

const QString kTextHelp = QStringLiteral(
    "Erfassen Sie hier Ihre Tätigkeit zu den letzten Programmen bzw. Dokumenten im Aktionslog. "
    "Weiterhin können Sie mit \"Seite hoch/runter\" die Buchung im Aktionslog wechseln. Mit den "
    "Tasten \"hoch/runter\" blättern Sie durch die Vorlagen bzw. Eintragungen im Wörterbuch und "
    "mit \"Einfügen\", \"Hilfe\" oder \"F13\" auf einen Alu-Keyboard können Sie einen Eintrag "
    "übernehmen. Vorlagen werden immer vor Wörterbucheintragungen angezeigt. Wenn ein Wort "
    "besonders wichtig ist, speichern Sie es einfach als Vorlage! Über <br> können Sie einen "
    "Zeilenumbruch erzeugen");

// Made for the constructor's initialiser list, where a control has to be created, placed and
// explained in one expression. The parent owns the result.
QPushButton* button(QWidget* parent, const QRect& place, const QString& caption,
                    const QString& help) {
    auto* control = new QPushButton(caption, parent);
    control->setGeometry(place);
    control->setToolTip(help);
    return control;
}

QLabel* label(QWidget* parent, const QRect& place, const QString& caption) {
    auto* control = new QLabel(caption, parent);
    control->setGeometry(place);
    return control;
}

} // namespace

frmTemplates& frmTemplates::instance() {
    // Only builds the window; it becomes visible through one of the Open methods.
    if (!current())
        current() = new frmTemplates;
    return *current();
}

bool frmTemplates::exists() {
    return !current().isNull();
}

// The completion gets references to the text, the list and the delete button. Members are
// initialised in the order of their declaration, so it has to stay declared after these three.
frmTemplates::frmTemplates()
    : lstTemplates(new fw::ListBox(this)),
      lblTemplates(label(this, QRect(5, 2, 100, 20), QStringLiteral("Vorlagen"))),
      txtTemplate(new QPlainTextEdit(this)),
      lblAction(label(this, QRect(5, 137, 100, 20), QStringLiteral("Tätigkeit"))),
      cmdSaveTemplate(button(this, QRect(40, 276, 125, 20), QStringLiteral("Vorlage speichern"),
                             QStringLiteral("Hier können Sie Ihre Tätigkeit in die Vorlagen "
                                            "übernehmen, um diese später abzurufen"))),
      cmdDeleteTemplate(
          button(this, QRect(175, 276, 125, 20), QStringLiteral("Vorlage löschen"),
                 QStringLiteral("Entfernen Sie eine markierte Vorlage aus der Liste"))),
      cmdBreak(button(this, QRect(38, 324, 125, 20), QStringLiteral("Abbrechen"),
                      QStringLiteral("Hier können Sie den Vorgang beenden"))),
      cmdSaveAction(button(this, QRect(175, 324, 125, 20), QStringLiteral("Übernehmen"),
                           QStringLiteral("Hier können Sie die Tätigkeit zu den hinterlegten "
                                          "Programmen bzw. Dokumenten in das Aktionslog "
                                          "übernehmen"))),
      lblProject(label(this, QRect(5, 300, 50, 20), QStringLiteral("Projekt"))),
      cboProject(new QComboBox(this)),
      completion(new TextCompletion(*txtTemplate, *lstTemplates, *cmdDeleteTemplate)) {
    setWindowTitle(QStringLiteral("Tätigkeit hinterlegen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // Modal to the main window, which it stays above; the other windows are held while it shows
    // (see showEvent), but never the control window: a "Stop" there must reach the watch that
    // went on after midnight or a sleep opened this window.
    setWindowModality(Qt::WindowModal);
    setFixedSize(301, 365);
    fw::WindowPlace::centre(*this);
    createControls();
}

// Defined here, where fw::InputHold is a complete type, as the unique_ptr in m_hold needs that to
// delete it.
frmTemplates::~frmTemplates() = default;

void frmTemplates::createControls() {
    lstTemplates->setGeometry(4, 24, 293, 110);
    lstTemplates->setToolTip(QStringLiteral("Hier sind Ihre Tätigkeitsvorlagen hinterlegt. Sobald "
                                            "Sie eine anwählen, wird diese in Tätigkeiten "
                                            "übernommen"));
    lstTemplates->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtTemplate->setObjectName(QStringLiteral("txtTemplate"));
    txtTemplate->setGeometry(4, 159, 293, 110);
    txtTemplate->setToolTip(kTextHelp);
    // Tab leaves the text area instead of writing a tab into it, so the tab order set below also
    // works from there.
    txtTemplate->setTabChangesFocus(true);
    txtTemplate->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cboProject->setGeometry(55, 300, 242, 20);
    cboProject->setToolTip(QStringLiteral("Das Projekt, in dem die Stoppuhr lief, gibt es nicht "
                                          "mehr: Wählen Sie hier das Projekt, in dem ihre Zeit "
                                          "gebucht wird"));
    // Hidden until present() finds that waiting time has lost its project.
    lblProject->hide();
    cboProject->hide();
    cmdSaveAction->setDefault(true);
    // Takes direct children only, so the inner parts of the list, the text area and the combo box
    // are not set one by one.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QFont font = control->font();
        font.setPixelSize(12);
        font.setBold(false);
        control->setFont(font);
    }
    setTabOrder(lstTemplates, txtTemplate);
    setTabOrder(txtTemplate, cmdSaveTemplate);
    setTabOrder(cmdSaveTemplate, cmdDeleteTemplate);
    setTabOrder(cmdDeleteTemplate, cboProject);
    setTabOrder(cboProject, cmdBreak);
    setTabOrder(cmdBreak, cmdSaveAction);
    completion->followMouseUp = true;
    // Return in the text books the activity, once: the text area does not see it.
    completion->otherKeyDown = [this](int code) {
        // False hands every other key back as not taken.
        if (code != fw::KeyCodes::kReturn)
            return false;
        cmdSaveActionA();
        return true;
    };
    connect(cmdSaveTemplate, &QPushButton::clicked, this, &frmTemplates::cmdSaveTemplate_Action);
    connect(cmdDeleteTemplate, &QPushButton::clicked, this,
            &frmTemplates::cmdDeleteTemplate_Action);
    connect(cmdBreak, &QPushButton::clicked, this, &frmTemplates::cmdBreak_Action);
    connect(cmdSaveAction, &QPushButton::clicked, this, &frmTemplates::cmdSaveAction_Action);
}

void frmTemplates::Open(bool lastEntry, qint64 bookingKey) {
    showFor(lastEntry, bookingKey, textAwaited());
}

void frmTemplates::OpenWatched(const QString& project) {
    // Has to be asked before the append below, after which textAwaited() would be true in each
    // case. At a first stop it is false and the text is emptied; at a second stop it is true and
    // the text typed so far stays.
    const bool waiting = textAwaited();
    // Only the first waiting stretch sets the project; further ones join it and are kept under
    // that same project.
    if (m_watched.isEmpty())
        setWatchedProject(project);
    // Takes the times as the globals hold them at this moment, one entry for each stop.
    m_watched.append(
        {mdlMain::sgStartDate, mdlMain::sgActiveStartTime, mdlMain::sgEndTime, mdlMain::sgTime});
    showFor(true, 0, waiting);
}

// Opened again before the text was booked (a further stop of the manual watch, which joins the
// waiting ones, or the control window's button while the window is up).
bool frmTemplates::textAwaited() const {
    return isVisible() || !m_watched.isEmpty();
}

void frmTemplates::showFor(bool lastEntry, qint64 bookingKey, bool waiting) {
    // The target of the booking is replaced on each opening, even when the text stays.
    bLastEntry = lastEntry;
    m_bookingKey = bookingKey;
    if (!waiting) {
        FillTemplates(QString());
        completion->SelectFirst();
        // Comes last, so the text area ends up empty whatever the selection did to it.
        completion->setText(QString());
    }
    present();
}

void frmTemplates::OpenKept(const WaitingWatch::Kept& kept) {
    // Replaces the waiting stretches instead of adding to them. The three parts set here are the
    // ones waiting() returns.
    m_watched = kept.parts;
    setWatchedProject(kept.project);
    bLastEntry = true;
    m_bookingKey = 0;
    FillTemplates(QString());
    completion->SelectFirst();
    completion->setText(kept.text);
    // Places the cursor behind the restored text, so typing goes on where it ended.
    txtTemplate->moveCursor(QTextCursor::End);
    present();
}

void frmTemplates::setWatchedProject(const QString& project) {
    m_watchedProject = project;
    // Key 0 means that no project of this name exists any more. Only then is the combo box filled,
    // since it stays hidden otherwise.
    m_projectGone = mdlMain::GetProjectKey(project) == 0;
    if (m_projectGone)
        mdlMain::FillProjectsCombo(*cboProject, false);
}

void frmTemplates::present() {
    // Both parts are needed: m_projectGone keeps its value from an earlier watch, and an opening
    // without waiting time must not offer the choice.
    const bool choosing = m_projectGone && !m_watched.isEmpty();
    lblProject->setVisible(choosing);
    cboProject->setVisible(choosing);
    txtTemplate->setFocus();
    holdMainWindow();
    show();
    // For a window that is already up, show() changes nothing; these two calls bring it to the
    // front.
    raise();
    activateWindow();
}

WaitingWatch::Kept frmTemplates::waiting() const {
    return {m_watchedProject, m_watched, completion->Text()};
}

// The main window is the one the window is modal to, and stays above; it is set while the window is
// hidden, as a window's modality takes effect when it shows.
void frmTemplates::holdMainWindow() {
    const fw::ListBox* list = MainView::Exists() ? MainView::List() : nullptr;
    if (isVisible() || !list)
        return;
    // Forces the native window into being, because windowHandle() is null before that.
    create();
    windowHandle()->setTransientParent(list->window()->windowHandle());
}

void frmTemplates::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window restored after minimising comes through here again with its hold still in place,
    // and one hold is enough.
    if (m_hold)
        return;
    m_hold = std::make_unique<fw::InputHold>(*this, [this](const QWindow& window) {
        // Names the windows that stay usable: this one and the control window. exists() is asked
        // first, so instance() is called only for a control window that is there.
        return &window == windowHandle() ||
               (frmControlWindow::exists() &&
                &window == frmControlWindow::instance().windowHandle());
    });
}

// Minimised, the window still holds the others; a click on one brings it back.
void frmTemplates::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A spontaneous event comes from the window system, as on minimising, and keeps the hold;
    // hiding by the program releases the other windows.
    if (!event->spontaneous())
        m_hold.reset();
}

void frmTemplates::FillTemplates(const QString& prefix) {
    completion->FillTemplates(prefix);
}

void frmTemplates::cmdSaveTemplate_Action() {
    completion->SaveTemplate();
}

void frmTemplates::cmdDeleteTemplate_Action() {
    completion->DeleteTemplate();
}

void frmTemplates::cmdBreak_Action() {
    // Leads to done(), as the close box and Escape do, so waiting watch time is dropped here too.
    reject();
}

void frmTemplates::cmdSaveAction_Action() {
    cmdSaveActionA();
}

void frmTemplates::done(int result) {
    // The watch's time that waits goes with the window: the next commit no longer keeps it.
    m_watched.clear();
    QDialog::done(result);
    // QDialog::done() runs the slots connected to its signals; should the pointer have moved to
    // another window by now, that one must stay.
    if (current() == this)
        current() = nullptr;
    // The call often comes from a slot of one of the window's own buttons, so the object has to
    // live until control is back in the event loop.
    deleteLater();
}
