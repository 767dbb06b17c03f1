#include "booking/frmEditData.h"

#include "booking/BookingFields.h"
#include "booking/BookingPrice.h"
#include "booking/frmCalendar.h"
#include "common/CTime.h"
#include "common/WallClock.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_readamount.h"
#include "common/mdlMain_times.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/Clock.h"
#include "fw/UpDownArrows.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using BookingFields::TimeFault;

namespace {

const QString kTitle = QStringLiteral("KV-Horatally");

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), kTitle);
}

// Return or Enter moves the focus on and is not passed on to the default button.
bool focusOnReturn(int code, QWidget* next) {
    if (code != 13 && code != 3)
        return false;
    next->setFocus();
    return true;
}

void selectAll(QLineEdit& field) {
    field.setSelection(0, int(field.text().size()));
}

QDate dayOf(const QString& date) {
    return QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
}

// The moment of the start on the day in a reading of the start and end that lasts so many
// seconds; invalid when none does.
QDateTime startLasting(const QDate& day, const QTime& start, const QTime& end, qint64 seconds) {
    for (const QDateTime& from : WallClock::moments(day, start)) {
        for (const QDateTime& to : WallClock::moments(day, end)) {
            if (WallClock::secondsBetween(from, to) == seconds)
                return from;
        }
    }
    return {};
}

} // namespace

// Entering a field selects its text; Return or Enter moves on to the next field.
void frmEditData::txtStartDate_GotFocus() {
    selectAll(*txtStartDate);
}

bool frmEditData::txtStartDate_KeyDown(int code) {
    return focusOnReturn(code, txtStartTime);
}

void frmEditData::txtStartDate_LostFocus() {
    if (BookingFields::LeaveDate(*txtStartDate)) {
        cmdAdd->setEnabled(true);
        reckonLength();
        return;
    }
    message(QStringLiteral("Sie haben kein sinnvolles Datum angegeben!"));
    cmdAdd->setEnabled(false);
}

void frmEditData::txtStartTime_GotFocus() {
    selectAll(*txtStartTime);
}

bool frmEditData::txtStartTime_KeyDown(int code) {
    return focusOnReturn(code, txtEndTime);
}

void frmEditData::txtStartTime_LostFocus() {
    BookingFields::LeaveTime(*txtStartTime);
    reckonLength();
}

void frmEditData::txtEndTime_GotFocus() {
    selectAll(*txtEndTime);
}

bool frmEditData::txtEndTime_KeyDown(int code) {
    return focusOnReturn(code, txtProgram);
}

void frmEditData::txtEndTime_LostFocus() {
    if (BookingFields::BeginsWithDash(txtEndTime->text())) {
        txtAmount->setEnabled(true);
        txtTime->setText(QStringLiteral("00:00:00"));
        return;
    }
    txtAmount->setEnabled(false);
    BookingFields::LeaveTime(*txtEndTime);
    if (!CheckTimes(false))
        showComputedAmount();
}

void frmEditData::txtTime_GotFocus() {
    selectAll(*txtTime);
}

// Only a typed length moves the end; the shown one is what the times give already.
void frmEditData::txtTime_LostFocus() {
    if (!m_lengthTyped)
        return;
    m_lengthTyped = false;
    if (txtEndTime->text() == QLatin1String("-"))
        return;
    mdlMain::FormatTimeField(*txtTime);
    endFromTypedLength();
    txtAmount->setEnabled(false);
    if (!CheckTimes(false))
        showComputedAmount();
}

// The end lies so long after the start as it reads in the fields now: where the start names two
// moments, the one the shown length was counted from.
void frmEditData::endFromTypedLength() {
    const qint64 seconds = CTime::GetSecondsFromFormatedTime(txtTime->text());
    const QDateTime from = startMoment();
    m_kept.seconds = -1;
    if (!from.isValid()) {
        txtEndTime->setText(BookingFields::EndFromDuration(txtStartTime->text(), txtTime->text(),
                                                           reachesOverMidnight()));
        return;
    }
    txtEndTime->setText(BookingFields::EndAfter(from, seconds, reachesOverMidnight()));
    const QDate day = dayOf(txtStartDate->text());
    const QTime start = WallClock::storedTime(txtStartTime->text());
    const QTime end = WallClock::storedTime(txtEndTime->text());
    if (startLasting(day, start, end, seconds).isValid())
        m_kept = {day, start, end, seconds};
}

