/*
 * Takes an hourly rate and a time rule for the active project and recalculates its activities with
 * them. OK checks the rate, writes the options to the database and calls Calculate, which reads
 * the options back from there and not from the boxes, so storing has to come first. Before any
 * time changes, the project's activities are recorded as an undo step. Linking the times is a
 * one-time order: its option is switched off again once it has been carried out. The three tick
 * boxes exclude one another through their handlers.
 */
#include "calc/frmCalculateActions.h"

#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "calc/mdlMain_linking.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_readamount.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "fw/FieldFit.h"
#include "fw/WindowPlace.h"
#include "log/LogQuery.h"
#include "projects/mdlMain_projects.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Null before the first window and again from closeEvent on, which lets instance() build a new
// window while Qt has yet to delete the closed one.
QPointer<frmCalculateActions>& current() {
    static QPointer<frmCalculateActions> window;
    return window;
}

// Fills the value places of SaveOption that an option does not use: the rate goes into the last
// place, a flag into the middle one.
const QString kNull = QStringLiteral("Null");
const QString kLinkHelp = QStringLiteral(
    "Der Startzeitpunkt einer Tätigkeit muß nicht immer der Endzeitpunkt der vorherigen "
    "Tätigkeit sein. Dies kann z. B. bei einer Erfassung über ein mobiles Gerät oder auch beim "
    "Pausieren an Ihrem Arbeitsplatz der Fall sein. Diese Unterbrechungen wollen Sie evtl. nicht "
    "immer in Ihren Tätigkeiten sehen und können dies auf der Ebene der Tätigkeiten ändern");
const QString kOnce = QStringLiteral(
    " Dies geschieht einmalig für die von Ihnen ausgewählten Tätigkeiten im Aktionslog und kann "
    "durch die Basis der Programme zurückgesetzt werden, sobald diese vorhanden sind!");

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

// On is stored as -1 and off as 0. optionOn() tests for exactly -1, so the two must change
// together.
QString flag(bool on) {
    return on ? QStringLiteral("-1") : QStringLiteral("0");
}

// Any value but -1 counts as off.
bool optionOn(double projectKey, const QString& option) {
    return mdlMain::LoadOptionInteger(projectKey, option) == -1;
}

// The label belongs to its parent, which deletes it. Its place is fixed: the text wraps inside the
// rectangle, which does not grow with it.
QLabel* wrappedLabel(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

// Records every activity of the project as one step that undoes the calculation, in one
// statement. A project without activities records no step and leaves the step before unmarked:
// its undo must not take it for a calculation and set aside another project's options.
void recordCalculationStep(double projectKey) {
    LogQuery query;
    // Keys are passed around as double here, while the query takes whole numbers.
    query.projectKeys = {qint64(projectKey)};
    query.kinds.actions = true;
    // The selection holds nothing but the project's key and the kind: nothing typed.
    SqlPart activities{QStringLiteral("SELECT TKey FROM T_SysActionLog"), {}};
    activities += query.where();
    // One text with its values written in, because the same selection is used twice: inside EXISTS
    // below and as the choice of rows for the undo step.
    const QString keys = activities.inlined();
    // EXISTS answers the question with one value, without fetching the keys of a large project.
    const bool any =
        mdlMain::ActiveConnection().scalar(QStringLiteral("SELECT EXISTS (%1)").arg(keys)).toBool();
    if (!any)
        return;
    mdlMain::SetRollbackFor(keys, QStringLiteral("upd"));
    // Set only after a step was recorded, so the mark belongs to a step that exists.
    mdlMain::bgCalculatedValues = true;
}

} // namespace

frmCalculateActions& frmCalculateActions::instance() {
    if (!current()) {
        // The pointer is set before Event_Open, so a call of instance() from there would find this
        // window and not build a second one.
        current() = new frmCalculateActions;
        current()->Event_Open();
    }
    return *current();
}

bool frmCalculateActions::exists() {
    return !current().isNull();
}

// The three labels of the boxes start as null and are made in createControls(), because two of
// them need the place of the group, which is set there.
frmCalculateActions::frmCalculateActions()
    : txtPrice(new QLineEdit(this)),
      lblPrice(
          wrappedLabel(this,
                       QStringLiteral("Bitte geben Sie den Stundensatz für alle Tätigkeiten in "
                                      "diesem Projekt für eine Kalklulation ein:"),
                       QRect(20, 6, 429, 32))),
      cmdBreak(new QPushButton(QStringLiteral("Abbrechen"), this)),
      cmdOk(new QPushButton(QStringLiteral("OK"), this)), chkWithTimes(new QCheckBox(this)),
      fraLinkActions(new QGroupBox(QStringLiteral("Tätigkeiten verknüpfen (bezieht sich nur auf "
                                                  "die gefilterten Tätigkeiten)"),
                                   this)),
      chkLinkSimple(new QCheckBox(fraLinkActions)), chkLinkComplex(new QCheckBox(fraLinkActions)),
      lblLinkSimpleTimes(nullptr), lblLinkComplexTimes(nullptr), lblCheckWithTimes(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tätigkeiten beeinflussen"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // The size is fixed before centring, since the middle place depends on it.
    setFixedSize(460, 246);
    fw::WindowPlace::centre(*this);
    createControls();
}

