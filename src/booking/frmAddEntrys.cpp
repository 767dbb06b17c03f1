/*
 * Builds the booking series window and routes its events. The single instance is created on
 * demand; its constructor lays out the controls, connects them and then fills in the starting
 * values. Button clicks arrive through signals, while focus changes and key presses of the range,
 * time and amount fields pass through one event filter that hands them to the handler of the field
 * concerned. Closing the window in whatever way ends in done, which forgets the instance and
 * deletes it later, so that the next request builds a new one.
 */
#include "booking/frmAddEntrys.h"

#include "booking/BookingFields.h"
#include "booking/DayCheckBox.h"
#include "booking/TypeRadioButton.h"
#include "calc/TextCompletion.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_readamount.h"
#include "fw/Clock.h"
#include "fw/FieldFit.h"
#include "fw/KeyCodes.h"
#include "fw/ListBox.h"
#include "fw/UpDownArrows.h"
#include "recording/mdlMain_recording.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The guarded pointer turns null by itself when the window is destroyed, for instance by another
// route than done, so no caller gets a dangling window from it.
QPointer<frmAddEntrys>& current() {
    static QPointer<frmAddEntrys> window;
    return window;
}

constexpr int kWidth = 438;
constexpr int kHeight = 538;
constexpr int kTextLimit = 1969;

// A text area keeps at most `limit` characters: what goes beyond is cut off.
void limitText(QPlainTextEdit& text, int limit) {
    // The text area is also the context of the connection, which therefore ends with it, and the
    // captured reference never outlives its object. Pasting 2000 characters where the limit is
    // 1969 keeps the first 1969.
    QObject::connect(&text, &QPlainTextEdit::textChanged, &text, [&text, limit] {
        const QString all = text.toPlainText();
        if (all.size() <= limit)
            return;
        // Without the blocker, setPlainText would emit textChanged again from within this handler.
        // Handlers connected later still run for the change that led here, and they find the text
        // already cut.
        const QSignalBlocker quiet(text);
        text.setPlainText(all.left(limit));
        // setPlainText puts the cursor at the start; typing has to go on at the end.
        text.moveCursor(QTextCursor::End);
    });
}

// Every control uses the same small plain font.
void useSmallFont(QWidget* control) {
    QFont font = control->font();
    // The size is in pixels like the fixed geometry of the controls, so both keep the same
    // proportion whatever the screen's resolution setting.
    font.setPixelSize(12);
    control->setFont(font);
}

QLabel* label(const QString& text, QWidget* parent, QRect place) {
    auto* control = new QLabel(text, parent);
    control->setGeometry(place);
    return control;
}

// A field whose typing stops at the given length; texts the window writes itself may be longer
// (a duration of 100 hours), so the limit is no maximum length of the field.
QLineEdit* field(QWidget* parent, QRect place, int typingLimit = 0) {
    // The parent owns the field and deletes it, as with the other controls made by these helpers.
    // A typing limit of 0 means none.
    auto* control = new QLineEdit(parent);
    control->setGeometry(place);
    if (typingLimit > 0)
        BookingFields::LimitTyping(*control, typingLimit);
    return control;
}

QPushButton* button(const QString& caption, QWidget* parent, QRect place) {
    auto* control = new QPushButton(caption, parent);
    control->setGeometry(place);
    // Buttons in a dialog are auto-default unless told otherwise: one that has the focus would
    // take the Enter key over from OK, which createButtons makes the default.
    control->setAutoDefault(false);
    return control;
}

QGroupBox* group(const QString& caption, QWidget* parent, QRect place) {
    auto* control = new QGroupBox(caption, parent);
    control->setGeometry(place);
    return control;
}

const QString kWeekdayTip = QStringLiteral(
    "Sobald dieser Tag markiert wird, dann wird zu jeden Wochentag in dem Zeitraum eine Buchung "
    "angelegt");

// The index is the day-of-week number and also the slot of the box in m_days. The place counts
// cells, not pixels; createDaysGroup turns it into a position.
struct Day {
    int index;
    const char* caption;
    QPoint place; // column and row in the weekday group
};

// In the order of the group: Montag over Dienstag, ... , Sonntag alone.
const Day kDays[] = {{2, "Montag", {0, 0}},     {3, "Dienstag", {0, 1}}, {4, "Mittwoch", {1, 0}},
                     {5, "Donnerstag", {1, 1}}, {6, "Freitag", {2, 0}},  {7, "Samstag", {2, 1}},
                     {1, "Sonntag", {3, 0}}};

} // namespace

