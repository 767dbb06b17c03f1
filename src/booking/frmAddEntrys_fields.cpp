#include "booking/frmAddEntrys.h"

#include "booking/Log.h"
#include "booking/TypeRadioButton.h"
#include "common/CCommonObjects.h"
#include "common/CRound.h"
#include "common/CTime.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_times.h"
#include "db/CPrefs.h"
#include "db/mdlMain_options.h"
#include "fw/Clock.h"
#include "fw/Regional.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recording.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kUhr = QStringLiteral("Uhr");
const QString kDash = QStringLiteral("-");
const QString kZeroTime = QStringLiteral("00:00:00");
constexpr int kLastSecondOfDay = 23 * 3600 + 59 * 60 + 59;

QString now() {
    return mdlMain::FormatTimeToGerman(fw::Clock::now().time());
}

bool hasUhr(const QString& time) {
    return time.contains(kUhr, Qt::CaseInsensitive);
}

int seconds(const QString& time) {
    return CTime::GetSecondsFromFormatedTime(time);
}

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

bool isReturnOrEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void frmAddEntrys::normaliseDate(QLineEdit& field) {
    mdlMain::FormatDateField(field, false);
    if (field.text().isEmpty())
        return;
    QDate date;
    if (!fw::Regional::readDate(mdlMain::FormatDateToSystem(field.text()), date)) {
        field.clear();
        return;
    }
    field.setText(mdlMain::FormatDateToGerman(date, false));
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
    const QString amount = txtAmount->text();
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
    txtStartTime->setText(mdlMain::TimeInput(txtStartTime->text()));
    if (!txtEndTime->text().startsWith(kDash))
        recomputeAmount();
}

void frmAddEntrys::txtEndTime_LostFocus() {
    if (txtEndTime->text().startsWith(kDash)) {
        txtAmount->setEnabled(true);
        txtTime->setText(kZeroTime);
        return;
    }
    txtAmount->setEnabled(false);
    txtEndTime->setText(mdlMain::TimeInput(txtEndTime->text()));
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
    const QString sum = CTime::AddTimeOnOtherTime(txtStartTime->text(), txtTime->text());
    txtEndTime->setText(seconds(sum) > kLastSecondOfDay ? QStringLiteral("23:59:59 Uhr")
                                                        : sum + QStringLiteral(" Uhr"));
}

void frmAddEntrys::txtAmount_LostFocus() {
    if (!CCommonObjects::IsNumeric(txtAmount->text()))
        txtAmount->setText(QStringLiteral("0,00"));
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
    const double amount = mdlMain::ComRound(CalculateActionAmount());
    txtAmount->setText(mdlMain::FormatAmountToGerman(
        fw::Regional::formatNumber(amount, QStringLiteral("###,##0.00"))));
}

bool frmAddEntrys::CheckTimes(bool showMessages) {
    if (!hasUhr(txtStartTime->text()))
        txtStartTime->setText(txtStartTime->text() + QStringLiteral(" Uhr"));
    if (!hasUhr(txtEndTime->text()) && !txtEndTime->text().startsWith(kDash))
        txtEndTime->setText(txtEndTime->text() + QStringLiteral(" Uhr"));
    const QString start = txtStartTime->text();
    const QString end = txtEndTime->text();
    const bool noTimes = end == kDash;
    QLineEdit* fault = nullptr;
    QString text;
    if (!mdlMain::CheckForACorrectTime(start, true, false)) {
        fault = txtStartTime;
        text = QStringLiteral("Sie haben keine sinvolle Startzeit eingegeben!");
    } else if (!noTimes && !mdlMain::CheckForACorrectTime(end, true, false)) {
        fault = txtEndTime;
        text = QStringLiteral("Sie haben keine sinvolle Endzeit eingegeben!");
    } else if (!noTimes && seconds(end) < seconds(start)) {
        fault = txtStartTime;
        text = QStringLiteral("Sie haben keine sinvolle Startzeit eingegeben!");
    }
    if (!fault && !noTimes)
        txtTime->setText(CTime::GetDifferencesFromTimes(start, end));
    cmdAdd->setEnabled(!fault);
    if (fault && showMessages) {
        message(text);
        fault->setFocus(Qt::OtherFocusReason);
    }
    return fault != nullptr;
}

// The hourly rate: the first program of the project named like the booking text and not ignored,
// else the project's hourly price, else its price for calculated activities.
double frmAddEntrys::CalculateActionAmount() {
    try {
        const double key = mdlMain::GetProjectKey(mdlMain::sgActiveProject);
        const QString text = txtProgram->toPlainText();
        CPrefs programs;
        programs.GetAvailiblePrograms(key);
        double rate = 0;
        for (qsizetype i = 1; i < programs.sProgramName.size(); ++i) {
            if (programs.bIgnoreProgram[i] ||
                programs.sProgramName[i].compare(text, Qt::CaseInsensitive) != 0)
                continue;
            rate = programs.dPrice[i];
            break;
        }
        if (rate == 0)
            rate = mdlMain::LoadOptionDouble(key, QStringLiteral("ProjectPrice"));
        if (rate == 0)
            rate = mdlMain::LoadOptionDouble(key, QStringLiteral("CalcProjectPrice"));
        const int duration =
            seconds(CTime::GetDifferencesFromTimes(txtStartTime->text(), txtEndTime->text()));
        return CRound::NewCommercialRound(rate / 60 / 60 * duration);
    } catch (const std::exception& error) {
        qCWarning(lcBooking) << "the day's amount could not be priced:" << error.what();
        return 0;
    }
}

void frmAddEntrys::SetTimeWithArrows(bool isStart, bool isUp) {
    QLineEdit& field = isStart ? *txtStartTime : *txtEndTime;
    if (!field.hasSelectedText() || field.selectedText().size() > 2)
        field.setSelection(6, 2);
    const int position = field.selectionStart();
    const QString selected = field.selectedText();
    if (selected.isEmpty() || !selected.at(0).isDigit())
        return;
    const int wrap = position == 0 ? 24 : (position == 3 || position == 6) ? 60 : 0;
    int n = int(fw::Regional::readNumber(selected));
    if (isUp) {
        ++n;
        if (wrap && n >= wrap)
            n = 0;
    } else {
        if (wrap && n == 0)
            n = wrap;
        --n;
    }
    const QString padded = (QStringLiteral("00") + QString::number(n)).right(selected.size());
    field.setText(field.text().replace(position, selected.size(), padded));
    field.setSelection(position, 2);
}