void frmCalculateActions::createControls() {
    // Right of the prompt's second line, which the wide fonts of Linux desktops make longer.
    txtPrice->setGeometry(369, 22, 80, 22);
    // Any rate up to the largest amount, typed with its thousands points: "999.999.999,99".
    txtPrice->setMaxLength(int(mdlMain::LargestAmountText().size()));
    txtPrice->setToolTip(QStringLiteral(
        "Dieser Stundensatz ist der von Ihnen gewünschte kalkulierte Betrag für alle Tätigkeiten "
        "in diesem Projekt. Beträge in den Programmen bzw. Dokumenten bleiben unverändert!"));
    // The prompt stands behind the field it explains.
    lblPrice->lower();
    cmdBreak->setGeometry(247, 214, 94, 20);
    cmdBreak->setToolTip(QStringLiteral("Hier können Sie den Vorgang abbrechen"));
    cmdOk->setGeometry(353, 214, 94, 20);
    cmdOk->setDefault(true);
    cmdOk->setToolTip(QStringLiteral("Hier übernehmen Sie die Einstellungen um die Tätigkeiten in "
                                     "Ihrem aktuellen Projekt zu beeinflussen"));
    chkWithTimes->setGeometry(17, 51, 19, 32);
    chkWithTimes->setToolTip(QStringLiteral(
        "Eine Tätigkeit übernimmt die Zeiten aus dem zugrunde liegenden Programmen bzw. "
        "Dokumenten. Diese müssen nicht immer durchgängig sein! Durch evtl. Pausen bei der "
        "automatischen Erfassung der Zeiten an Ihrem Arbeitsplatz können Lücken entstehen. Hier "
        "können Sie bestimmen, daß die Zeit in der Tätigkeit anhand der Start- und Endzeit "
        "durchgängig ermittelt wird"));
    fraLinkActions->setGeometry(8, 91, 441, 114);
    // The group's members are placed in window coordinates, less the group's own place.
    const QPoint group = fraLinkActions->pos();
    // The group stands at (8, 91), so (17, 111) in the window becomes (9, 20) inside the group.
    chkLinkSimple->setGeometry(QRect(QPoint(17, 111) - group, QSize(19, 33)));
    chkLinkSimple->setToolTip(kLinkHelp);
    chkLinkComplex->setGeometry(QRect(QPoint(17, 143) - group, QSize(19, 59)));
    chkLinkComplex->setToolTip(
        kLinkHelp + QStringLiteral(". In diesem Fall erreichen Sie sogar eine Verknüpfung über "
                                   "den Tageswechsel hinaus, sobald eine Erafssung \"rund um die "
                                   "Uhr\" von Ihnen gewünscht wird"));
    // The texts are labels of their own because a QCheckBox cannot wrap its caption. A click on
    // such a label does not toggle the box beside it.
    lblLinkSimpleTimes = wrappedLabel(
        fraLinkActions,
        QStringLiteral("einfach (Zeiten eines Tages werden verknüpft! Die Endzeit wird in die "
                       "Startzeit der nächsten Tätigkeit gesetzt!)"),
        QRect(QPoint(40, 113) - group, QSize(400, 47)));
    lblLinkSimpleTimes->setToolTip(kLinkHelp + QLatin1Char('.') + kOnce);
    lblLinkComplexTimes = wrappedLabel(
        fraLinkActions,
        QStringLiteral("durchgängig (wie einfach! Zusätzlich wird bei einem Tageswechsel die "
                       "Endzeit der letzten Tätigkeit auf 23:59:59 Uhr und die erste Zeit des "
                       "nächsten Tages auf 00:00:00 Uhr gesetzt!)"),
        QRect(QPoint(40, 151) - group, QSize(400, 67)));
    lblLinkComplexTimes->setToolTip(
        kLinkHelp +
        QStringLiteral(". In diesem Fall erreichen Sie sogar eine Verknüpfung über "
                       "den Tageswechsel hinaus, sobald eine Erfassung \"rund um die "
                       "Uhr\" von Ihnen gewünscht wird.") +
        kOnce);
    lblCheckWithTimes = wrappedLabel(
        this,
        QStringLiteral("Zeiten anhand der Start- und Endzeit für das gesamte Projekt berechnen"),
        QRect(40, 51, 409, 32));
    lblCheckWithTimes->setToolTip(QStringLiteral(
        "Eine Tätigkeit übernimmt die Zeiten aus dem zugrunde liegenden Programmen bzw. "
        "Dokumenten. Diese müssen nicht immer durchgängig sein! Durch evtl. Pausen bei der "
        "Erfassung der Zeiten an Ihrem Arbeitsplatz können Lücken entstehen. Hier können Sie "
        "bestimmen, daß die Zeit in der Tätigkeit anhand der Start- und Endzeit der Tätigkeit "
        "durchgängig ermittelt wird. Dies geschieht für das gesamte Projekt!"));
    // Runs after the last control was made, since it reaches only children that exist by now, at
    // all levels. The field is widened afterwards, as the width a text needs depends on its font.
    for (QWidget* control : findChildren<QWidget*>()) {
        QFont font = control->font();
        font.setPixelSize(12);
        control->setFont(font);
    }
    fw::widenToShow(*txtPrice, mdlMain::LargestAmountText(), Qt::LeftEdge);
    setTabOrder(txtPrice, cmdBreak);
    setTabOrder(cmdBreak, cmdOk);
    setTabOrder(cmdOk, chkWithTimes);
    setTabOrder(chkWithTimes, chkLinkSimple);
    setTabOrder(chkLinkSimple, chkLinkComplex);
    connect(cmdBreak, &QPushButton::clicked, this, &frmCalculateActions::cmdBreak_Action);
    connect(cmdOk, &QPushButton::clicked, this, &frmCalculateActions::cmdOk_Action);
    connect(chkWithTimes, &QCheckBox::toggled, this, &frmCalculateActions::chkWithTimes_Action);
    connect(chkLinkSimple, &QCheckBox::toggled, this, &frmCalculateActions::chkLinkSimple_Action);
    connect(chkLinkComplex, &QCheckBox::toggled, this, &frmCalculateActions::chkLinkComplex_Action);
}

