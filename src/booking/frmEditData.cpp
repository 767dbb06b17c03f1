/*
 * Builds the booking editor's window, keeps track of the one live instance and routes user input
 * to the handler methods. The constructor creates the widgets first and wires them afterwards,
 * since the wiring dereferences them. Buttons and arrows reach their handlers through signals, the
 * date, time and amount fields through an event filter for focus and keys, and the booking text
 * through its completion object. Handlers share the flags bTextChanged and m_lengthTyped, which
 * tell user edits from values written by code. Closing in whatever way ends in done(), which
 * forgets the instance, so that the next instance() call builds a fresh window.
 */
#include "booking/frmEditData.h"

#include "booking/BookingFields.h"
#include "calc/TextCompletion.h"
#include "common/mdlMain_readamount.h"
#include "fw/FieldFit.h"
#include "fw/KeyCodes.h"
#include "fw/ListBox.h"
#include "fw/UpDownArrows.h"
#include "recording/mdlMain_recording.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

const QString frmEditData::kTitleEdit = QStringLiteral("Buchung ändern");
const QString frmEditData::kTitleAdd = QStringLiteral("Buchung hinzufügen");
const QString frmEditData::kCalculatedNotice = QStringLiteral(
    "Die Zeiten und Beträge ermitteln sich aus den hinterlegten Programmen bzw. Dokumenten!");

