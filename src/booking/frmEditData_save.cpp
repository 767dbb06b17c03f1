#include "booking/frmEditData.h"

#include "booking/BookingFields.h"
#include "booking/Log.h"
#include "calc/DayFilter.h"
#include "calc/TextCompletion.h"
#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "common/CTime.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_readamount.h"
#include "common/mdlMain_times.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_rollback.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "fw/Savepoint.h"
#include "log/ActionLog.h"
#include "recording/mdlMain_recording.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>

#include <optional>

namespace {

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

const QString kDash = QStringLiteral("-");
const QString kNotSaved =
    QStringLiteral("Die Buchung konnte nicht gespeichert werden! Es wurde nichts geändert.");

// The recalculation works on the active project; a booking of another project (in a set, or
// after the active project changed) is recalculated in its own project.
class ActiveProjectFor {
public:
    explicit ActiveProjectFor(const QString& project) : m_saved(mdlMain::sgActiveProject) {
        mdlMain::sgActiveProject = project;
    }
    ~ActiveProjectFor() { mdlMain::sgActiveProject = m_saved; }
    ActiveProjectFor(const ActiveProjectFor&) = delete;
    ActiveProjectFor& operator=(const ActiveProjectFor&) = delete;

private:
    QString m_saved;
};

// Whether the save writes the stored booking as an activity: only an activity's amount can the
// day's calculation figure anew.
bool savesActivity(const CProjects& stored, const QString& end) {
    return stored.sEndTimes.size() >= 2 &&
           ((stored.sEndTimes[1] == kDash && end != kDash) || stored.bActions[1]);
}

} // namespace

void frmEditData::cmdAdd_Action() {
    completeTyping();
    cmdAddAction();
}

void frmEditData::completeTyping() {
    if (!txtTime->isEnabled())
        return;
    QWidget* edited = focusWidget();
    if (edited != txtStartTime)
        fieldFocusOut(edited);
    txtStartTime_LostFocus();
}

void frmEditData::cmdAddAction() {
    if (txtTime->isEnabled()) {
        if (!mdlMain::FormatTimeField(*txtTime)) {
            cmdAdd->setEnabled(false);
            return;
        }
    }
    m_completion->DropTrailingTakeKey();
    if (!AddData())
        return;
    if (sMode == QLatin1String("Edit"))
        hide();
    else
        FillTemplates(QString());
}

bool frmEditData::AddData() {
    const bool editing = sMode == QLatin1String("Edit");
    const QString project = editing ? CProjects().GetProjectName(dTKey) : m_project;
    if (CheckTimes(true))
        return false;
    const std::optional<double> read = mdlMain::ReadTypedAmount(txtAmount->text());
    if (!read || !mdlMain::IsWithinLargestAmount(*read)) {
        message(read ? mdlMain::LargestAmountMessage()
                     : QStringLiteral("Sie haben keinen gültigen Betrag angegeben!"));
        txtAmount->setFocus();
        return false;
    }
    const double typed = mdlMain::ComRound(*read);
    const QString text = bookingText().trimmed();
    if (text.isEmpty()) {
        message(QStringLiteral("Bitte erfassen Sie einen Buchungstext!"));
        txtProgram->setFocus();
        return false;
    }
    if (project.isEmpty() || !CProjects().IsProjectAvailable(project)) {
        message(editing ? QStringLiteral("Die Buchung ist nicht mehr vorhanden!")
                        : QStringLiteral("Sie haben kein Projekt ausgewählt! Wählen Sie ein "
                                         "Projekt!"));
        return false;
    }
    // Nothing to write: the booking keeps what it shows, and its day's activities stay as they
    // are.
    if (editing && asOpened()) {
        bTextChanged = false;
        return true;
    }
    setBookingText(text);
    QString previousDay;
    const bool actionsOnly = editing && ActionLog::IsActionsOnlyInProject(project);
    try {
        fw::Savepoint step(mdlMain::ActiveConnection());
        if (editing) {
            mdlMain::SetRollback(dTKey, QStringLiteral("upd"));
            previousDay = writeChange(text, typed);
        } else if (!addBooking(project, text, typed)) {
            return false;
        }
        step.release();
    } catch (const std::exception& error) {
        qCWarning(lcBooking) << "booking not saved:" << error.what();
        message(kNotSaved);
        return false;
    }
    if (editing)
        recalculate(project, previousDay, actionsOnly);
    else
        prepareNextBooking();
    refillMainList();
    bTextChanged = false;
    return true;
}