void frmCalculateActions::Event_Open() {
    // Stays visible when the project has no stored rate, because Event_Activate then leaves the
    // field alone.
    txtPrice->setText(QStringLiteral("0,00"));
}

void frmCalculateActions::Event_Activate() {
    const double key = mdlMain::GetProjectKey(mdlMain::sgActiveProject);
    const double rate = mdlMain::LoadOptionDouble(key, QStringLiteral("CalcProjectPrice"));
    // -1 stands for "no rate stored"; the field then keeps its present text. A stored 0 is a real
    // rate and is shown.
    if (rate != -1)
        txtPrice->setText(mdlMain::FormatAmount(rate, QStringLiteral("###,##0.00")));
    // If this ticks the box, its handler clears both link boxes and disables their group. The link
    // options themselves are not loaded, as they are orders for one run and not lasting settings.
    chkWithTimes->setChecked(optionOn(key, QStringLiteral("CalcWithTimes")));
    txtPrice->selectAll();
    txtPrice->setFocus();
}

// Clearing the link boxes calls their handlers in turn, but these return at once for a box that is
// off, so no loop arises. Unticking only enables the group again.
void frmCalculateActions::chkWithTimes_Action() {
    if (chkWithTimes->isChecked()) {
        chkLinkSimple->setChecked(false);
        chkLinkComplex->setChecked(false);
    }
    fraLinkActions->setEnabled(!chkWithTimes->isChecked());
}

// Together with the two other handlers this keeps at most one of the three boxes ticked. The boxes
// are no radio buttons, because all of them may be off, which means a calculation without linking
// and without the time rule.
void frmCalculateActions::chkLinkSimple_Action() {
    if (!chkLinkSimple->isChecked())
        return;
    chkWithTimes->setChecked(false);
    chkLinkComplex->setChecked(false);
}

void frmCalculateActions::chkLinkComplex_Action() {
    if (!chkLinkComplex->isChecked())
        return;
    // A box that is already off sends no toggled signal, so its handler runs only when something
    // really changes.
    chkWithTimes->setChecked(false);
    chkLinkSimple->setChecked(false);
}

void frmCalculateActions::cmdBreak_Action() {
    close();
}

