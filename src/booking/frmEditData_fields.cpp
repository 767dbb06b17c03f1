#include "booking/frmEditData.h"

#include "booking/BookingFields.h"
#include "booking/BookingPrice.h"
#include "booking/frmCalendar.h"
#include "common/CTime.h"
#include "common/WallClock.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_times.h"
#include "db/CProjects.h"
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

// Whether the start and end on the day, read one of the ways they can be, last so many seconds.
bool readsAs(const QDate& day, const QTime& start, const QTime& end, qint64 seconds) {
    for (const QDateTime& from : WallClock::moments(day, start)) {
        for (const QDateTime& to : WallClock::moments(day, end)) {
            if (WallClock::secondsBetween(from, to) == seconds)
                return true;
        }
    }
    return false;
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
    if (BookingFields::BeginsWithDash(txtEndTime->text()))
        return;
    if (!CheckTimes(false))
        showComputedAmount();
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

void frmEditData::txtTime_LostFocus() {
    if (txtEndTime->text() == QLatin1String("-"))
        return;
    mdlMain::FormatTimeField(*txtTime);
    // A length typed over the opened one is read anew from the times.
    if (CTime::GetSecondsFromFormatedTime(txtTime->text()) != m_opened.seconds)
        m_opened.seconds = -1;
    txtEndTime->setText(BookingFields::EndFromDuration(txtStartTime->text(), txtTime->text(),
                                                       txtStartDate->text()));
    txtAmount->setEnabled(false);
    if (!CheckTimes(false))
        showComputedAmount();
}

void frmEditData::txtAmount_GotFocus() {
    selectAll(*txtAmount);
}

bool frmEditData::txtAmount_KeyDown(int code) {
    return focusOnReturn(code, txtProgram);
}

void frmEditData::keepOpenedLength() {
    m_opened = {dayOf(txtStartDate->text()), WallClock::storedTime(txtStartTime->text()),
                WallClock::storedTime(txtEndTime->text()),
                CTime::GetSecondsFromFormatedTime(txtTime->text())};
    if (!m_opened.day.isValid() || !m_opened.start.isValid() || !m_opened.end.isValid() ||
        !readsAs(m_opened.day, m_opened.start, m_opened.end, m_opened.seconds))
        m_opened.seconds = -1;
}

bool frmEditData::asOpened() const {
    return m_opened.seconds >= 0 && dayOf(txtStartDate->text()) == m_opened.day &&
           WallClock::storedTime(txtStartTime->text()) == m_opened.start &&
           WallClock::storedTime(txtEndTime->text()) == m_opened.end;
}

qint64 frmEditData::lengthSeconds() const {
    if (asOpened())
        return m_opened.seconds;
    return WallClock::storedSeconds(txtStartDate->text(), txtStartTime->text(), txtEndTime->text());
}

// The fields' check; a booking whose date and times stay as opened shows its stored length.
bool frmEditData::CheckTimes(bool showMessages) {
    const BookingFields::TimeFields fields{txtStartDate, *txtStartTime, *txtEndTime, *txtTime};
    const TimeFault fault = BookingFields::CheckTimes(fields);
    if (fault == TimeFault::None && asOpened())
        txtTime->setText(CTime::GetFormatedTimeFromSeconds(int(m_opened.seconds), false));
    cmdAdd->setEnabled(fault == TimeFault::None);
    if (fault == TimeFault::None)
        return false;
    if (showMessages) {
        message(BookingFields::FaultMessage(fault));
        BookingFields::FaultField(fields, fault)->setFocus();
    }
    return true;
}

// A new booking is priced in the project the editor adds to, a stored one in its own project.
double frmEditData::CalculateActionAmount() {
    const double rate = BookingPrice::HourlyRate(bookingProject(), bookingText(), {true, true});
    return BookingPrice::Amount(rate, int(lengthSeconds()));
}

void frmEditData::showComputedAmount() {
    txtAmount->setText(BookingFields::AmountText(CalculateActionAmount()));
}

QString frmEditData::bookingProject() const {
    if (sMode == QLatin1String("Edit"))
        return CProjects().GetProjectName(dTKey);
    return m_project;
}

void frmEditData::SetTimeWithArrows(bool startTime, bool up) {
    BookingFields::StepSelectedTimePart(startTime ? *txtStartTime : *txtEndTime, up);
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
    txtStartDate->setText(mdlMain::FormatDateToGerman(fw::Clock::today(), false));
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
