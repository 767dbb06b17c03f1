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

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kDash = QStringLiteral("-");
const QString kZeroTime = QStringLiteral("00:00:00");

QString now() {
    return mdlMain::FormatTimeToGerman(fw::Clock::now().time());
}

int seconds(const QString& time) {
    return CTime::GetSecondsFromFormatedTime(time);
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
}

void frmAddEntrys::txtTo_LostFocus() {
    normaliseDate(*txtTo);
}

void frmAddEntrys::optType_Action(int index) {
    const QString time = now();
    txtStartTime->setText(time);
    txtTime->setText(kZeroTime);
    if (index == 0) {
        txtEndTime->setText(time);
        txtAmount->setEnabled(false);
        return;
    }
    txtEndTime->setText(kDash);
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
        return;
    }
    txtAmount->setEnabled(false);
    BookingFields::LeaveTime(*txtEndTime);
    recomputeAmount();
}

void frmAddEntrys::txtTime_LostFocus() {
    if (txtEndTime->text() == kDash)
        return;
    mdlMain::FormatTimeField(*txtTime);
    endFromStartAndDuration();
    txtAmount->setEnabled(false);
    recomputeAmount();
}

// The end is the start plus the duration, but never later than the day's last second.
void frmAddEntrys::endFromStartAndDuration() {
    txtEndTime->setText(BookingFields::EndFromDuration(txtStartTime->text(), txtTime->text()));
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
    if (!CheckTimes(true))
        writeAmount();
}

void frmAddEntrys::recomputeAmount() {
    if (CheckTimes(false) || txtEndTime->text() == kDash)
        return;
    writeAmount();
}

void frmAddEntrys::writeAmount() {
    txtAmount->setText(BookingFields::AmountText(CalculateActionAmount()));
}

bool frmAddEntrys::CheckTimes(bool showMessages) {
    const BookingFields::TimeFields fields{nullptr, *txtStartTime, *txtEndTime, *txtTime};
    const BookingFields::TimeFault fault = BookingFields::CheckTimes(fields);
    const bool failed = fault != BookingFields::TimeFault::None;
    // Refused times last nothing and cost nothing.
    if (failed && !BookingFields::BeginsWithDash(txtEndTime->text()))
        txtAmount->setText(BookingFields::AmountText(0));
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

double frmAddEntrys::CalculateActionAmount() {
    const int duration =
        seconds(CTime::GetDifferencesFromTimes(txtStartTime->text(), txtEndTime->text()));
    return BookingPrice::Amount(hourlyRate(), duration);
}

// Each step shows the duration and amount of the times it leaves.
void frmAddEntrys::SetTimeWithArrows(bool isStart, bool isUp) {
    if (BookingFields::StepSelectedTimePart(isStart ? *txtStartTime : *txtEndTime, isUp))
        recomputeAmount();
}