// Creates the window on the first call and again after the previous one was closed. The reference
// must not be kept beyond closing, because done has the window deleted.
frmAddEntrys& frmAddEntrys::instance() {
    if (!current())
        current() = new frmAddEntrys;
    return *current();
}

// Asks without creating a window, which instance would do.
bool frmAddEntrys::exists() {
    return !current().isNull();
}

frmAddEntrys::frmAddEntrys() {
    // This title holds only until Event_Open, a few lines on, sets the one that names the active
    // project.
    setWindowTitle(QStringLiteral("Buchungen pro Tag im aktuellem Projekt anlegen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);
    // The controls must exist before Event_Open writes the starting values into them.
    createControls();
    Event_Open();
}

DayCheckBox* frmAddEntrys::chkDay(int index) const {
    // value returns null for an index outside the list, and slot 0 holds null as well, so a caller
    // with an unchecked index has to test the result.
    return m_days.value(index);
}

TypeRadioButton* frmAddEntrys::optType(int index) const {
    return m_types.value(index);
}

// The order of the steps matters: the time rows are placed inside the group that
// createProgramGroup makes, and the tab order, tips and connections need every control to exist.
void frmAddEntrys::createControls() {
    createRangeGroup();
    createTypeGroup();
    createProgramGroup();
    createTimeRows();
    createDaysGroup();
    createButtons();
    // findChildren also descends into the groups, so the controls nested there are reached. The
    // font has to be set before the amount field is fitted below, since the width a text needs
    // depends on it.
    for (QWidget* control : findChildren<QWidget*>())
        useSmallFont(control);
    fw::widenToShow(*txtAmount, QLatin1Char('-') + mdlMain::LargestAmountText(), Qt::RightEdge);
    // Has to follow the widening, as it starts from the amount field's final right edge.
    placeOtherDays();
    setTabOrder();
    setHelpTags();
    connectHandlers();
}

void frmAddEntrys::createRangeGroup() {
    fraTime = group(QStringLiteral("1. Zeitraum in dem Buchungen pro Tag eingetragen werden"), this,
                    {10, 6, 418, 54});
    lblFrom = label(QStringLiteral("vom:"), fraTime, {10, 24, 40, 20});
    txtFrom = field(fraTime, {52, 23, 100, 22});
    lblTo = label(QStringLiteral("bis einschließlich:"), fraTime, {168, 24, 112, 20});
    txtTo = field(fraTime, {282, 23, 100, 22});
}

void frmAddEntrys::createTypeGroup() {
    fraType = group(QStringLiteral("2. Buchungstyp der an jedem Tag eingetragen wird"), this,
                    {10, 66, 418, 50});
    const char* captions[] = {"Tätigkeit", "Kosten", "Ertrag"};
    for (int i = 0; i < 3; ++i) {
        // The captions are narrow strings in UTF-8, so the umlaut of "Tätigkeit" needs this
        // conversion.
        auto* type = new TypeRadioButton(i, QString::fromUtf8(captions[i]), fraType);
        type->setGeometry(10 + i * 130, 22, 120, 20);
        // The position in the list must equal the button's index, because optType looks a button
        // up by position while its click handler passes on the index.
        m_types << type;
    }
    m_types[0]->setChecked(true);
}

void frmAddEntrys::createProgramGroup() {
    fraProgram =
        group(QStringLiteral("3. Buchungsbezeichung und Zeiten die pro Tag eingetragen werden"),
              this, {10, 122, 418, 306});
    lblTemplates = label(QStringLiteral("Vorlagen:"), fraProgram, {10, 24, 96, 20});
    lstTemplates = new fw::ListBox(fraProgram);
    lstTemplates->setGeometry(110, 22, 296, 72);
    lblProgram = label(QStringLiteral("Buchung:"), fraProgram, {10, 102, 96, 20});
    txtProgram = new QPlainTextEdit(fraProgram);
    txtProgram->setGeometry(110, 100, 296, 58);
    // Tab moves on to the next control instead of entering a tab character, which would end the
    // keyboard order here.
    txtProgram->setTabChangesFocus(true);
    limitText(*txtProgram, kTextLimit);
    cmdSaveTemplate = button(QStringLiteral("Vorlage speichern"), fraProgram, {110, 164, 142, 22});
    cmdDeleteTemplate = button(QStringLiteral("Vorlage löschen"), fraProgram, {264, 164, 142, 22});
    // Comes last because it is handed the text area, the list and the delete button, which must
    // exist by then.
    completion = new TextCompletion(*txtProgram, *lstTemplates, *cmdDeleteTemplate);
}

void frmAddEntrys::createTimeRows() {
    lblStartTime = label(QStringLiteral("Start pro Tag:"), fraProgram, {10, 198, 96, 20});
    // Twelve characters hold a complete time such as "08:00:00 Uhr"; the duration below has no
    // suffix and gets by with eight, as in "01:30:00".
    txtStartTime = field(fraProgram, {110, 197, 100, 22}, 12);
    ltlStartTime = new fw::UpDownArrows(fraProgram);
    ltlStartTime->setGeometry(213, 195, 14, 26);
    cmdStartTimeNow = button(QStringLiteral("Jetzt"), fraProgram, {232, 197, 60, 22});
    lblEndTime = label(QStringLiteral("Ende pro Tag:"), fraProgram, {10, 228, 96, 20});
    txtEndTime = field(fraProgram, {110, 227, 100, 22}, 12);
    ltlEndTime = new fw::UpDownArrows(fraProgram);
    ltlEndTime->setGeometry(213, 225, 14, 26);
    cmdEndTimeNow = button(QStringLiteral("Jetzt"), fraProgram, {232, 227, 60, 22});
    lblTime = label(QStringLiteral("Zeit pro Tag:"), fraProgram, {10, 258, 96, 20});
    txtTime = field(fraProgram, {110, 257, 100, 22}, 8);
    lblAmount = label(QStringLiteral("Betrag pro Tag:"), fraProgram, {10, 276 + 6, 96, 20});
    txtAmount = field(fraProgram, {110, 281, 100, 22});
    lblOtherDaysTime = label(QString(), fraProgram, {216, 258, 190, 20});
    lblOtherDaysAmount = label(QString(), fraProgram, {216, 282, 190, 20});
}

// Beside the duration and the amount as wide as it shows the largest amount.
void frmAddEntrys::placeOtherDays() {
    // right() is the last pixel inside the field: at x 110 and 100 wide it is 209, so the labels
    // start at 216. A field widened to 120 moves them to 236. Their width then shrinks so that
    // they still end 6 pixels before the group's edge.
    const int left = txtAmount->geometry().right() + 7;
    for (QLabel* other : {lblOtherDaysTime, lblOtherDaysAmount})
        other->setGeometry(left, other->y(), fraProgram->width() - 6 - left, other->height());
}

void frmAddEntrys::createDaysGroup() {
    fraDays = group(QStringLiteral("4. Wochentage an denen eine Buchung eingetragen wird"), this,
                    {10, 434, 418, 68});
    // The new slots are filled with null. The loop sets 1 to 7 and leaves slot 0 null, so whoever
    // walks the whole list must skip it.
    m_days.resize(8);
    for (const Day& day : kDays) {
        auto* box = new DayCheckBox(day.index, QString::fromUtf8(day.caption), fraDays);
        // Columns are 102 pixels apart and rows 22: Donnerstag at column 1, row 1 lands at x 112,
        // y 44.
        box->setGeometry(10 + day.place.x() * 102, 22 + day.place.y() * 22, 100, 20);
        m_days[day.index] = box;
    }
}

void frmAddEntrys::createButtons() {
    cmdBreak = button(QStringLiteral("Abbrechen"), this, {246, 508, 88, 24});
    cmdAdd = button(QStringLiteral("OK"), this, {340, 508, 88, 24});
    // Enter now presses OK, although the helper has just taken auto-default from this button too.
    cmdAdd->setDefault(true);
}

// The window's keyboard order: the weekdays, the range, OK, "Abbrechen", the booking group and
// last the type buttons. The step arrows take no focus.
void frmAddEntrys::setTabOrder() {
    QList<QWidget*> order;
    for (const Day& day : kDays)
        order << m_days[day.index];
    order << txtFrom << txtTo << cmdAdd << cmdBreak << lstTemplates << txtProgram << txtStartTime
          << cmdStartTimeNow << txtEndTime << cmdEndTimeNow << txtTime << txtAmount
          << cmdSaveTemplate << cmdDeleteTemplate;
    for (TypeRadioButton* type : m_types)
        order << type;
    // Each call links just two neighbours, so the chain is built from front to back: 24 controls
    // take 23 calls. The class name is needed because the member function of the same name hides
    // Qt's static one.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void frmAddEntrys::setHelpTags() {
    fraTime->setToolTip(QStringLiteral(
        "Hier hinterlegen Sie den Zeitraum in dem Buchungen pro Tag angelegt werden"));
    txtFrom->setToolTip(QStringLiteral("Ab welchem Datum sollen Buchungen angelegt werden?"));
    txtTo->setToolTip(QStringLiteral("Bis welchem Datum sollen Buchungen angelegt werden?"));
    fraType->setToolTip(QStringLiteral("Welcher Buchungstyp soll pro Tag eingetragen werden?"));
    m_types[0]->setToolTip(
        QStringLiteral("Sobald dieser Typ markiert wird, dann wird zu jeden Wochentag in dem "
                       "Zeitraum diese Buchungsart angelegt"));
    const QString moneyTip =
        QStringLiteral("Wenn Sie diesen Buchungstyp wählen, dann wird zu jeden gwünschten Tag in "
                       "diesem Zeitraum dieser Buchungstyp angelegt");
    m_types[1]->setToolTip(moneyTip);
    m_types[2]->setToolTip(moneyTip);
    fraProgram->setToolTip(QStringLiteral(
        "Die Buchung benötigt an jeden Tag eine Bezeichnung. Wählen Sie hier z. B. Projekttag. Je "
        "nach Buchungstyp müssen Zeit- oder Betragsangaben gemacht werden"));
    lstTemplates->setToolTip(QStringLiteral(
        "Hier sind Ihre Textvorlagen hinterlegt. Sobald Sie eine anwählen, wird diese in Buchung "
        "übernommen. Eine Textvorlage kann z. B. eine sich wiederholende Tätigkeit sein. "
        "Weiterhin finden Sie passende Eintragungen des Wörterbuch während Sie eine Buchung "
        "pflegen!"));
    txtProgram->setToolTip(QStringLiteral(
        "Hier können Sie eine Buchung bearbeiten bzw. neu erfassen. Ein Buchung kann eine "
        "Tätigkeit, Kosten, Ertrag, ein Programm bzw. Dokument sein. Weiterhin können Sie mit "
        "\"Seite hoch/runter\" die Buchung im Aktionslog wechseln. Mit den Tasten \"hoch/runter\" "
        "blättern Sie durch die Vorlagen bzw. Eintragungen im Wörterbuch und mit \"Einfügen\", "
        "\"Hilfe\" oder \"F13\" auf einem Alu-Keyboard können Sie einen Eintrag übernehmen. "
        "Vorlagen werden immer vor Wörterbucheintragungen angezeigt. Wenn ein Wort besonders "
        "wichtig ist, speichern Sie es einfach als Vorlage! Über <br> können Sie einen "
        "Zeilenumbruch erzeugen"));
    cmdSaveTemplate->setToolTip(QStringLiteral(
        "Hier können Sie Ihre Buchung in die Vorlagen übernehmen, um diese später abzurufen"));
    cmdDeleteTemplate->setToolTip(QStringLiteral(
        "Entfernen Sie eine markierte Vorlage aus der Liste! Daten aus dem Wörterbuch können nicht "
        "enfernt werden. Diese werden über die Inhalte Ihrer Datenbank gepflegt!"));
    txtStartTime->setToolTip(QStringLiteral(
        "Erfassen Sie hier die Startzeit Ihres Buchung bzw. Tätigkeit im Aktionslog"));
    // One text serves both pairs of arrows; %1 is replaced by "Startzeit" or "Endzeit".
    const QString arrowsTip = QStringLiteral(
        "Verändern Sie hier die %1! Markieren Sie Stunden, Minuten oder Sekunden und benutzen Sie "
        "die Pfeile! Per Doppelclick auf Stunden, Minuten oder Sekunden können Sie bequem das "
        "entsprechende markieren");
    ltlStartTime->setToolTip(arrowsTip.arg(QStringLiteral("Startzeit")));
    txtEndTime->setToolTip(
        QStringLiteral("Erfassen Sie hier die Endzeit Ihres Buchung bzw. Tätigkeit im Aktionslog"));
    ltlEndTime->setToolTip(arrowsTip.arg(QStringLiteral("Endzeit")));
    const QString nowTip = QStringLiteral("Hier wird die aktuelle Uhrzeit übernommen");
    cmdStartTimeNow->setToolTip(nowTip);
    cmdEndTimeNow->setToolTip(nowTip);
    txtTime->setToolTip(QStringLiteral(
        "Hier sehen Sie die ermittelte Zeit Ihrer Buchung bzw. Tätigkeit. Diese ist \"00:00:00\" "
        "sobald von Ihnen Kosten oder Erträge erfasst wurden. Sie können ebenfalls direkt "
        "Industriestunden im Format 1,5 oder eine Zeit erfassen. Diese Angabe wird anschließend "
        "auf die Startzeit addiert"));
    txtAmount->setToolTip(QStringLiteral(
        "Hier können Sie einen Betrag erfassen! Kosten werden positiv erfasst, da diese dem Kunden "
        "in Rechnung gestellt werden. Erträge werden negativ erfasst, da dies die Gegenbuchung (z. "
        "B. eine Eingangsrechnung) darstellt. Sobald Sie eine gültige Start- und Endzeit erfasst "
        "haben können Sie in diesem Feld nichts erfassen. Der Betrag wird hier aus der Start- und "
        "Endzeit sowie dem Stundensatz berechnet. Der Stundensatz wird als erstes aus Ihren "
        "hinterlegen Programmen bzw. Dokumenten im Projekt ermittelt. Ist hier kein passender "
        "Stundensatz zu finden, dann wird der allgemein gültige des Projektes gewählt!"));
    fraDays->setToolTip(QStringLiteral("An welchen Wochentagen soll eine Buchung statt finden?"));
    // Index 1 is Sunday and 2 is Monday, which has a wording of its own; Tuesday to Saturday get
    // the shared tip with an exclamation mark added.
    m_days[1]->setToolTip(kWeekdayTip);
    m_days[2]->setToolTip(QStringLiteral(
        "Sobald dieser Tag gewählt wird, dann wird zu jeden Tag in dem Zeitraum eine Buchung "
        "angelegt"));
    for (int i = 3; i <= 7; ++i)
        m_days[i]->setToolTip(kWeekdayTip + QLatin1Char('!'));
    cmdBreak->setToolTip(QStringLiteral("Verlassen Sie die Erfassungshilfe"));
    cmdAdd->setToolTip(QStringLiteral("Die Buchungen werden in dem gewünschten Zeitraum angelegt"));
}

// Runs as the last step of createControls, so ticking the first type button while building reaches
// no handler.
void frmAddEntrys::connectHandlers() {
    connect(cmdAdd, &QPushButton::clicked, this, &frmAddEntrys::cmdAdd_Action);
    connect(cmdBreak, &QPushButton::clicked, this, &frmAddEntrys::cmdBreak_Action);
    connect(cmdSaveTemplate, &QPushButton::clicked, completion, &TextCompletion::SaveTemplate);
    connect(cmdDeleteTemplate, &QPushButton::clicked, completion, &TextCompletion::DeleteTemplate);
    connect(cmdStartTimeNow, &QPushButton::clicked, this, &frmAddEntrys::cmdStartTimeNow_Action);
    connect(cmdEndTimeNow, &QPushButton::clicked, this, &frmAddEntrys::cmdEndTimeNow_Action);
    connect(ltlStartTime, &fw::UpDownArrows::Up, this, &frmAddEntrys::ltlStartTime_Up);
    connect(ltlStartTime, &fw::UpDownArrows::Down, this, &frmAddEntrys::ltlStartTime_Down);
    connect(ltlEndTime, &fw::UpDownArrows::Up, this, &frmAddEntrys::ltlEndTime_Up);
    connect(ltlEndTime, &fw::UpDownArrows::Down, this, &frmAddEntrys::ltlEndTime_Down);
    // clicked reports the user's choice but not a setChecked from code, so code that selects a
    // type must call optType_Action itself if it wants its effects. The weekday boxes below use
    // toggled, which reports both.
    for (TypeRadioButton* type : m_types)
        connect(type, &QRadioButton::clicked, this,
                [this, type] { optType_Action(type->index()); });
    // Slot 0 of the list is null and has to be skipped.
    for (DayCheckBox* day : m_days)
        if (day)
            connect(day, &QCheckBox::toggled, this, &frmAddEntrys::reckonDays);
    // The text matters to the reckoning because the hourly rate may be the price of a program
    // named like it.
    connect(txtProgram, &QPlainTextEdit::textChanged, this, &frmAddEntrys::reckonDays);
    // textEdited is emitted for the user's input only. A duration that the window itself writes
    // with setText leaves the flag as it is, so the flag tells a typed length from a reckoned one.
    connect(txtTime, &QLineEdit::textEdited, this, [this] { m_lengthTyped = true; });
    // The booking text is not among the watched fields, since its completion handles the keys
    // there.
    for (QWidget* watched : {txtFrom, txtTo, txtStartTime, txtEndTime, txtTime, txtAmount})
        watch(watched);
}

void frmAddEntrys::watch(QWidget* field) {
    field->installEventFilter(this);
}

// Focus changes that come from the window losing or regaining the front are no entering or
// leaving of a field: a message shown over the window must not normalise it.
bool frmAddEntrys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
            focusIn(watched);
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup, such as the field's own context menu, takes the focus only for a while, so
        // opening it does not count as leaving the field either.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            focusOut(watched);
        break;
    }
    case QEvent::KeyPress:
        // A true result swallows the key: the field never sees it. With false the field handles
        // the key as usual.
        return keyDown(watched, fw::KeyCodes::code(*static_cast<QKeyEvent*>(event)));
    default:
        break;
    }
    // Focus events get here even after a handler ran, so that the field itself still receives them
    // and can show or hide its cursor.
    return QDialog::eventFilter(watched, event);
}

