/*
 * Shows one month as a grid of day buttons and delivers the clicked day to a date field and to
 * GetDate's caller. whichDate is the shared state: popups and month buttons change it, and
 * update() draws popups and grid from it. sStartDate and sMode must be set before the picker is
 * shown, because Event_Activate reads the start date then and write() picks the target by mode. A
 * single instance exists at a time; done() retires it, and the next instance() call builds a new
 * one with empty properties.
 */
#include "booking/frmCalendar.h"

#include "booking/mdlMain_editdata.h"
#include "common/mdlMain_dates.h"
#include "fw/Clock.h"
#include "fw/Modal.h"
#include "fw/Regional.h"
#include "view/MainView.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The QPointer turns null by itself when the dialog is destroyed, so it cannot dangle even if the
// window goes without passing through done().
QPointer<frmCalendar>& current() {
    static QPointer<frmCalendar> window;
    return window;
}

QFont sized(QFont font, int pixels, bool bold = false) {
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QPushButton* pushButton(frmCalendar* window, QRect place, const QString& caption,
                        const QString& tag) {
    auto* button = new QPushButton(caption, window);
    button->setGeometry(place);
    button->setFont(sized(button->font(), 10));
    button->setToolTip(tag);
    // Buttons in a QDialog are auto-default otherwise, and Return could press one of them.
    button->setAutoDefault(false);
    return button;
}

// Sunday 1 to Saturday 7.
int weekdayFromSunday(const QDate& date) {
    // Qt counts Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1, Monday 2 and Saturday 7,
    // matching the grid's columns.
    return date.dayOfWeek() % 7 + 1;
}

int daysInMonth(int month, int year) {
    return QDate(year, month, 1).daysInMonth();
}

// Gives a null date for unreadable text, which callers test with isValid().
QDate readGermanDate(const QString& text) {
    QDate date;
    if (!fw::Regional::readDayMonthYear(text, date))
        return QDate();
    return date;
}

} // namespace

frmCalendar& frmCalendar::instance() {
    if (!current())
        current() = new frmCalendar;
    return *current();
}

bool frmCalendar::exists() {
    return !current().isNull();
}