// A rate is a number of 0 or more, within the largest amount; anything else is refused with
// its message and changes nothing.
std::optional<double> frmCalculateActions::acceptedRate() {
    const std::optional<double> rate = mdlMain::ReadTypedAmount(txtPrice->text());
    if (rate && *rate >= 0 && mdlMain::IsWithinLargestAmount(*rate))
        return rate;
    // Picks the message by what failed: a readable number of 0 or more can only have been too
    // large, while -5 or a text that is no number gets the message about a senseless rate.
    message(rate && *rate >= 0
                ? mdlMain::LargestAmountMessage()
                : QStringLiteral("Sie haben keinen sinvollen Stundensatz angegeben"));
    // Selecting the whole text lets the next typed rate replace the refused one.
    txtPrice->setFocus();
    txtPrice->selectAll();
    return std::nullopt;
}

void frmCalculateActions::storeOptions(double projectKey, double rate) {
    // The stored form has no thousands grouping, unlike the pattern used for the field in
    // Event_Activate.
    mdlMain::SaveOption(projectKey, QStringLiteral("CalcProjectPrice"), kNull, kNull,
                        mdlMain::FormatAmount(rate, QStringLiteral("0.00")));
    // With the time rule on, the link options are not written and keep their stored state. That
    // relies on Calculate having switched a used link option off again.
    if (chkWithTimes->isChecked()) {
        mdlMain::SaveOption(projectKey, QStringLiteral("CalcWithTimes"), kNull, flag(true), kNull);
        return;
    }
    mdlMain::SaveOption(projectKey, QStringLiteral("CalcWithTimes"), kNull, flag(false), kNull);
    // Both link options are written, also the one that is off, so no earlier order stays behind
    // next to the new one.
    mdlMain::SaveOption(projectKey, QStringLiteral("LinkedTimesSimple"), kNull,
                        flag(chkLinkSimple->isChecked()), kNull);
    mdlMain::SaveOption(projectKey, QStringLiteral("LinkedTimesComplex"), kNull,
                        flag(chkLinkComplex->isChecked()), kNull);
}

void frmCalculateActions::cmdOk_Action() {
    // The window is not modal: a set may have become active since it opened, and key 0 would
    // be the global options.
    if (!mdlMain::sgActiveProjectSet.isEmpty() || mdlMain::sgActiveProject.isEmpty()) {
        message(QStringLiteral("In einer Projektgruppe ist dies nicht möglich!"));
        return;
    }
    // A refused rate stores nothing and keeps the window open. An accepted one ends in Calculate,
    // which closes the window.
    if (const std::optional<double> rate = acceptedRate()) {
        storeOptions(mdlMain::GetProjectKey(mdlMain::sgActiveProject), *rate);
        Calculate();
    }
    // Runs in both cases. After an accepted rate the window is already closed, but the object
    // lives until Qt's later deletion, and this call uses none of its members.
    MainView::FillLog(true, mdlMain::sgStartDateView, mdlMain::sgStartTimeView,
                      mdlMain::sgEndTimeView);
}

void frmCalculateActions::Calculate() {
    const double key = mdlMain::GetProjectKey(mdlMain::sgActiveProject);
    // Comes before the times are touched, since a step recorded afterwards could no longer lead
    // back to the old values.
    recordCalculationStep(key);
    const QString simple = QStringLiteral("LinkedTimesSimple");
    const QString complex = QStringLiteral("LinkedTimesComplex");
    if (optionOn(key, simple) || optionOn(key, complex)) {
        // Should both options be stored as on, the simple linking wins. With only the simple one
        // on, LinkActionTimes gets true; with only the complex one, false.
        const QString linking = optionOn(key, simple) ? simple : complex;
        mdlMain::LinkActionTimes(linking == simple);
        // Follows the linking, so that the calculation works with the linked times.
        mdlKernelExtensionsDesktop::CalculateActionTimes(true);
        // Ends the one-time order. Otherwise a later run with the time rule, which does not write
        // the link options, would link the times again.
        mdlMain::SaveOption(key, linking, kNull, flag(false), kNull);
    } else {
        mdlKernelExtensionsDesktop::CalculateActionTimes(false);
    }
    // Clears the shared pointer through closeEvent, so nothing after this may expect instance() to
    // return this window.
    close();
}

void frmCalculateActions::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The activation that usually follows showing loads the options once more through changeEvent;
    // loading them twice gives the same fields.
    Event_Activate();
}

void frmCalculateActions::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The event also comes when the window loses activation. Only the gain reloads the options,
    // which may belong to another project by then.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

// A closed window is gone at once for its openers; Qt deletes it later.
void frmCalculateActions::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    current().clear();
}

// Return and Escape act as the default and cancel buttons do in a dialog.
void frmCalculateActions::keyPressEvent(QKeyEvent* event) {
    // Key_Enter is the key on the numeric pad. Using click() sends the keyboard down the same path
    // as the mouse.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        cmdOk->click();
    else if (event->key() == Qt::Key_Escape)
        cmdBreak->click();
    else
        QWidget::keyPressEvent(event);
}