// The two date fields have nothing to do on entry and fall through. The result is false
// throughout, and the event filter does not use it.
bool frmAddEntrys::focusIn(QObject* field) {
    if (field == txtStartTime)
        txtStartTime_GotFocus();
    else if (field == txtEndTime)
        txtEndTime_GotFocus();
    else if (field == txtTime)
        txtTime_GotFocus();
    else if (field == txtAmount)
        txtAmount_GotFocus();
    return false;
}

// The amount field is missing here on purpose of the routing: it has handlers for entry and keys,
// but none for leaving.
bool frmAddEntrys::focusOut(QObject* field) {
    if (field == txtFrom)
        txtFrom_LostFocus();
    else if (field == txtTo)
        txtTo_LostFocus();
    else if (field == txtStartTime)
        txtStartTime_LostFocus();
    else if (field == txtEndTime)
        txtEndTime_LostFocus();
    else if (field == txtTime)
        txtTime_LostFocus();
    return false;
}

// Keys in the date fields and the duration get false and so keep their normal effect.
bool frmAddEntrys::keyDown(QObject* field, int key) {
    if (field == txtStartTime)
        return txtStartTime_KeyDown(key);
    if (field == txtEndTime)
        return txtEndTime_KeyDown(key);
    if (field == txtAmount)
        return txtAmount_KeyDown(key);
    return false;
}