frmCalendar::frmCalendar() {
    setWindowTitle(QStringLiteral("Datum wählen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(213, 229);
    _CreateControls0();
    _CreateControls1();
}

void frmCalendar::_CreateControls0() {
    PopupMonth = new QComboBox(this);
    PopupMonth->setGeometry(13, 13, 90, 16);
    PopupMonth->setFont(sized(PopupMonth->font(), 10));
    PopupMonth->setToolTip(QStringLiteral("Wählen Sie hier den gewünschten Monat"));
    PopupMonth->addItems({QStringLiteral("Januar"), QStringLiteral("Februar"),
                          QStringLiteral("März"), QStringLiteral("April"), QStringLiteral("Mai"),
                          QStringLiteral("Juni"), QStringLiteral("July"), QStringLiteral("August"),
                          QStringLiteral("September"), QStringLiteral("Oktober"),
                          QStringLiteral("November"), QStringLiteral("Dezember")});
    PopupYear = new QComboBox(this);
    PopupYear->setGeometry(112, 13, 79, 16);
    PopupYear->setFont(sized(PopupYear->font(), 12));
    PopupYear->setToolTip(QStringLiteral("Wählen Sie hier das gewünschte Jahr"));
    connect(PopupMonth, &QComboBox::currentIndexChanged, this, [this] { PopupMonth_Change(); });
    connect(PopupYear, &QComboBox::currentIndexChanged, this, [this] { PopupYear_Change(); });
    // 37 buttons are just enough: a 31-day month that begins on a Saturday leaves 6 empty places
    // before its first day. The last button, index 36, lies in column 1 of row 5, at x = 13 + 27 =
    // 40 and y = 61 + 115 = 176.
    for (int index = 0; index < kDayButtons; ++index) {
        auto* day = new QPushButton(QStringLiteral("1"), this);
        day->setGeometry(13 + 27 * (index % 7), 61 + 23 * (index / 7), 24, 22);
        day->setFont(sized(day->font(), 10));
        day->setFocusPolicy(Qt::NoFocus);
        day->setAutoDefault(false);
        // The button itself is passed, since its day number changes with the month and is read
        // from its text at the click.
        connect(day, &QPushButton::clicked, this, [this, day] { BevelButton1_Action(day); });
        m_days.append(day);
    }
}

void frmCalendar::_CreateControls1() {
    // The letters start with Sunday, as weekdayFromSunday does; changing one order without the
    // other would put days under the wrong letter.
    const QString letters[] = {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("D"),
                               QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("F"),
                               QStringLiteral("S")};
    for (int index = 0; index < 7; ++index) {
        auto* letter = new QLabel(letters[index], this);
        letter->setGeometry(13 + 27 * index, 41, 24, 16);
        letter->setFont(sized(letter->font(), 10, true));
        letter->setAlignment(Qt::AlignCenter);
        const QColor color = index == 0 ? QColor(255, 0, 2) : QColor(71, 80, 255);
        letter->setStyleSheet(QStringLiteral("color: %1").arg(color.name()));
        m_weekdays.append(letter);
    }
    PushButton2 = pushButton(this, QRect(12, 205, 26, 16), QStringLiteral("<"),
                             QStringLiteral("Hier können Sie einen Monat zurück blättern"));
    PushButton3 = pushButton(this, QRect(45, 205, 26, 16), QStringLiteral("-"),
                             QStringLiteral("Wechseln Sie hier zu den aktuellem Monat"));
    PushButton1 = pushButton(this, QRect(78, 205, 26, 16), QStringLiteral(">"),
                             QStringLiteral("Hier können Sie einen Monat vorwärts blättern"));
    cmdBreak =
        pushButton(this, QRect(123, 205, 75, 16), QStringLiteral("Abbrechen"),
                   QStringLiteral("Hier können Sie den Kalender ohne eine Änderung schließen"));
    setTabOrder(PopupMonth, PopupYear);
    setTabOrder(PopupYear, PushButton1);
    setTabOrder(PushButton1, PushButton2);
    setTabOrder(PushButton2, PushButton3);
    setTabOrder(PushButton3, cmdBreak);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    connect(cmdBreak, &QPushButton::clicked, this, [this] { cmdBreak_Action(); });
}

// The years of the popup: 1904 to 2039, widened to the start date's year and this year, so that
// every month the picker can show has its entry.
void frmCalendar::fillYears(int first, int last) {
    // Adding the first item to an empty combo box selects it. Unblocked, that would run
    // PopupYear_Change and move a valid whichDate to the first year of the list.
    const QSignalBlocker quiet(PopupYear);
    PopupYear->clear();
    m_firstYear = first;
    for (int year = first; year <= last; ++year)
        PopupYear->addItem(QString::number(year));
    PopupYear->setCurrentIndex(-1);
}

int frmCalendar::yearIndex(int year) const {
    // With m_firstYear 1904, the year 2024 has index 120. A year outside the list gives -1, which
    // leaves the popup without a selection.
    const int index = year - m_firstYear;
    return index >= 0 && index < PopupYear->count() ? index : -1;
}

int frmCalendar::selectedYear() const {
    return PopupYear->currentText().toInt();
}

void frmCalendar::PopupMonth_Change() {
    if (PopupMonth->currentIndex() < 0 || !whichDate.isValid())
        return;
    // Day 1 is set along with the month, because update() takes the weekday of whichDate as that
    // of the month's first day.
    whichDate.setDate(whichDate.year(), PopupMonth->currentIndex() + 1, 1);
    update();
}

void frmCalendar::PopupYear_Change() {
    if (PopupYear->currentIndex() < 0 || !whichDate.isValid())
        return;
    whichDate.setDate(selectedYear(), whichDate.month(), 1);
    update();
}

bool frmCalendar::markedDay(int& day) const {
    if (sStartDate.isEmpty()) {
        day = fw::Clock::today().day();
        return true;
    }
    const QDate start = readGermanDate(sStartDate);
    // For unreadable text the day is 0 and the result false, so update() leaves the fonts alone.
    day = start.day();
    return start.isValid();
}

void frmCalendar::update() {
    if (!whichDate.isValid())
        return;
    // Setting an index that differs fires the change handler, which calls update() again. That
    // ends by itself: whichDate already holds the same month and year, and setting an unchanged
    // index emits nothing.
    PopupMonth->setCurrentIndex(whichDate.month() - 1);
    PopupYear->setCurrentIndex(yearIndex(whichDate.year()));
    const int days = daysInMonth(whichDate.month(), whichDate.year());
    const int first = weekdayFromSunday(whichDate);
    int marked = 0;
    const bool mark = markedDay(marked);
    for (int index = 0; index < kDayButtons; ++index) {
        QPushButton* button = m_days.at(index);
        // For a month beginning on a Wednesday, first is 4: index 3 shows day 1, while indexes 0
        // to 2 give -2 to 0 and are hidden.
        const int day = index + 2 - first;
        if (day < 1 || day > days) {
            button->setVisible(false);
            continue;
        }
        button->setText(QString::number(day));
        button->setVisible(true);
        // Only the day number is compared, so the same number is bold in each month shown; with 31
        // marked, a 30-day month has no bold day.
        if (mark)
            button->setFont(sized(button->font(), 10, day == marked));
    }
}

// Runs on showing and again whenever the window becomes active, so it rebuilds years and month
// from sStartDate and today without relying on earlier state.
void frmCalendar::Event_Activate() {
    const QDate today = fw::Clock::today();
    const QDate start = sStartDate.isEmpty() ? QDate() : readGermanDate(sStartDate);
    int first = std::min(kFirstYear, today.year());
    int last = std::max(kLastYear, today.year());
    if (start.isValid()) {
        first = std::min(first, start.year());
        last = std::max(last, start.year());
    }
    fillYears(first, last);
    // The month is set in one step: through the popups, a month popup that already shows the
    // start month would leave today's month in place.
    const QDate shown = start.isValid() ? start : today;
    whichDate = QDate(shown.year(), shown.month(), 1);
    update();
}

void frmCalendar::PushButton1_Action() {
    const int month = PopupMonth->currentIndex() + 1;
    const int yearAt = PopupYear->currentIndex();
    // The popup index counts from 0 and month from 1, so index month is already the next month: in
    // May, month is 5 and index 5 is June. December moves to January of the next year, and in the
    // last listed year it stays.
    if (month == 12 && yearAt + 1 < PopupYear->count()) {
        PopupYear->setCurrentIndex(yearAt + 1);
        PopupMonth->setCurrentIndex(0);
    } else if (month < 12) {
        PopupMonth->setCurrentIndex(month);
    }
}

void frmCalendar::PushButton2_Action() {
    const int month = PopupMonth->currentIndex() + 1;
    const int yearAt = PopupYear->currentIndex();
    // The reverse of PushButton1_Action: from June, month - 2 = 4 is the index of May. January of
    // the first listed year stays.
    if (month == 1 && yearAt > 0) {
        PopupYear->setCurrentIndex(yearAt - 1);
        PopupMonth->setCurrentIndex(11);
    } else if (month > 1) {
        PopupMonth->setCurrentIndex(month - 2);
    }
}

void frmCalendar::PushButton3_Action() {
    const QDate today = fw::Clock::today();
    // Only the month on show changes; the bold day number still follows sStartDate.
    whichDate = QDate(today.year(), today.month(), 1);
    update();
}

void frmCalendar::write(const QString& date) const {
    if (sMode.isEmpty()) {
        mdlMain::SetEditDataStartDate(date);
        return;
    }
    QLineEdit* field = nullptr;
    if (sMode == QLatin1String("FilterDate1"))
        field = MainView::FilterDateField(1);
    else if (sMode == QLatin1String("FilterDate2"))
        field = MainView::FilterDateField(2);
    // A mode other than the ones above leaves the field null and writes nothing; the day still
    // reaches GetDate's caller through m_chosen.
    if (field)
        field->setText(date);
}

void frmCalendar::BevelButton1_Action(QPushButton* button) {
    whichDate.setDate(whichDate.year(), whichDate.month(), button->text().toInt());
    // Kept apart from whichDate, which done() clears as soon as accept() runs.
    m_chosen = whichDate;
    write(mdlMain::FormatDateToGerman(whichDate, false));
    accept();
}

void frmCalendar::cmdBreak_Action() {
    reject();
}

QDate frmCalendar::GetDate(const QDate& date) {
    sStartDate = mdlMain::FormatDateToGerman(date, false);
    fw::Modal::exec(*this);
    // Stays null when the picker was cancelled, as only a day click sets it.
    return m_chosen;
}

void frmCalendar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Event_Activate();
}

void frmCalendar::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange comes for losing activation as well as gaining it; only gaining it reloads
    // the month.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

// Accepting, rejecting and the window's close button all end here. whichDate is cleared first, so
// popup handlers and update() do nothing from then on. The pointer is cleared at once because
// deleteLater() destroys the dialog only later; until then instance() would otherwise hand out the
// closed picker.
void frmCalendar::done(int result) {
    whichDate = QDate();
    QDialog::done(result);
    if (current() == this)
        current() = nullptr;
    deleteLater();
}
