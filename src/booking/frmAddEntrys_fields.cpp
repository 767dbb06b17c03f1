#include "booking/frmAddEntrys.h"

#include "booking/BookingFields.h"
#include "booking/BookingPrice.h"
#include "booking/Log.h"
#include "booking/TypeRadioButton.h"
#include "calc/TextCompletion.h"
#include "common/CTime.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_times.h"
#include "fw/Clock.h"
#include "fw/KeyCodes.h"
#include "recording/mdlMain_recording.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kDash = QStringLiteral("-");
const QString kZeroTime = QStringLiteral("00:00:00");

QString now() {
    return mdlMain::FormatTimeToGerman(fw::Clock::now().time());
}

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

bool isReturnOrEnter(int key) {
    return key == fw::KeyCodes::kReturn || key == fw::KeyCodes::kEnter;
}

} // namespace

// A text that names no day empties the field, without a message: OK reports the range.
void frmAddEntrys::normaliseDate(QLineEdit& field) {
    if (!BookingFields::LeaveDate(field))
        field.clear();
}

void frmAddEntrys::txtFrom_LostFocus() {
    normaliseDate(*txtFrom);
    reckonDays();
}

void frmAddEntrys::txtTo_LostFocus() {
    normaliseDate(*txtTo);
    reckonDays();
}

// The range and the weekdays decide the days, and so the length of a day on which the clock
// changes; the text decides the rate. A series without times has neither.
void frmAddEntrys::reckonDays() {
    if (!BookingFields::BeginsWithDash(txtEndTime->text()))
        recomputeAmount();
}

void frmAddEntrys::optType_Action(int index) {
    const QString time = now();
    txtStartTime->setText(time);
    txtTime->setText(kZeroTime);
    if (index == 0) {
        txtEndTime->setText(time);
        txtAmount->setEnabled(false);
        recomputeAmount();
        return;
    }
    txtEndTime->setText(kDash);
    showOtherDays({}, 0);
    txtAmount->setEnabled(true);
    // The sign goes before the amount, not before blanks typed around it.
    const QString amount = txtAmount->text().trimmed();
    if (index == 1 && amount.startsWith(kDash))
        txtAmount->setText(amount.mid(1));
    else if (index == 2 && !amount.startsWith(kDash))
        txtAmount->setText(kDash + amount);
}

void frmAddEntrys::txtStartTime_GotFocus() {
    txtStartTime->selectAll();
}

void frmAddEntrys::txtEndTime_GotFocus() {
    txtEndTime->selectAll();
}

void frmAddEntrys::txtTime_GotFocus() {
    txtTime->selectAll();
}

void frmAddEntrys::txtAmount_GotFocus() {
    txtAmount->selectAll();
}

// Return and Enter only move on: they are consumed, so they do not press OK as well.
bool frmAddEntrys::txtStartTime_KeyDown(int key) {
    if (!isReturnOrEnter(key))
        return false;
    txtEndTime->setFocus(Qt::TabFocusReason);
    return true;
}

bool frmAddEntrys::txtEndTime_KeyDown(int key) {
    if (!isReturnOrEnter(key))
        return false;
    txtProgram->setFocus(Qt::TabFocusReason);
    return true;
}

bool frmAddEntrys::txtAmount_KeyDown(int key) {
    return txtEndTime_KeyDown(key);
}

void frmAddEntrys::txtStartTime_LostFocus() {
    BookingFields::LeaveTime(*txtStartTime);
    if (!BookingFields::BeginsWithDash(txtEndTime->text()))
        recomputeAmount();
}

void frmAddEntrys::txtEndTime_LostFocus() {
    if (BookingFields::BeginsWithDash(txtEndTime->text())) {
        txtAmount->setEnabled(true);
        txtTime->setText(kZeroTime);
        showOtherDays({}, 0);
        return;
    }
    txtAmount->setEnabled(false);
    BookingFields::LeaveTime(*txtEndTime);
    recomputeAmount();
}

// Only a typed length moves the end; the shown one is what the times give already, or nothing
// where they were refused.
void frmAddEntrys::txtTime_LostFocus() {
    if (!m_lengthTyped)
        return;
    m_lengthTyped = false;
    if (txtEndTime->text() == kDash)
        return;
    mdlMain::FormatTimeField(*txtTime);
    endFromStartAndDuration();
    txtAmount->setEnabled(false);
    recomputeAmount();
}

// The end is the start plus the duration, on the next day where it passes midnight, but never at
// or past the start's time there; where the clock changes on every day of the series, the clock of
// its first day tells the end.
void frmAddEntrys::endFromStartAndDuration() {
    txtEndTime->setText(seriesLengths().endAfter(txtTime->text()));
}

void frmAddEntrys::ltlStartTime_Up() {
    SetTimeWithArrows(true, true);
}

void frmAddEntrys::ltlStartTime_Down() {
    SetTimeWithArrows(true, false);
}