void frmAddEntrys::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event comes both when the window gains the front and when it loses it; only the gain
    // counts. The template list is therefore refilled each time the window returns to the front,
    // for example after a message over it was closed.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

// OK, "Abbrechen", Escape and the close box share this end whenever they close the dialog through
// accept or reject, as both call done.
void frmAddEntrys::done(int result) {
    // The base class hides the window and emits its closing signals first. Until it returns,
    // instance still yields this window, so a slot that asks for it then does not create a second
    // one.
    QDialog::done(result);
    if (current() == this)
        current() = nullptr;
    // Deleting at once would destroy the button whose click may still be being handled further up
    // the call stack; the deletion waits for the event loop.
    deleteLater();
}

void frmAddEntrys::Event_Open() {
    setWindowTitle(QStringLiteral("Buchungen pro Tag im Projekt ") + mdlMain::sgActiveProject +
                   QStringLiteral(" anlegen"));
    // The clock is read once, so the start and the end are the same time and agree with the
    // duration of zero set below.
    const QString now = mdlMain::FormatTimeToGerman(fw::Clock::now().time());
    txtStartTime->setText(now);
    txtEndTime->setText(now);
    // Writing the fields with setText does not count as typing, so m_lengthTyped stays false.
    txtTime->setText(QStringLiteral("00:00:00"));
    txtAmount->setText(QStringLiteral("0,00"));
}

void frmAddEntrys::Event_Activate() {
    // An empty prefix lists all templates and adds no dictionary words.
    FillTemplates(QString());
}

void frmAddEntrys::FillTemplates(const QString& prefix) {
    completion->FillTemplates(prefix);
}

// Escape and the close box reject the window too: both mean "Abbrechen", never OK.
void frmAddEntrys::cmdBreak_Action() {
    reject();
}
