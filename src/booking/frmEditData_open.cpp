/*
 * Sets up the booking editor when its window is activated and steps it through the main list. The
 * first activation decides whether the booking is an activity whose figures come from the program
 * booking before it: if so, its date, time and amount fields are locked, otherwise they stay open
 * and the layout moves up. Stepping saves a pending change through AddData, then passes the next
 * booking row to OpenEditData. Mode and key must be set before the window is shown, since
 * activation reads both.
 */
#include "booking/frmEditData.h"

#include "booking/BookingFields.h"
#include "booking/Log.h"
#include "booking/mdlMain_editdata.h"
#include "common/WallClock.h"
#include "db/CProjects.h"
#include "db/WatchedTimes.h"
#include "fw/ListBox.h"
#include "fw/UpDownArrows.h"
#include "log/ActionLog.h"
#include "log/mdlMain_fills.h"
#include "view/MainView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

void frmEditData::Event_Activate() {
    setWindowTitle(sMode == QLatin1String("Edit") ? kTitleEdit : kTitleAdd);
    FillTemplates(QString());
    if (lstTemplates->ListCount() > 0)
        lstTemplates->setListIndex(0);
    if (txtAmount->text().isEmpty())
        txtAmount->setText(QStringLiteral("0,00"));
    // Arranged on the first activation only: setNormalArrangement moves the controls relative to
    // where they stand, so a second run would shift them up by another 37 pixels.
    if (!bOpen)
        arrange();
    txtProgram->setFocus();
    bOpen = true;
}

void frmEditData::arrange() {
    m_calculated = calculatedActivity();
    if (m_calculated)
        setCalculatedArrangement();
    else
        setNormalArrangement();
}

// An activity that follows a program booking on its day: its times and amount come from them.
// Those of the manual watch are its own, and so are a night shift's, which ends on the next day.
bool frmEditData::calculatedActivity() const {
    if (sMode != QLatin1String("Edit"))
        return false;
    CProjects booking;
    const QString project = booking.GetProjectName(dTKey);
    if (ActionLog::IsActionsOnlyInProject(project))
        return false;
    booking.GetProgramLogValue(dTKey);
    // Entry 1 holds the booking, as these lists count from 1; fewer than two entries means nothing
    // was read for the key.
    if (booking.bActions.size() < 2 || !booking.bActions[1] || WatchedTimes::IsWatched(dTKey) ||
        WallClock::endsNextDay(booking.sStartDates[1], booking.sStartTimes[1],
                               booking.sEndTimes[1]))
        return false;
    CProjects day;
    try {
        ActionLog::GetProgramLogValues(day, project, QString(), false, false, false, false, false,
                                       false, QStringLiteral("sEndTime ASC"), QString(),
                                       booking.sStartDates[1], QString(), 0, -1, QString(),
                                       QString(), QString());
    } catch (const std::exception& error) {
        qCWarning(lcBooking) << "day list not read:" << error.what();
        return false;
    }
    // Ordered by end time, the list has the booking's predecessor one place before it: a booking
    // at 3 is judged by entry 2. At 1 there is no predecessor, and -1 means the day does not hold
    // the booking.
    const qsizetype at = day.TKey.indexOf(dTKey, 1);
    if (at <= 1)
        return false;
    // Only a program booking with an end time can supply the figures; a dash marks a cost or
    // revenue, which has no times.
    return !day.bActions[at - 1] && day.sEndTimes[at - 1] != QLatin1String("-");
}

void frmEditData::setCalculatedArrangement() {
    for (QWidget* control : std::initializer_list<QWidget*>{
             txtStartDate, txtStartTime, ltlStartTime, txtEndTime, ltlEndTime, cmdChange,
             cmdDateNow, cmdStartTimeNow, cmdEndTimeNow, txtTime, txtAmount, cmdExchange, cmdCosts})
        control->setEnabled(false);
    lblCalculated->setText(kCalculatedNotice);
    lblCalculated->setVisible(true);
}

void frmEditData::setNormalArrangement() {
    for (QWidget* control :
         std::initializer_list<QWidget*>{txtStartDate, txtStartTime, txtEndTime, cmdChange,
                                         cmdDateNow, cmdStartTimeNow, cmdEndTimeNow, txtTime})
        control->setEnabled(true);
    // A cost or revenue, with a dash as its end, has a typed amount and no length. A timed booking
    // is the reverse, as the save works out its amount from the times.
    const bool withoutTimes = BookingFields::BeginsWithDash(txtEndTime->text());
    txtAmount->setEnabled(withoutTimes);
    txtTime->setEnabled(!withoutTimes);
    cmdExchange->setEnabled(true);
    cmdCosts->setEnabled(true);
    lblCalculated->setVisible(false);
    for (QWidget* control : std::initializer_list<QWidget*>{
             lblStartDate, txtStartDate,  cmdChange,       cmdDateNow, lblStartTime,
             txtStartTime, ltlStartTime,  cmdStartTimeNow, lblEndTime, ltlEndTime,
             txtEndTime,   cmdEndTimeNow, lblTime,         txtTime,    lblAmount,
             txtAmount,    cmdExchange,   cmdCosts,        cmdBreak,   cmdAdd})
        control->move(control->x(), control->y() - 37);
    setFixedSize(416, 457);
}

void frmEditData::ltlSwitchEntry_Up() {
    PreviousEntryInActionLog();
}

void frmEditData::ltlSwitchEntry_Down() {
    NextEntryInActionLog();
}

void frmEditData::NextEntryInActionLog() {
    stepInActionLog(1);
}

void frmEditData::PreviousEntryInActionLog() {
    stepInActionLog(-1);
}

// Saves a pending change first, then loads the neighbouring booking row of the main list into a
// new editor, wrapping at either end. Rows of a cumulated view hold no booking and are passed
// over.
void frmEditData::stepInActionLog(int direction) {
    if (!MainView::Exists())
        return;
    fw::ListBox& list = *MainView::List();
    if (bTextChanged) {
        // AddData can refresh the main list, so the row is noted before and selected again after.
        // If the list is now too short for it, -1 ends the step below.
        const int selected = list.ListIndex();
        if (!AddData())
            return;
        list.setListIndex(selected < list.ListCount() ? selected : -1);
    }
    const int from = list.ListIndex();
    const int count = list.ListCount();
    if (from < 0 || count == 0)
        return;
    for (int step = 1; step <= count; ++step) {
        // The second remainder keeps the row from going negative: back from row 0 of 5 gives (-1 +
        // 5) % 5 = 4. The last step returns to the starting row, so a sole booking is loaded
        // again.
        const int row = ((from + direction * step) % count + count) % count;
        if (mdlMain::BookingKeyOfRow(list, row) == 0)
            continue;
        list.setListIndex(row);
        mdlMain::OpenEditData(list, false);
        return;
    }
}