// A timed booking is repriced from its times; a cost or revenue keeps what the fields say.
QString frmEditData::writeChange(const QString& text, double typed) {
    const QString end = txtEndTime->text();
    QString time = txtTime->text();
    double amount = typed;
    if (end != kDash) {
        amount = repricedAmount();
        time = CTime::GetFormatedTimeFromSeconds(int(lengthSeconds()), false);
    }
    CProjects stored;
    stored.GetProgramLogValue(dTKey);
    if (stored.sEndTimes.size() < 2)
        throw std::runtime_error("the booking is gone");
    CProjects().UpdateInProgramLog(dTKey, text, txtStartDate->text(), txtStartTime->text(), end,
                                   time, amount, savesActivity(stored, end));
    return stored.sStartDates[1];
}

// What a save stores. Only an activity's can the day's calculation change: for it the change is
// written and its days worked out as a save does, and taken back (the activities of the day are
// figured anew from their text, a calculated one from its program bookings).
frmEditData::Figures frmEditData::figuresOnSave() {
    const QString length = CTime::GetFormatedTimeFromSeconds(int(lengthSeconds()), false);
    if (asOpened())
        return {length, m_opened.amount};
    const QString project = bookingProject();
    try {
        CProjects stored;
        stored.GetProgramLogValue(dTKey);
        if (!savesActivity(stored, txtEndTime->text()))
            return {length, repricedAmount()};
        fw::Savepoint trial(mdlMain::ActiveConnection());
        const bool actionsOnly = ActionLog::IsActionsOnlyInProject(project);
        recalculate(project, writeChange(bookingText().trimmed(), 0), actionsOnly);
        fw::RecordSet tried = mdlMain::ActiveConnection().select(
            QStringLiteral("SELECT sTime, dAmount FROM T_SysActionLog WHERE TKey = ?"),
            {qint64(dTKey)});
        if (tried.eof())
            throw std::runtime_error("the booking is gone");
        return {tried.text(QStringLiteral("sTime")), tried.number(QStringLiteral("dAmount"))};
    } catch (const std::exception& error) {
        qCWarning(lcBooking) << "what a save stores could not be tried:" << error.what();
        return {length, repricedAmount()};
    }
}

// A timed booking is an activity, inserted open and then closed with its end, the length the
// editor shows and the amount.
bool frmEditData::addBooking(const QString& project, const QString& text, double typed) {
    CProjects writer;
    const QString end = txtEndTime->text();
    bool written = false;
    if (end != kDash) {
        const double amount = CalculateActionAmount();
        written =
            writer.AddInProgramLog(project, 0, text, txtStartDate->text(), txtStartTime->text(),
                                   QString(), QString(), 0, true, false, false) &&
            writer.AddInProgramLog(project, 0, text, QString(), QString(), end, txtTime->text(),
                                   amount, true, true, false);
    } else {
        written =
            writer.AddInProgramLog(project, 0, text, txtStartDate->text(), txtStartTime->text(),
                                   kDash, kDash, typed, false, false, false);
    }
    if (!written) {
        message(kNotSaved);
        return false;
    }
    mdlMain::SetRollback(CProjects().GetLastTKeyFromLog(project), QStringLiteral("ins"));
    return true;
}

void frmEditData::prepareNextBooking() {
    const QDateTime now = fw::Clock::now();
    m_kept = {};
    setBookingText(QString());
    txtTime->setText(QStringLiteral("00:00:00"));
    txtStartDate->setText(mdlMain::FormatDateToGerman(now.date(), false));
    txtStartTime->setText(mdlMain::FormatTimeToGerman(now.time()));
    txtEndTime->setText(mdlMain::FormatTimeToGerman(now.time()));
    txtAmount->setText(QStringLiteral("0,00"));
}

// Only the days the booking left and entered change; each is worked out whole, whatever the
// view filters, so that no activity is figured from part of its day. A project that gained its
// first program booking or lost its last prices every activity by other rules: then every day.
void frmEditData::recalculate(const QString& project, const QString& previousDay,
                              bool wasActionsOnly) {
    const ActiveProjectFor scope(project);
    if (ActionLog::IsActionsOnlyInProject(project) != wasActionsOnly) {
        const DayFilter everyDay{QString()};
        mdlKernelExtensionsDesktop::CalculateActionTimes(true);
        return;
    }
    for (const QString& day : QSet<QString>{previousDay, txtStartDate->text()}) {
        if (day.isEmpty())
            continue;
        const DayFilter filter(day);
        mdlKernelExtensionsDesktop::CalculateActionTimes(true);
    }
}

void frmEditData::refillMainList() {
    MainView::Refresh();
}