namespace {

// The QPointer turns null by itself when the window is destroyed, so a stale address cannot remain
// here. Being a local static, it is set up on first use and does not depend on the order in which
// other globals are initialised.
QPointer<frmEditData>& current() {
    static QPointer<frmEditData> window;
    return window;
}

// The font comes in by value, so the caller's stays as it was. The size is in pixels, like the
// coordinates of the controls, so that text and layout keep their proportion. Bold is switched off
// unless asked for.
QFont sized(QFont font, bool bold = false) {
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

// Returns the pointer with its own type, so that a control can be created, placed and assigned to
// its member in one expression.
template <typename Control> Control* placed(Control* control, QRect place, const QString& tag) {
    control->setGeometry(place);
    control->setFont(sized(control->font()));
    control->setToolTip(tag);
    return control;
}

// A limit of 0 or less leaves the length of the input open, as the amount field does.
QLineEdit* field(QWidget* window, QRect place, int limit, const QString& tag) {
    auto* edit = placed(new QLineEdit(window), place, tag);
    if (limit > 0)
        BookingFields::LimitTyping(*edit, limit);
    return edit;
}

QPushButton* button(QWidget* window, QRect place, const QString& caption, const QString& tag) {
    auto* push = placed(new QPushButton(caption, window), place, tag);
    // Push buttons in a dialog are auto-default unless told otherwise: one holding the focus would
    // take Return for itself. With this off, Return stays with the default button, cmdAdd.
    push->setAutoDefault(false);
    return push;
}

QLabel* label(QWidget* window, QRect place, const QString& text) {
    return placed(new QLabel(text, window), place, QString());
}

fw::UpDownArrows* arrows(QWidget* window, QRect place, const QString& tag) {
    auto* pair = new fw::UpDownArrows(window);
    pair->setGeometry(place);
    pair->setToolTip(tag);
    return pair;
}

// The %1 is filled per use with "Startzeit" or "Endzeit", so both pairs of arrows share one text.
const QString kTimeArrowsTag = QStringLiteral(
    "Verändern Sie hier die %1! Markieren Sie Stunden, Minuten oder Sekunden und benutzen Sie die "
    "Pfeile! Per Doppelclick auf Stunden, Minuten oder Sekunden können Sie bequem das "
    "entsprechende markieren");
const QString kNowTag = QStringLiteral("Hier wird die aktuelle Uhrzeit übernommen");

} // namespace

// The pointer is stored only after the constructor has finished. Code run by the constructor must
// therefore not call instance(): it would find null and build another window. Use exists() to ask
// for an open editor without creating one.
frmEditData& frmEditData::instance() {
    if (!current())
        current() = new frmEditData;
    return *current();
}

bool frmEditData::exists() {
    return !current().isNull();
}

// The project is copied here, so switching the active project while the window is open does not
// redirect a new booking.
frmEditData::frmEditData() : m_project(mdlMain::sgActiveProject) {
    setWindowTitle(QStringLiteral("Edit"));
    // This replaces the whole set of flags: an independent window with title, close and minimise
    // buttons but no maximise button, in keeping with the fixed size below.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(416, 494);
    _CreateControls0();
    connectHandlers();
    Event_Open();
}

// Places the controls at absolute pixel positions that fit the fixed 416 x 494 window; a change of
// size means moving them by hand. Each control gets the window as parent and is deleted along with
// it.
void frmEditData::_CreateControls0() {
    txtProgram = placed(
        new QPlainTextEdit(this), QRect(135, 123, 267, 117),
        QStringLiteral(
            "Hier können Sie eine Buchung bearbeiten bzw. neu erfassen. Ein Buchung kann eine "
            "Tätigkeit, Kosten, Ertrag, ein Programm bzw. Dokument sein. Weiterhin können Sie mit "
            "\"Seite hoch/runter\" die Buchung im Aktionslog wechseln. Mit den Tasten "
            "\"hoch/runter\" blättern Sie durch die Vorlagen bzw. Eintragungen im Wörterbuch und "
            "mit \"Einfügen\", \"Hilfe\" oder \"F13\" auf einen Alu-Keyboard können Sie einen "
            "Eintrag übernehmen. Vorlagen werden immer vor Wörterbucheintragungen angezeigt. Wenn "
            "ein Wort besonders wichtig ist, speichern Sie es einfach als Vorlage! Über <br> "
            "können Sie einen Zeilenumbruch erzeugen"));
    // Tab has to leave the text instead of inserting a tab character, or the keyboard would be
    // stuck at the first stop of the tab order.
    txtProgram->setTabChangesFocus(true);
    txtProgram->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtProgram->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Ten characters are exactly a date as dd.MM.yyyy, the form the date is parsed in.
    txtStartDate = field(this, QRect(136, 313, 93, 22), 10,
                         QStringLiteral("Erfassen Sie hier das Startdatum zu Ihrer Buchung bzw. "
                                        "Tätigkeit in das Aktionslog"));
    // Twelve characters hold a time with its suffix: "00:00:01 Uhr" is 8 + 1 + 3.
    txtStartTime = field(this, QRect(136, 342, 93, 22), 12,
                         QStringLiteral("Erfassen Sie hier die Startzeit Ihres Buchung bzw. "
                                        "Tätigkeit im Aktionslog"));
    txtEndTime = field(this, QRect(136, 371, 93, 22), 12,
                       QStringLiteral("Erfassen Sie hier die Endzeit Ihres Buchung bzw. Tätigkeit "
                                      "im Aktionslog"));
    // Eight characters hold "00:00:00". A length typed here moves the end time once the field is
    // left.
    txtTime = field(
        this, QRect(136, 399, 93, 22), 8,
        QStringLiteral("Hier sehen Sie die ermittelte Zeit Ihrer Buchung bzw. Tätigkeit. Diese ist "
                       "\"00:00:00\" sobald von Ihnen Kosten oder Erträge erfasst wurden. Sie "
                       "können ebenfalls direkt Industriestunden im Format 1,5 oder eine Zeit "
                       "erfassen. Diese Angabe wird anschließend auf die Startzeit addiert"));
    txtAmount = field(
        this, QRect(136, 428, 93, 22), 0,
        QStringLiteral(
            "Hier können Sie einen Betrag erfassen! Kosten werden positiv erfasst, da diese dem "
            "Kunden in Rechnung gestellt werden. Erträge werden negativ erfasst, da dies die "
            "Gegenbuchung (z. B. eine Eingangsrechnung) darstellt. Sobald Sie eine gültige Start- "
            "und Endzeit erfasst haben können Sie in diesem Feld nichts erfassen. Der Betrag wird "
            "hier aus der Start- und Endzeit sowie dem Stundensatz berechnet. Der Stundensatz "
            "wird als erstes aus Ihren hinterlegen Programmen bzw. Dokumenten im Projekt "
            "ermittelt. Ist hier kein passender Stundensatz zu finden, dann wird der allgemein "
            "gültige des Projektes gewählt!"));
    cmdAdd = button(this, QRect(313, 461, 89, 20), QStringLiteral("Übernehmen"),
                    QStringLiteral("Hier können Sie Ihre Eintellungen zu der Buchung übernehmen"));
    // Must follow the creation of the button, because placed() has just set the plain font.
    cmdAdd->setFont(sized(cmdAdd->font(), true));
    // Return reaches this button from any control that does not consume the key itself.
    cmdAdd->setDefault(true);
    cmdBreak = button(this, QRect(12, 461, 89, 20), QStringLiteral("Abbrechen"),
                      QStringLiteral("Hier können Sie den Vorgang abbrechen"));
    cmdSaveTemplate =
        button(this, QRect(135, 249, 125, 20), QStringLiteral("Vorlage speichern"),
               QStringLiteral("Hier können Sie Ihre Buchung in die Vorlagen übernehmen, um diese "
                              "später abzurufen"));
    cmdDeleteTemplate = button(
        this, QRect(270, 249, 125, 20), QStringLiteral("Vorlage löschen"),
        QStringLiteral("Entfernen Sie eine markierte Vorlage aus der Liste! Daten aus dem "
                       "Wörterbuch können nicht enfernt werden. Diese werden über die Inhalte "
                       "Ihrer Datenbank gepflegt!"));
    cmdChange = button(this, QRect(236, 314, 80, 20), QStringLiteral("Ändern"),
                       QStringLiteral("Hier können Sie für die Erfassung des Datums einen kleinen "
                                      "Kalender zur Hilfe nehmen"));
    cmdDateNow = button(this, QRect(323, 314, 80, 20), QStringLiteral("Jetzt"),
                        QStringLiteral("Hier wird das heutige Datum übernommen"));
    ltlStartTime =
        arrows(this, QRect(236, 342, 14, 23), kTimeArrowsTag.arg(QStringLiteral("Startzeit")));
    cmdStartTimeNow = button(this, QRect(323, 343, 80, 20), QStringLiteral("Jetzt"), kNowTag);
    ltlEndTime =
        arrows(this, QRect(236, 371, 14, 23), kTimeArrowsTag.arg(QStringLiteral("Endzeit")));
    cmdEndTimeNow = button(this, QRect(323, 372, 80, 20), QStringLiteral("Jetzt"), kNowTag);
    cmdExchange = button(
        this, QRect(236, 429, 80, 20), QStringLiteral("Ertrag"),
        QStringLiteral("Hier können Sie bestimmen das der hinterlegte Betrag ein Ertrag ist! "
                       "Dieser ist negativ, da ein Ertrag eine Gegenbuchung zu Kosten darstellt, "
                       "die dem Kunden in Rechnung gestellt werden!"));
    lblProgram = label(this, QRect(9, 124, 90, 23), QStringLiteral("Buchung:"));
    cmdCosts = button(this, QRect(324, 429, 80, 20), QStringLiteral("Kosten"),
                      QStringLiteral("Hier können Sie bestimmen das der hinterlegte Betrag eine "
                                     "Kostenbuchung ist! Dieser wird dem Kunden in Rechnung "
                                     "gestellt!"));
    lstTemplates = placed(
        new fw::ListBox(this), QRect(135, 9, 267, 109),
        QStringLiteral("Hier sind Ihre Textvorlagen hinterlegt. Sobald Sie eine anwählen, wird "
                       "diese in Buchung übernommen. Eine Textvorlage kann z. B. eine sich "
                       "wiederholende Tätigkeit sein. Weiterhin finden Sie passende Eintragungen "
                       "des Wörterbuch während Sie eine Buchung pflegen!"));
    // From here on the box is set up as a flat list: one column without heading or tree
    // decoration, one selectable entry, and a column of 260 pixels inside the 267 of the box
    // instead of a horizontal scroll bar.
    lstTemplates->setColumns(1, 1);
    lstTemplates->setHasHeading(false);
    lstTemplates->setSelectionMode(QAbstractItemView::SingleSelection);
    lstTemplates->setRootIsDecorated(false);
    lstTemplates->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstTemplates->setColumnWidth(0, 260);
    lblStartDate = label(this, QRect(11, 312, 113, 25), QStringLiteral("Datum:"));
    lblStartTime = label(this, QRect(11, 341, 112, 25), QStringLiteral("Start:"));
    lblEndTime = label(this, QRect(11, 370, 112, 25), QStringLiteral("Ende:"));
    lblTime = label(this, QRect(11, 398, 98, 25), QStringLiteral("Zeit:"));
    lblAmount = label(this, QRect(11, 427, 112, 25), QStringLiteral("Betrag:"));
    lblTemplates = label(this, QRect(9, 9, 100, 20), QStringLiteral("Vorlagen:"));
    lblCalculated = label(this, QRect(11, 275, 391, 38), QStringLiteral("Kalkuliert"));
    lblCalculated->setWordWrap(true);
    lblCalculated->setStyleSheet(QStringLiteral("color: #FF0000"));
    lblCalculated->setToolTip(
        QStringLiteral("Diese Tätigkeit wurde aus den hintelegenten Programmen bzw. Dokumenten "
                       "berechnet. Ein bearbeiten des Eintrages ist deshalb nicht sinnvoll"));
    ltlSwitchEntry = arrows(
        this, QRect(111, 123, 12, 23),
        QStringLiteral("Wechseln Sie hier auf die nächste oder vorherige Buchung im Aktionslog!"));

    // Needs the amount field and both buttons beside it in their initial places, as it calculates
    // from their geometry.
    placeAmountRow();
    // The tab order is set explicitly because the controls are not created in this sequence.
    // Typing fields come first, then the buttons, and the template list last; the arrow pairs are
    // left out. A new input control has to be added here to get a defined place.
    QWidget* order[] = {
        txtProgram,      txtStartDate,  txtStartTime,    txtEndTime,        txtTime,     txtAmount,
        cmdAdd,          cmdBreak,      cmdSaveTemplate, cmdDeleteTemplate, cmdChange,   cmdDateNow,
        cmdStartTimeNow, cmdEndTimeNow, cmdExchange,     cmdCosts,          lstTemplates};
    // Links neighbours, so the 17 entries need 16 calls and the loop starts at 1.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The amount field shows the largest amount whole, either sign; "Ertrag" and "Kosten" share what
// is left of its row.
void frmEditData::placeAmountRow() {
    // The text is measured with the minus sign, as revenues are negative and need that extra
    // width.
    const int grow =
        fw::widenToShow(*txtAmount, QLatin1Char('-') + mdlMain::LargestAmountText(), Qt::RightEdge);
    if (grow == 0)
        return;
    const QRect exchange = cmdExchange->geometry();
    const QRect costs = cmdCosts->geometry();
    // QRect::right() is left + width - 1, hence the -1 here and the +1 below. With the initial
    // places: 324 - 315 - 1 = 8 pixels.
    const int gap = costs.left() - exchange.right() - 1;
    const int left = exchange.left() + grow;
    // The right edge of the row stays put and both buttons shrink. If the field grows by 20, left
    // is 256 and each button gets (404 - 256 - 8) / 2 = 70 pixels.
    const int width = (costs.right() + 1 - left - gap) / 2;
    cmdExchange->setGeometry(left, exchange.y(), width, exchange.height());
    // The second button takes all that remains, including the odd pixel the division drops: with a
    // growth of 21 the widths are 69 and 70, and the row still ends at 404.
    cmdCosts->setGeometry(left + width + gap, costs.y(), costs.right() + 1 - (left + width + gap),
                          costs.height());
}

void frmEditData::connectHandlers() {
    // The booking text is not in this list; its keys arrive through the completion's callback
    // below.
    for (QLineEdit* edit : {txtStartDate, txtStartTime, txtEndTime, txtTime, txtAmount})
        edit->installEventFilter(this);
    // Takes references to the three controls, so they have to exist by now.
    m_completion = new TextCompletion(*txtProgram, *lstTemplates, *cmdDeleteTemplate);
    // The returned bool tells the completion whether the window consumed the key.
    m_completion->otherKeyDown = [this](int code) { return txtProgram_KeyDown(code); };
    // A change counts when the user edits a value, not when a field is merely entered.
    for (QLineEdit* edit : {txtStartDate, txtStartTime, txtEndTime, txtTime, txtAmount})
        connect(edit, &QLineEdit::textEdited, this, [this] { bTextChanged = true; });
    // textEdited fires for typing but not for setText(). That matters here: lengths the program
    // writes into the field must not set this flag, or leaving the field would recalculate the end
    // from them.
    connect(txtTime, &QLineEdit::textEdited, this, [this] { m_lengthTyped = true; });
    // Typing, a take and a click on an entry all change the booking.
    connect(txtProgram, &QPlainTextEdit::textChanged, this, [this] {
        // Unlike textEdited above, textChanged also fires when code fills the text, so loading a
        // booking sets this flag as well.
        bTextChanged = true;
        // Has no effect until bOpen is set, so filling the text before then does not recalculate
        // the stored length and amount.
        txtProgram_TextChanged();
    });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Action(); });
    connect(cmdBreak, &QPushButton::clicked, this, [this] { cmdBreak_Action(); });
    connect(cmdSaveTemplate, &QPushButton::clicked, this, [this] { cmdSaveTemplate_Action(); });
    connect(cmdDeleteTemplate, &QPushButton::clicked, this, [this] { cmdDeleteTemplate_Action(); });
    connect(cmdChange, &QPushButton::clicked, this, [this] { cmdChange_Action(); });
    connect(cmdDateNow, &QPushButton::clicked, this, [this] { cmdDateNow_Action(); });
    // The handlers of the arrows and of the date and time buttons set bTextChanged themselves,
    // because they write with setText(), which emits no textEdited.
    connect(ltlStartTime, &fw::UpDownArrows::Up, this, [this] { ltlStartTime_Up(); });
    connect(ltlStartTime, &fw::UpDownArrows::Down, this, [this] { ltlStartTime_Down(); });
    connect(cmdStartTimeNow, &QPushButton::clicked, this, [this] { cmdStartTimeNow_Action(); });
    connect(ltlEndTime, &fw::UpDownArrows::Up, this, [this] { ltlEndTime_Up(); });
    connect(ltlEndTime, &fw::UpDownArrows::Down, this, [this] { ltlEndTime_Down(); });
    connect(cmdEndTimeNow, &QPushButton::clicked, this, [this] { cmdEndTimeNow_Action(); });
    connect(cmdExchange, &QPushButton::clicked, this, [this] { cmdExchange_Action(); });
    connect(cmdCosts, &QPushButton::clicked, this, [this] { cmdCosts_Action(); });
    connect(ltlSwitchEntry, &fw::UpDownArrows::Up, this, [this] { ltlSwitchEntry_Up(); });
    connect(ltlSwitchEntry, &fw::UpDownArrows::Down, this, [this] { ltlSwitchEntry_Down(); });
}