void frmAddEntrys::ltlEndTime_Up() {
    SetTimeWithArrows(false, true);
}

void frmAddEntrys::ltlEndTime_Down() {
    SetTimeWithArrows(false, false);
}

void frmAddEntrys::cmdStartTimeNow_Action() {
    const QString time = now();
    txtStartTime->setText(time);
    if (txtEndTime->text() == kDash)
        txtEndTime->setText(CTime::AddTimeOnOtherTime(time, QStringLiteral("00:00:01 Uhr")) +
                            QStringLiteral(" Uhr"));
    txtAmount->setEnabled(false);
    txtTime->setEnabled(true);
    recomputeAmount();
}

void frmAddEntrys::cmdEndTimeNow_Action() {
    txtEndTime->setText(now());
    txtAmount->setEnabled(false);
    txtTime->setEnabled(true);
    std::optional<SeriesLengths> lengths;
    if (!checkTimes(true, lengths) && lengths)
        writeAmount(*lengths);
}

void frmAddEntrys::recomputeAmount() {
    std::optional<SeriesLengths> lengths;
    if (!checkTimes(false, lengths) && lengths)
        writeAmount(*lengths);
}

void frmAddEntrys::writeAmount(const SeriesLengths& lengths) {
    const double rate = hourlyRate();
    txtAmount->setText(BookingFields::AmountText(BookingPrice::Amount(rate, int(lengths.shown()))));
    showOtherDays(lengths.others(), rate);
}

void frmAddEntrys::showOtherDays(const QList<SeriesLengths::Day>& others, double rate) {
    QString time;
    QString amount;
    QString tip;
    if (!others.isEmpty()) {
        const SeriesLengths::Day& first = others.constFirst();
        const QString on =
            QStringLiteral("am %1: ").arg(mdlMain::FormatDateToGerman(first.date, false));
        const QString more = others.size() > 1 ? QStringLiteral(" …") : QString();
        time = on + CTime::GetFormatedTimeFromSeconds(int(first.seconds), false) + more;
        amount =
            on + BookingFields::AmountText(BookingPrice::Amount(rate, int(first.seconds))) + more;
        tip = QStringLiteral("An Tagen der Zeitumstellung vergeht zwischen Start und Ende eine "
                             "andere Zeit. Gebucht wird:");
        for (const SeriesLengths::Day& day : others)
            tip +=
                QStringLiteral("\n%1: %2, %3")
                    .arg(mdlMain::FormatDateToGerman(day.date, false),
                         CTime::GetFormatedTimeFromSeconds(int(day.seconds), false),
                         BookingFields::AmountText(BookingPrice::Amount(rate, int(day.seconds))));
    }
    lblOtherDaysTime->setText(time);
    lblOtherDaysAmount->setText(amount);
    lblOtherDaysTime->setToolTip(tip);
    lblOtherDaysAmount->setToolTip(tip);
}

SeriesLengths frmAddEntrys::seriesLengths() const {
    return SeriesLengths(bookedDays(), txtStartTime->text(), txtEndTime->text());
}

bool frmAddEntrys::CheckTimes(bool showMessages) {
    std::optional<SeriesLengths> lengths;
    return checkTimes(showMessages, lengths);
}

bool frmAddEntrys::checkTimes(bool showMessages, std::optional<SeriesLengths>& lengths) {
    const BookingFields::TimeFields fields{
        nullptr, *txtStartTime, *txtEndTime, *txtTime,
        [this, &lengths](const QString& start, const QString& end) {
            lengths.emplace(bookedDays(), start, end);
            return lengths->refused() ? qint64(-1) : lengths->shown();
        }};
    const BookingFields::TimeFault fault = BookingFields::CheckTimes(fields);
    const bool failed = fault != BookingFields::TimeFault::None;
    // Refused times last nothing and cost nothing.
    if (failed && !BookingFields::BeginsWithDash(txtEndTime->text())) {
        txtAmount->setText(BookingFields::AmountText(0));
        showOtherDays({}, 0);
    }
    cmdAdd->setEnabled(!failed);
    if (failed && showMessages) {
        message(BookingFields::FaultMessage(fault));
        BookingFields::FaultField(fields, fault)->setFocus(Qt::OtherFocusReason);
    }
    return failed;
}

// The hourly rate: the first program of the project named like the booking text and not ignored,
// else the project's hourly price, else its price for calculated activities.
double frmAddEntrys::hourlyRate() {
    try {
        return BookingPrice::HourlyRate(mdlMain::sgActiveProject, completion->Text(), {});
    } catch (const std::exception& error) {
        qCWarning(lcBooking) << "the day's amount could not be priced:" << error.what();
        return 0;
    }
}

// Each step shows the duration and amount of the times it leaves.
void frmAddEntrys::SetTimeWithArrows(bool isStart, bool isUp) {
    if (BookingFields::StepSelectedTimePart(isStart ? *txtStartTime : *txtEndTime, isUp))
        recomputeAmount();
}
