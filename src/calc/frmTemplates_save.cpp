#include "calc/frmTemplates.h"

#include "calc/DayFilter.h"
#include "calc/TextCompletion.h"
#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "common/CCast.h"
#include "common/CTime.h"
#include "common/WallClock.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_start.h"
#include "db/CProjects.h"
#include "db/WatchedTimes.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "log/ActionLog.h"
#include "log/LogQuery.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recording.h"
#include "recording/mdlMain_recordingstate.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QPlainTextEdit>
#include <algorithm>

namespace {

const QString kLastSecond = QStringLiteral("23:59:59 Uhr");

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

void nothingRecorded() {
    message(QStringLiteral("Seit der letzten Tätigkeit wurden keine Programme aufgezeichnet! "
                           "Somit kann keine neue Tätigkeit hinterlegt werden!"));
}

// The active project's bookings of the given kinds and days in ascending date, end and
// activity order.
CProjects bookingsOf(bool costs, bool revenues, bool actions, bool programs,
                     const QString& filterValue, const QString& date1, const QString& date2) {
    CProjects rows;
    ActionLog::GetProgramLogValues(rows, mdlMain::sgActiveProject, QString(), costs, revenues,
                                   actions, programs, false, true, QString(), filterValue, date1,
                                   date2, 0, -1, QString(), QString(), QString());
    return rows;
}

QString dayAfter(const QString& day) {
    const QDate date = QDate::fromString(day, QStringLiteral("dd.MM.yyyy"));
    return date.isValid() ? mdlMain::FormatDateToGerman(date.addDays(1), false) : QString();
}

int rowCount(const CProjects& rows) {
    return int(rows.sPrograms.size()) - 1;
}

// The last booking of a selection in ascending date, end and activity order.
struct LastBooking {
    bool found = false;
    QString startDate; // as the list shows it: the processing date when none was stored
    QString endTime;
    bool action = false;
};

// The active project's bookings of the given kinds on one day, under a text filter: only the
// last one is read, from the selection's reverse order.
LastBooking lastBookingOf(const LogKinds& kinds, const QString& filterValue, const QString& day) {
    LogQuery query;
    query.projectKeys = LogQuery::keysOf(mdlMain::sgActiveProject, QString());
    query.kinds = kinds;
    query.filter = {filterValue, day, QString()};
    SqlPart statement{QStringLiteral("SELECT sStartDate, sProcessingDate, sEndTime, bAction "
                                     "FROM T_SysActionLog"),
                      {}};
    statement += query.where();
    statement.text += QStringLiteral(" ORDER BY daStartDate DESC, sEndTime DESC, bAction DESC "
                                     "LIMIT 1");
    const fw::RecordSet rs = mdlMain::ActiveConnection().select(statement.text, statement.params);
    if (rs.eof())
        return {};
    const QString startDate = rs.text(QStringLiteral("sStartDate"));
    return {true,
            CCast::CastFromDB(startDate == u"-" ? rs.text(QStringLiteral("sProcessingDate"))
                                                : startDate),
            rs.text(QStringLiteral("sEndTime")), rs.boolean(QStringLiteral("bAction"))};
}

// The main list is read in ascending date order while a save runs, whatever it shows.
class AscendingDates {
public:
    AscendingDates() : m_dateASC(mdlMain::bgDateASC), m_orderBy(mdlMain::sgOrderBy) {
        mdlMain::bgDateASC = true;
        mdlMain::sgOrderBy.clear();
    }
    ~AscendingDates() {
        mdlMain::bgDateASC = m_dateASC;
        mdlMain::sgOrderBy = m_orderBy;
    }
    AscendingDates(const AscendingDates&) = delete;
    AscendingDates& operator=(const AscendingDates&) = delete;

private:
    bool m_dateASC;
    QString m_orderBy;
};

struct Stretch {
    QString date;
    QString end;
    bool nothingToBook = false;
};

Stretch stretchOfBooking(qint64 key) {
    CProjects booking;
    booking.GetProgramLogValue(double(key));
    if (rowCount(booking) < 1)
        return {};
    return {booking.sStartDates.at(1), booking.sEndTimes.at(1)};
}

Stretch stretchOfNewestEntry() {
    const LastBooking newest = lastBookingOf(
        {}, mdlMain::sgFilterValue, ActionLog::GetLastStartDateFromLog(mdlMain::sgActiveProject));
    if (!newest.found || newest.action)
        return {QString(), QString(), true};
    return {newest.startDate, newest.endTime};
}

} // namespace

void frmTemplates::cmdSaveActionA() {
    completion->DropTrailingTakeKey();
    // Without a text, or a project for the watch's time, the window stays for it, and so does
    // the watch's time that waits.
    if (!SaveAction()) {
        txtTemplate->setFocus();
        return;
    }
    MainView::Refresh();
    hide();
}