// The booking text takes any length once the window is open.
void frmEditData::Event_Open() {}

// Sees the events before the field does. Returning true withholds the event from the field, so
// this happens only for keys a handler has consumed.
bool frmEditData::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        return fieldFocusIn(watched);
    case QEvent::FocusOut: {
        // Only a move inside the window leaves a field; a message or another window does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Without this, switching to another program or opening the field's context menu in the
        // middle of typing would complete the field, and a half-typed date could raise the message
        // about an invalid date and disable cmdAdd.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        return fieldFocusOut(watched);
    }
    case QEvent::KeyPress:
        return fieldKeyPress(watched, fw::KeyCodes::code(*static_cast<QKeyEvent*>(event)));
    default:
        return false;
    }
}

bool frmEditData::fieldFocusIn(QObject* watched) {
    if (watched == txtStartDate)
        txtStartDate_GotFocus();
    else if (watched == txtStartTime)
        txtStartTime_GotFocus();
    else if (watched == txtEndTime)
        txtEndTime_GotFocus();
    else if (watched == txtTime)
        txtTime_GotFocus();
    else if (watched == txtAmount)
        txtAmount_GotFocus();
    // The field still needs the event for its own focus handling, such as showing the cursor.
    return false;
}

// The amount has no step on leaving and stays as typed. Leaving the end time decides whether an
// amount can be typed at all: an end beginning with "-" enables that field and sets the length to
// 00:00:00, any other end disables it.
bool frmEditData::fieldFocusOut(QObject* watched) {
    if (watched == txtStartDate)
        txtStartDate_LostFocus();
    else if (watched == txtStartTime)
        txtStartTime_LostFocus();
    else if (watched == txtEndTime)
        txtEndTime_LostFocus();
    else if (watched == txtTime)
        txtTime_LostFocus();
    return false;
}

