#include "calc/mdlMain_linking.h"

#include "calc/ActivityRewriter.h"
#include "calc/BookingRows.h"
#include "calc/UnderWatch.h"
#include "common/CTime.h"
#include "common/WallClock.h"
#include "db/CProjectSets.h"
#include "log/LogQuery.h"
#include "projects/mdlMain_projects.h"
#include "view/mdlMain_view.h"

#include <QMap>

namespace {

const QString kEndOfDay = QStringLiteral("23:59:59 Uhr");
const QString kStartOfDay = QStringLiteral("00:00:00 Uhr");

// The projects whose activities are linked: the active project, or the members of the active set.
QList<qint64> projectsToLink() {
    if (mdlMain::sgActiveProjectSet.isEmpty())
        return {qint64(mdlMain::GetProjectKey(mdlMain::sgActiveProject))};
    CProjectSets set;
    set.GetAvailableProjectSets(mdlMain::sgActiveProjectSet);
    QList<qint64> keys;
    for (int i = 1; i < set.sProjectNames.size(); ++i) {
        if (set.sProjectNames[i] != CProjectSets::kEmptyMember)
            keys << qint64(mdlMain::GetProjectKey(set.sProjectNames[i]));
    }
    return keys;
}

// The filtered activities of each project, each project's in the order in which they ended.
QList<QList<BookingRow>> activitiesByProject(const QList<qint64>& projects) {
    LogQuery query;
    query.projectKeys = projects;
    query.kinds.actions = true;
    query.dateASC = true;
    query.filter = {mdlMain::sgFilterValue, mdlMain::sgFilterDate1, mdlMain::sgFilterDate2};
    QMap<double, QList<BookingRow>> byProject;
    for (const BookingRow& row : ReadBookingRows(query))
        byProject[row.projectKey] << row;
    QList<QList<BookingRow>> activities;
    for (QList<BookingRow>& rows : byProject)
        activities << InOrderOfTheirEnds(std::move(rows));
    return activities;
}

class Linker {
public:
    explicit Linker(bool continuous) : m_continuous(continuous) {}

    // The rules see every activity as it was read; what this run wrote is known only through
    // the starts it gave. An activity begins where the one before it ended on its day; a night
    // shift ends on the next morning, and keeps its times where a start before its end on that
    // morning would make it a day or longer.
    void link(const QList<BookingRow>& rows) {
        QList<QString> given(rows.size());
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const BookingRow& previous = rows[i - 1];
            const BookingRow& row = rows[i];
            if (row.day == previous.endDay) {
                if (row.endTime != previous.endTime)
                    given[i] = write(row, previous.endTime, row.endTime);
                continue;
            }
            if (!m_continuous)
                continue;
            if (!previous.overnight && previous.endTime != kEndOfDay) {
                const QString start = given[i - 1].isEmpty() ? previous.startTime : given[i - 1];
                write(previous, start, kEndOfDay);
            }
            given[i] = write(row, kStartOfDay, row.endTime);
        }
    }

private:
    // An activity of the manual watch keeps the times it measured: it gets no start of this run.
    QString write(const BookingRow& row, const QString& start, const QString& end) {
        if (row.watched)
            return {};
        if (row.overnight && !WallClock::endsNextDay(row.startDate, start, end))
            return {};
        m_writer.rewrite(
            {row.key, row.projectKey, row.text, row.storedStartTime,
             ActivityRewriter::Stored{row.endTime, row.time, row.amount}},
            start, end,
            CTime::GetFormatedTimeFromSeconds(
                int(WallClock::storedSecondsOverMidnight(row.startDate, start, end)), false),
            row.amount);
        return start;
    }

    bool m_continuous;
    ActivityRewriter m_writer;
};

} // namespace

namespace mdlMain {

void LinkActionTimes(bool simple) {
    UnderWatch("linking", [simple] {
        Linker linker(!simple);
        for (const QList<BookingRow>& activities : activitiesByProject(projectsToLink()))
            linker.link(activities);
    });
}

} // namespace mdlMain