bool frmTemplates::SaveAction() {
    const AscendingDates ascending;
    if (!m_watched.isEmpty() && m_projectGone && !chosenProjectActive())
        return false;
    // The active project may have changed since the window opened: a set has no project to
    // book into.
    if (!mdlMain::sgActiveProjectSet.isEmpty()) {
        message(QStringLiteral("In einer Projektgruppe ist dies nicht möglich!"));
        return true;
    }
    // Blanks alone are no text: the activity would be stored without one.
    if (completion->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Sie müssen eine Tätigkeit hinterlegen!"));
        return false;
    }
    if (bLastEntry && mdlMain::sgActiveProject.isEmpty()) {
        nothingRecorded();
        return true;
    }
    m_marked = false;
    // Opened by stops of the manual watch: their own times are booked, not program time, also
    // where the program records automatically by now.
    if (!m_watched.isEmpty()) {
        bookWatched();
        return true;
    }
    Stretch stretch;
    if (!bLastEntry)
        stretch = stretchOfBooking(m_bookingKey);
    else if (mdlMain::bgAutomaticTime)
        stretch = stretchOfNewestEntry();
    else
        stretch.nothingToBook = true; // manual recording books the watch's stops alone
    if (stretch.nothingToBook) {
        nothingRecorded();
        return true;
    }

    QString previousDay, dayBeforePrevious;
    const QDate date = QDate::fromString(stretch.date, QStringLiteral("dd.MM.yyyy"));
    if (date.isValid()) {
        stretch.date = mdlMain::FormatDateToGerman(date, false);
        previousDay = mdlMain::FormatDateToGerman(date.addDays(-1), false);
        dayBeforePrevious = mdlMain::FormatDateToGerman(date.addDays(-2), false);
    }

    // The ends of the last activities before the stretch end and on the previous day. A night
    // shift ends on the morning after its day, and covers its own day up to midnight.
    const MainView::Switches switches = MainView::CurrentSwitches();
    const CProjects scan =
        bookingsOf(switches.viewCosts, switches.viewExchanges, true, false, QString(),
                   previousDay.isEmpty() ? previousDay : dayBeforePrevious, stretch.date);
    QString stretchStart, previousStart;
    for (int i = 1; i <= rowCount(scan); ++i) {
        const QString& day = scan.sStartDates.at(i);
        const QString& end = scan.sEndTimes.at(i);
        const bool overnight = WallClock::endsNextDay(day, scan.sStartTimes.at(i), end);
        const QString endDay = overnight ? dayAfter(day) : day;
        if (endDay == stretch.date && end < stretch.end)
            stretchStart = std::max(stretchStart, end);
        if (day == previousDay && overnight)
            previousStart = kLastSecond;
        else if (endDay == previousDay && end <= kLastSecond)
            previousStart = std::max(previousStart, end);
    }

    // The previous day needs a part of its own when its program time ran up to midnight and
    // no activity covers it up to there.
    bool previousDone = previousDay.isEmpty() || previousStart == kLastSecond;
    if (!previousDone) {
        LogKinds programs;
        programs.programs = true;
        const LastBooking last = lastBookingOf(programs, QString(), previousDay);
        previousDone = !last.found || last.endTime != kLastSecond;
    }

    AddNewAction(stretch.date, stretch.end, stretchStart, false);
    if (!previousDone)
        AddNewAction(previousDay, kLastSecond, previousStart, true);
    return true;
}

bool frmTemplates::chosenProjectActive() {
    if (cboProject->currentIndex() < 0) {
        message(QStringLiteral("Wählen Sie unter „Projekt“ das Projekt, in dem die Zeit der "
                               "Stoppuhr gebucht werden soll!"));
        return false;
    }
    const QString chosen = cboProject->currentText();
    if (chosen != mdlMain::sgActiveProject)
        mdlMain::SetActiveProject(chosen, QString());
    return true;
}

// No commit comes between a stop's booking and its leaving the waiting ones: the commit that
// writes the activity is the one that no longer keeps the stop.
void frmTemplates::bookWatched() {
    while (!m_watched.isEmpty()) {
        AddWatchedAction(m_watched.first());
        m_watched.removeFirst();
    }
}

bool frmTemplates::AddNewAction(const QString& actionDate, const QString& timeTo,
                                const QString& timeFrom, bool previousDay) {
    const CProjects day = bookingsOf(false, false, false, false, QString(), actionDate, QString());
    // Time and amount are those of the covered program bookings alone, as the recalculation
    // counts them; costs and revenues of the day are no part of an activity.
    QString firstStart, duration;
    double amount = 0;
    for (int i = 1; i <= rowCount(day); ++i) {
        const QString& start = day.sStartTimes.at(i);
        const QString& end = day.sEndTimes.at(i);
        // On the night the clock is set back, a booking may end at a time of day before its start.
        const bool covered = day.sStartDates.at(i) == actionDate &&
                             (start < timeTo || (end == timeTo && end < start)) &&
                             start >= timeFrom && end != QLatin1String("-") && !day.bActions.at(i);
        if (!covered)
            continue;
        if (firstStart.isEmpty())
            firstStart = start;
        duration = CTime::AddTimeOnOtherTime(duration, day.sTimes.at(i));
        amount += mdlMain::ComRound(day.dAmounts.at(i));
    }
    if (firstStart.isEmpty() && !previousDay) {
        nothingRecorded();
        return false;
    }
    return writeAction(actionDate, firstStart, timeTo, duration, amount, false);
}

bool frmTemplates::AddWatchedAction(const WatchedTime& watched) {
    return writeAction(watched.date, watched.start, watched.end, watched.duration, 0, true);
}

bool frmTemplates::writeAction(const QString& date, const QString& start, const QString& end,
                               const QString& duration, double amount, bool watched) {
    const QString& project = mdlMain::sgActiveProject;
    const QString text = completion->Text().trimmed();
    completion->setText(text);
    CProjects writer;
    if (!writer.AddInProgramLog(project, 0, text, date, start, QString(), QString(), 0, true,
                                false))
        return false;
    // The activity just inserted is the project's newest booking; it is closed by its key.
    const double key = CProjects().GetLastTKeyFromLog(project);
    CProjects().AddInProgramLog(project, key, text, QString(), QString(), end, duration, amount,
                                true, true);
    mdlMain::SetRollback(key, m_marked ? QStringLiteral("insAll") : QStringLiteral("ins"));
    m_marked = true;
    if (watched)
        WatchedTimes::Mark(key);

    const DayFilter filter(date);
    mdlKernelExtensionsDesktop::CalculateActionTimes(true);
    return true;
}