// Return leads from date to start to end to the booking text, and from the amount to the text as
// well. Consuming it there keeps the default button from saving halfway through the input. The
// length field has no case, so its Return is passed on.
bool frmEditData::fieldKeyPress(QObject* watched, int code) {
    if (watched == txtStartDate)
        return txtStartDate_KeyDown(code);
    if (watched == txtStartTime)
        return txtStartTime_KeyDown(code);
    if (watched == txtEndTime)
        return txtEndTime_KeyDown(code);
    if (watched == txtAmount)
        return txtAmount_KeyDown(code);
    return false;
}

// Showing and activating both call Event_Activate(), so it can run several times for one window;
// whatever may happen only once needs its own guard there.
void frmEditData::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Event_Activate();
}

void frmEditData::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event comes on losing activation too; the second test lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

// Accepting, rejecting and the window's close button all arrive here. The instance is forgotten at
// once, so instance() does not hand out a closing window while its deletion is pending. The
// comparison keeps a late second call from clearing a successor. deleteLater() is needed because
// this usually runs inside a click handler of one of the window's own buttons, which must return
// before the button is destroyed.
void frmEditData::done(int result) {
    QDialog::done(result);
    if (current() == this)
        current() = nullptr;
    deleteLater();
}

void frmEditData::cmdBreak_Action() {
    // Ends in done(), the same path the close button takes; the contents of the fields are
    // dropped.
    reject();
}
