/*
 * Edits the filter of the action log and searches the list for a text. The window loads its three
 * fields from the shared filter globals; "Filter" checks the dates, writes the fields back to the
 * globals and refills the main list, and "Filter aus" empties both. Both end in SetFilter, which
 * sets the filter icon and saves the fields as options. "Suchen" leaves the filter alone and only
 * marks a match in the list. Dates are checked when a field loses the focus and again by the
 * buttons that use them.
 */
#include "mainwindow/filter/frmFilter.h"

#include "booking/frmCalendar.h"
#include "common/Pictures.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_start.h"
#include "db/mdlMain_options.h"
#include "fw/Canvas.h"
#include "fw/Clock.h"
#include "fw/OneWindow.h"
#include "fw/Regional.h"
#include "log/mdlMain_listedbookings.h"
#include "mainwindow/frmMainMenu.h"
#include "view/mdlMain_view.h"

#include <QDate>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace mdlMain;

namespace {

const QString kNoDate = QStringLiteral("Sie haben kein sinnvolles Datum angegeben!");
const QString kTitleMessage = QStringLiteral("KV-Horatally");

// Only the size of the font is set; the family stays the control's own.
template <typename Control> Control* make(QWidget* parent, QRect geometry) {
    auto* control = new Control(parent);
    QFont font = control->font();
    font.setPixelSize(12);
    control->setFont(font);
    control->setGeometry(geometry);
    return control;
}

QPushButton* button(QWidget* parent, QRect geometry, const QString& text, const QString& tag) {
    auto* b = make<QPushButton>(parent, geometry);
    b->setText(text);
    b->setToolTip(tag);
    // Buttons in a dialog are auto-default, so Enter would otherwise press the focused or next one
    // instead of the default button.
    b->setAutoDefault(false);
    // A click leaves the focus where it is, so a date field is checked by its button alone.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// The maximum length limits typing and pasting; the date fields use 10, the length of dd.mm.yyyy.
QLineEdit* field(QWidget* parent, QRect geometry, int maxLength, const QString& tag) {
    auto* f = make<QLineEdit>(parent, geometry);
    f->setMaxLength(maxLength);
    f->setToolTip(tag);
    return f;
}

QLabel* label(QWidget* parent, QRect geometry, const QString& text) {
    auto* l = make<QLabel>(parent, geometry);
    l->setText(text);
    return l;
}

const QString kDateTag = QStringLiteral(
    "Nach diesem Datum können Sie Eintragungen im aktuellem Aktionslog filtern. Sobald Sie ein "
    "Bis-Datum erfassen ist dies der Startzeitpunkt für einen gewünschten Zeitraum. Sie können "
    "ebenfalls ein * für eine Jokersuche verwenden! Möglich ist weiterhin eine Jahrersetzung "
    "über den Zeitaum! Um z. B. das erste Quartal eines Jahres zu ermitteln, erfassen Sie z. B.: "
    "\"Von\" 01.01.* und \"Bis\" 31.03.*\"! Der Joker kann bei einem Zeitraum nur für die "
    "Jahresersetzung verwendet werden! Bei der Suche ohne Zeitraum, kann dieser beliebig gesetzt "
    "werden! Die Datumsfelder werden bei der Suche nicht ausgewertet!");
const QString kCalendarTag = QStringLiteral(
    "Hier können Sie zur Erfassung des Datums einen kleinen Kalender zur Hilfe nehmen");

// An empty field is stored as the word "Null", the same placeholder that fills the two unused
// arguments.
void saveFilterOption(const char* option, const QLineEdit& field) {
    const QString null = QStringLiteral("Null");
    SaveOption(0, QLatin1String(option), field.text().isEmpty() ? null : field.text(), null, null);
}

// The picker starts on today, not on the date already in the field.
void showCalendar(const QString& mode) {
    frmCalendar& calendar = frmCalendar::instance();
    // The mode tells the shared calendar which of the two fields it was opened for. Mode and start
    // date are set before show().
    calendar.sMode = mode;
    calendar.sStartDate = FormatDateToGerman(fw::Clock::today(), false);
    calendar.show();
}

} // namespace

const QString frmFilter::kTitle = QStringLiteral("Filtereinstellungen");

frmFilter& frmFilter::instance() {
    // The first function creates the window; the second shows it and then loads the current filter
    // through Event_Open.
    return fw::OneWindow<frmFilter>::get([] { return new frmFilter; },
                                         [](frmFilter& window) {
                                             window.show();
                                             window.Event_Open();
                                         });
}

bool frmFilter::exists() {
    return fw::OneWindow<frmFilter>::exists();
}

frmFilter::frmFilter() {
    // Closing destroys the window, so input that was not applied is lost and the next window
    // starts from the globals again.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    _CreateControls0();
}

void frmFilter::Layout() {
    setWindowTitle(kTitle);
    // Not modal, so the main window stays usable while the filter window is open, for example to
    // look at the matches of a search.
    setModal(false);
    setFixedSize(310, 227);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
}

void frmFilter::_CreateControls0() {
    lblFilter = label(this, QRect(8, 8, 298, 64),
                      QStringLiteral("Filtern bzw. Suchen geht über alle Felder im Aktionslog. "
                                     "Bitte wählen Sie Ihren Suchbegriff und einen optionalen "
                                     "Zeitraum bzw. ein einzelnes Datum:"));
    lblFilter->setWordWrap(true);
    lblFilter->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtSearchValue = field(
        this, QRect(7, 132, 299, 22), 1969,
        QStringLiteral(
            "Hier können Sie nach einem Programm, Dokument bzw. einer Tätigkeit über ein Datum "
            "oder "
            "einen Zeitraum filtern. Im Freitext besteht die Möglichkeit einer Volltextsuche über "
            "alle Felder. Die Filtereinstellung aktivieren Sie, soabld Sie auf den Knopf "
            "\"Filter\" "
            "drücken. Filterbedingen können Worte, Teilbegriffe oder Beträge sein! Zeiten müssen "
            "in "
            "den Format \"10:20:12\" und Beträge in den Format \"10,50\" erfasst werden. Mit dem "
            "Eintrag b& können Sie weitere Filterbedingungen im Freitext hintereinander erfassen "
            "und "
            "diese werden innerhalb der Tätigkeit, des Programmes, der Kosten oder der Erträge "
            "gefiltert. Sie können auch das aktuelle Aktionslog nach einer Suchbedingung "
            "durchsuchen. Sobald Sie den Knopf \"Suchen\" drücken, wird immer der erste passende "
            "Eintrag im Aktionslog markiert.  Beim erneutem Drücken wird ein weiterer passender "
            "Eintrag markiert. Bitte beachten Sie, daß eine Suche sich auf alle Felder im "
            "aktuellem "
            "Aktionslog und deren Eintragungen bezieht. Sie können ebenfalls nach einem Datum oder "
            "einem Betrag suchen. Allerdings immer im entsprechenden Format Ihrer Anzeige. Haben "
            "Sie "
            "ein langes Datum in der Anzeige eingestellt, dann müssen Sie für eine erfolgreiche "
            "Suche z. B. den \"12. September\" erfassen. \"b&\" kann hier nicht verwendet werden"));
    cmdFilter = button(
        this, QRect(8, 166, 94, 20), QStringLiteral("Filter"),
        QStringLiteral(
            "Aktivieren Sie Ihre Filtereinstellungen. Sobald ein Filter aktiv ist, wird das "
            "Filtericon im Hauptfenster grün. Weiterhin werden diese Einstellungen für die gesamte "
            "Anwendung gespeichert"));
    // Enter in one of the fields therefore applies the filter.
    cmdFilter->setDefault(true);
    cmdSearch = button(
        this, QRect(212, 166, 94, 20), QStringLiteral("Suchen"),
        QStringLiteral(
            "Hier können Sie in den Eintragungen im aktuellem Aktionslog suchen. Der passende "
            "Begriff, Datum, Zeit oder Betrag wird im Aktionslog markiert. Bitte beachten Sie das "
            "sich die Suche nach Ihren Einstellungen für die Anzeige im Aktionslog richtet.  Wenn "
            "Sie "
            "z. B. Industriestunden (1,25) gewählt haben, dann können Sie nur nach diesem Format "
            "suchen"));
    cmdBreak = button(this, QRect(8, 198, 94, 20), QStringLiteral("Abbrechen"),
                      QStringLiteral("Hier können Sie den Vorgang abbrechen"));
    cmdFilterBack = button(this, QRect(110, 166, 94, 20), QStringLiteral("Filter aus"),
                           QStringLiteral("Hier können Sie die Filtereinstellungen zurücksetzen "
                                          "und alle Einstellungen werden geleert. Das Filtericon "
                                          "im Hauptfenster wird anschließend rot"));
    txtDate1 = field(this, QRect(54, 72, 99, 22), 10, kDateTag);
    txtDate2 = field(this, QRect(54, 98, 99, 22), 10, kDateTag);
    cmdDate1 = button(this, QRect(161, 72, 80, 20), QStringLiteral("Ändern"), kCalendarTag);
    StaticText1 = label(this, QRect(8, 72, 34, 20), QStringLiteral("Von:"));
    StaticText2 = label(this, QRect(8, 98, 34, 20), QStringLiteral("Bis:"));
    cmdDate2 = button(this, QRect(161, 98, 80, 20), QStringLiteral("Ändern"), kCalendarTag);

    // The controls are created in another order than they are used, so the tab order is set
    // explicitly: dates with their calendar buttons, search text, then the actions.
    setTabOrder(txtDate1, cmdDate1);
    setTabOrder(cmdDate1, txtDate2);
    setTabOrder(txtDate2, cmdDate2);
    setTabOrder(cmdDate2, txtSearchValue);
    setTabOrder(txtSearchValue, cmdFilter);
    setTabOrder(cmdFilter, cmdFilterBack);
    setTabOrder(cmdFilterBack, cmdSearch);
    setTabOrder(cmdSearch, cmdBreak);

    connect(cmdFilter, &QPushButton::clicked, this, [this] { cmdFilter_Action(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Action(); });
    connect(cmdBreak, &QPushButton::clicked, this, [this] { cmdBreak_Action(); });
    connect(cmdFilterBack, &QPushButton::clicked, this, [this] { cmdFilterBack_Action(); });
    connect(cmdDate1, &QPushButton::clicked, this, [this] { cmdDate1_Action(); });
    connect(cmdDate2, &QPushButton::clicked, this, [this] { cmdDate2_Action(); });
    // The window watches the focus events of both date fields itself, which spares a line edit
    // class of its own.
    txtDate1->installEventFilter(this);
    txtDate2->installEventFilter(this);
}

// Shows the filter now in force, not what was typed earlier, and selects the first date so that
// typing replaces it.
void frmFilter::Event_Open() {
    txtDate1->setText(sgFilterDate1);
    txtDate2->setText(sgFilterDate2);
    txtSearchValue->setText(sgFilterValue);
    txtDate1->setFocus();
    txtDate1->selectAll();
}

// The text is selected from a zero timer because the mouse press that brought the focus is handled
// afterwards and would undo the selection. A focus loss caused by switching to another window is
// not checked, so a half-typed date survives it. The events are passed on in either case.
bool frmFilter::eventFilter(QObject* watched, QEvent* event) {
    auto* dateField = qobject_cast<QLineEdit*>(watched);
    if (dateField && (dateField == txtDate1 || dateField == txtDate2)) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, dateField, [dateField] { dateField->selectAll(); });
        else if (event->type() == QEvent::FocusOut &&
                 static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
            leaveDateField(*dateField);
    }
    return QDialog::eventFilter(watched, event);
}

// Returns whether the field can be used as a filter date and rewrites a valid date as dd.mm.yyyy.
// On false the field is not cleared; that is left to the caller, as leaveDateField and the buttons
// react differently.
bool frmFilter::CheckDate(QLineEdit& field) {
    // Runs before the text is read, since it may rewrite the field.
    FormatDateField(field, true);
    const QString text = field.text();
    // An empty field means no limit, and a pattern such as "01.01.*" is no real date; both pass
    // without being parsed.
    if (text.isEmpty() || text.contains(QLatin1Char('*')))
        return true;
    QDate date;
    if (!fw::Regional::readDate(FormatDateToSystem(text), date))
        return false;
    field.setText(FormatDateToGerman(date, false));
    return true;
}

// A wrong date is cleared and the cursor goes back to the field. The emptied field passes the next
// check, so the user is not trapped in it.
void frmFilter::leaveDateField(QLineEdit& field) {
    if (CheckDate(field))
        return;
    field.clear();
    // The focus is still on its way to the next control here, so taking it back has to wait for
    // the event loop. The field as context object cancels the call if it is deleted first.
    QTimer::singleShot(0, &field, [&field] { field.setFocus(); });
}

// Runs the check that a focus loss triggers through the event filter.
void frmFilter::txtDate1_LostFocus() {
    leaveDateField(*txtDate1);
}

void frmFilter::cmdDate1_Action() {
    showCalendar(QStringLiteral("FilterDate1"));
}

void frmFilter::cmdDate2_Action() {
    showCalendar(QStringLiteral("FilterDate2"));
}

void frmFilter::txtDate2_LostFocus() {
    leaveDateField(*txtDate2);
}

// Applies the filter. With a wrong date nothing is changed in the globals or the list, and the
// wrong text stays in its field for correction.
void frmFilter::cmdFilter_Action() {
    // Both checks run before the test, so a valid date is brought into its standard form even when
    // the other one is wrong.
    const bool first = CheckDate(*txtDate1);
    const bool second = CheckDate(*txtDate2);
    // If only "Von" is wrong the focus goes there; if "Bis" is wrong, or both are, it goes to
    // "Bis".
    if (!first || !second) {
        (second ? txtDate1 : txtDate2)->setFocus();
        MsgBox(true, kNoDate, QString(), kTitleMessage);
        return;
    }
    // Another filter gives another list, so the display starts on the first page again.
    igScrollPage = 1;
    // The active filter and the user's filter get the same values here. They are set before
    // FillLog, so that the refill works with the new filter.
    sgFilterDate1 = sgUserFilterDate1 = txtDate1->text();
    sgFilterDate2 = sgUserFilterDate2 = txtDate2->text();
    sgFilterValue = sgUserFilterValue = txtSearchValue->text();
    bgFilterExact = false;
    // The view range is dropped along with the old filter; the copy and move window passes these
    // globals to FillLog and would otherwise bring the old range back.
    sgStartDateView.clear();
    sgStartTimeView.clear();
    sgEndTimeView.clear();
    frmMainMenu::instance().FillLog(true, QString(), QString(), QString());
    SetFilter();
}

// Clears the fields as well as the globals, because SetFilter saves the fields; a text left there
// would be stored as the filter again.
void frmFilter::cmdFilterBack_Action() {
    igScrollPage = 1;
    txtSearchValue->clear();
    txtDate1->clear();
    txtDate2->clear();
    // The loop goes over pointers so that the globals themselves are emptied and not copies of
    // them.
    for (QString* global :
         {&sgFilterValue, &sgFilterDate1, &sgFilterDate2, &sgUserFilterValue, &sgUserFilterDate1,
          &sgUserFilterDate2, &sgStartDateView, &sgStartTimeView, &sgEndTimeView})
        global->clear();
    frmMainMenu::instance().FillLog(true, QString(), QString(), QString());
    SetFilter();
}

// Takes the icon's state from the globals but the saved options from the fields, so callers must
// bring the two into line first.
void frmFilter::SetFilter() {
    // One filled value is enough for the icon to count as on; a lone search text or a lone date
    // does.
    const bool active =
        !sgFilterValue.isEmpty() || !sgFilterDate1.isEmpty() || !sgFilterDate2.isEmpty();
    frmMainMenu::instance().canFilter->setBackdrop(active ? Pictures::FilterAn()
                                                          : Pictures::FilterAus());
    saveFilterOption("FilterDate1", *txtDate1);
    saveFilterOption("FilterDate2", *txtDate2);
    saveFilterOption("FilterValue", *txtSearchValue);
}

// The dates are checked but do not narrow the search; just the search text is handed on.
void frmFilter::cmdSearch_Action() {
    bool refused = false;
    // Each wrong date gets its own message. When both are wrong the focus ends on "Bis", the later
    // one.
    for (QLineEdit* date : {txtDate1, txtDate2}) {
        if (CheckDate(*date))
            continue;
        MsgBox(true, kNoDate, QString(), kTitleMessage);
        date->setFocus();
        refused = true;
    }
    if (refused)
        return;
    // bNext is passed as it stands and set afterwards, so that the next press asks for a further
    // match instead of the first.
    SearchALogValue(*frmMainMenu::instance().lstPrograms, txtSearchValue->text(), bNext);
    bNext = true;
}

void frmFilter::cmdBreak_Action() {
    // Since the window deletes itself on closing, nothing of it may be used after this handler.
    close();
}

// Escape and the window manager's close button end like "Abbrechen": the window closes.
void frmFilter::reject() {
    QDialog::reject();
    // The dialog is already hidden at this point, so its close event does not call reject() a
    // second time.
    close();
}