void frmEditData::txtAmount_GotFocus() {
    selectAll(*txtAmount);
}

bool frmEditData::txtAmount_KeyDown(int code) {
    return focusOnReturn(code, txtProgram);
}

void frmEditData::keepOpened() {
    Reading& opened = m_opened.reading;
    opened = {dayOf(txtStartDate->text()), WallClock::storedTime(txtStartTime->text()),
              WallClock::storedTime(txtEndTime->text()),
              CTime::GetSecondsFromFormatedTime(txtTime->text())};
    // A length an earlier version stored negative, or none, is no length to keep.
    const QString length = txtTime->text();
    if (!opened.day.isValid() || !opened.start.isValid() || !opened.end.isValid() ||
        length.isEmpty() || length.startsWith(QLatin1Char('-')))
        opened.seconds = -1;
    m_opened.text = bookingText().trimmed();
    m_opened.amount = mdlMain::ReadTypedAmount(txtAmount->text()).value_or(0);
    m_kept = opened;
}

bool frmEditData::holdsTimesOf(const Reading& reading) const {
    return reading.seconds >= 0 && dayOf(txtStartDate->text()) == reading.day &&
           WallClock::storedTime(txtStartTime->text()) == reading.start &&
           WallClock::storedTime(txtEndTime->text()) == reading.end;
}

bool frmEditData::asKept() const {
    return holdsTimesOf(m_kept);
}

bool frmEditData::asOpened() const {
    return holdsTimesOf(m_opened.reading) && lengthSeconds() == m_opened.reading.seconds &&
           bookingText().trimmed() == m_opened.text;
}

qint64 frmEditData::lengthSeconds() const {
    if (asKept())
        return m_kept.seconds;
    if (reachesOverMidnight())
        return WallClock::storedSecondsOverMidnight(txtStartDate->text(), txtStartTime->text(),
                                                    txtEndTime->text());
    return WallClock::storedSeconds(txtStartDate->text(), txtStartTime->text(), txtEndTime->text());
}

bool frmEditData::reachesOverMidnight() const {
    return sMode == QLatin1String("Edit");
}

QDateTime frmEditData::startMoment() const {
    const QDate day = dayOf(txtStartDate->text());
    const QTime start = WallClock::storedTime(txtStartTime->text());
    if (!day.isValid() || !start.isValid())
        return {};
    // A kept length that no reading of the times lasts (one with a break) counts from the
    // start of the shortest reading.
    const QDateTime kept =
        asKept() ? startLasting(day, start, m_kept.end, m_kept.seconds) : QDateTime();
    if (kept.isValid())
        return kept;
    return WallClock::startOnDay(day, start, WallClock::storedTime(txtEndTime->text()));
}

// The fields' check; while the date and times stay as the kept reading's, its length shows.
// Refused times last nothing and cost nothing.
bool frmEditData::CheckTimes(bool showMessages) {
    const BookingFields::TimeFields fields{.date = txtStartDate,
                                           .start = *txtStartTime,
                                           .end = *txtEndTime,
                                           .duration = *txtTime,
                                           .overMidnight = reachesOverMidnight()};
    const TimeFault fault = BookingFields::CheckTimes(fields);
    if (fault == TimeFault::None && asKept())
        txtTime->setText(CTime::GetFormatedTimeFromSeconds(int(m_kept.seconds), false));
    if (fault != TimeFault::None && !BookingFields::BeginsWithDash(txtEndTime->text()))
        txtAmount->setText(BookingFields::AmountText(0));
    cmdAdd->setEnabled(fault == TimeFault::None);
    if (fault == TimeFault::None)
        return false;
    if (showMessages) {
        message(BookingFields::FaultMessage(fault));
        BookingFields::FaultField(fields, fault)->setFocus();
    }
    return true;
}

void frmEditData::reckonLength() {
    if (BookingFields::BeginsWithDash(txtEndTime->text()))
        return;
    if (!CheckTimes(false))
        showComputedAmount();
}

// The text decides the rate of a booking with times, and the figures of the activities a save
// works out; a cost or revenue keeps its typed amount. The opened booking shows what is stored.
void frmEditData::txtProgram_TextChanged() {
    if (bOpen)
        reckonLength();
}

// A new booking is stored priced by its program, else by the project's prices.
double frmEditData::CalculateActionAmount() {
    return pricedAmount({true, true});
}

double frmEditData::repricedAmount() const {
    return pricedAmount({mdlMain::bgAutomaticTime, false});
}

double frmEditData::pricedAmount(const BookingPrice::Sources& sources) const {
    const double rate = BookingPrice::HourlyRate(bookingProject(), bookingText(), sources);
    return BookingPrice::Amount(rate, int(lengthSeconds()));
}

// A stored booking shows the length with the amount: its day's calculation may figure an
// activity's anew.
void frmEditData::showComputedAmount() {
    if (sMode != QLatin1String("Edit")) {
        txtAmount->setText(BookingFields::AmountText(CalculateActionAmount()));
        return;
    }
    const Figures figures = figuresOnSave();
    txtTime->setText(figures.time);
    txtAmount->setText(BookingFields::AmountText(figures.amount));
}

QString frmEditData::bookingProject() const {
    if (sMode == QLatin1String("Edit"))
        return CProjects().GetProjectName(dTKey);
    return m_project;
}

// Each step shows the length and amount of the times it leaves.
void frmEditData::SetTimeWithArrows(bool startTime, bool up) {
    if (BookingFields::StepSelectedTimePart(startTime ? *txtStartTime : *txtEndTime, up))
        reckonLength();
}

void frmEditData::ltlStartTime_Up() {
    bTextChanged = true;
    SetTimeWithArrows(true, true);
}

void frmEditData::ltlStartTime_Down() {
    bTextChanged = true;
    SetTimeWithArrows(true, false);
}

void frmEditData::ltlEndTime_Up() {
    bTextChanged = true;
    SetTimeWithArrows(false, true);
}

void frmEditData::ltlEndTime_Down() {
    bTextChanged = true;
    SetTimeWithArrows(false, false);
}

void frmEditData::cmdChange_Action() {
    bTextChanged = true;
    frmCalendar& calendar = frmCalendar::instance();
    calendar.sStartDate = txtStartDate->text();
    calendar.show();
}

void frmEditData::cmdDateNow_Action() {
    bTextChanged = true;
    setStartDate(mdlMain::FormatDateToGerman(fw::Clock::today(), false));
}

void frmEditData::setStartDate(const QString& date) {
    txtStartDate->setText(date);
    reckonLength();
}

void frmEditData::cmdStartTimeNow_Action() {
    bTextChanged = true;
    const QDateTime now = fw::Clock::now();
    txtStartTime->setText(mdlMain::FormatTimeToGerman(now.time()));
    if (txtEndTime->text().contains(QLatin1Char('-')))
        txtEndTime->setText(
            CTime::AddTimeOnOtherTime(txtStartTime->text(), QStringLiteral("00:00:01 Uhr")));
    txtAmount->setEnabled(false);
    txtTime->setEnabled(true);
    if (!CheckTimes(false))
        showComputedAmount();
}

void frmEditData::cmdEndTimeNow_Action() {
    bTextChanged = true;
    txtEndTime->setText(mdlMain::FormatTimeToGerman(fw::Clock::now().time()));
    txtAmount->setEnabled(false);
    txtTime->setEnabled(true);
    if (!CheckTimes(true))
        showComputedAmount();
    txtAmount->setEnabled(false);
}

// Costs and revenues have no times: the end "-", no duration, an amount typed by the user whose
// sign tells the two apart.
void frmEditData::withoutTimes() {
    bTextChanged = true;
    txtStartTime->setText(mdlMain::FormatTimeToGerman(fw::Clock::now().time()));
    txtEndTime->setText(QStringLiteral("-"));
    txtTime->setText(QStringLiteral("00:00:00"));
    txtAmount->setEnabled(true);
}

// The sign goes before the amount, not before blanks typed around it.
void frmEditData::cmdCosts_Action() {
    withoutTimes();
    const QString amount = txtAmount->text().trimmed();
    if (amount.startsWith(QLatin1Char('-')))
        txtAmount->setText(amount.mid(1));
}

void frmEditData::cmdExchange_Action() {
    withoutTimes();
    const QString amount = txtAmount->text().trimmed();
    if (!amount.startsWith(QLatin1Char('-')))
        txtAmount->setText(QLatin1Char('-') + amount);
}
