/*
 * Searches the listed bookings and copies, moves, deletes or loads one of them for editing. The
 * list supplies the row and its key, while the stored booking is read again by that key before it
 * is acted on. Single bookings come back at index 1 of the result, so a size below 2 means the
 * booking was not found.
 */
#include "log/mdlMain_listedbookings.h"

#include "common/WallClock.h"
#include "common/mdlMain_amounts.h"
#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "fw/Text.h"
#include "log/mdlMain_fills.h"
#include "log/mdlMain_log.h"

namespace mdlMain {

void SearchALogValue(fw::ListBox& list, const QString& value, bool next) {
    if (value.isEmpty())
        return;
    // After a hit in the last row the search wraps: with 10 rows and the last hit at 9, the
    // position becomes -1 and a next search starts at row 0.
    if (igLastPositionFound == list.ListCount() - 1)
        igLastPositionFound = -1;
    if (next)
        ++igLastPositionFound;
    for (int row = qMax(igLastPositionFound, 0); row < list.ListCount(); ++row) {
        // Column 6 is left out, since it holds a key or a group's price.
        for (int column = 0; column <= 5; ++column) {
            if (!fw::Text::contains(list.Cell(row, column), value))
                continue;
            list.setListIndex(row);
            igLastPositionFound = row;
            return;
        }
    }
}

// Writes the new booking in two calls, first the start under key 0, then end, length and amount
// under the key just created.
bool CopyMoveFromProgramlog(bool copy, double key, QString fromProject, const QString& toProject,
                            bool first) {
    if (fromProject.isEmpty())
        fromProject = CProjects().GetProjectName(key);
    CProjects source;
    source.GetProgramLogValue(key);
    if (source.sPrograms.size() < 2)
        return false;
    const QString text = source.sPrograms[1];
    const bool isAction = source.bActions[1];
    // The start record counts the words again.
    CDictionary().ParseAndAddWords(text, true);
    if (!CProjects().AddInProgramLog(toProject, 0, text, source.sStartDates[1],
                                     source.sStartTimes[1], QString(), QString(), 0, isAction,
                                     false))
        return false;
    // Must directly follow the insert: another booking added to the target in between would change
    // the last key.
    const double copyKey = CProjects().GetLastTKeyFromLog(toProject);
    const QString length = WallClock::shownLength(source.sStartDates[1], source.sStartTimes[1],
                                                  source.sEndTimes[1], source.sTimes[1]);
    CProjects().AddInProgramLog(toProject, copyKey, text, QString(), QString(), source.sEndTimes[1],
                                length, source.dAmounts[1], isAction, true);
    SetRollback(copyKey, first ? QStringLiteral("ins") : QStringLiteral("insAll"));
    if (copy)
        return true;
    // A move deletes the source last, after the copy is written and the source is recorded for
    // rollback.
    SetRollback(source.TKey[1], QStringLiteral("delAll"));
    CProjects().DeleteInProgramLog(fromProject, int(source.TKey[1]), isAction);
    return true;
}

void DeleteFromProgramLog(const QString& project, qint64 key) {
    const QVariant stored = ActiveConnection().scalar(
        QStringLiteral("SELECT IFNULL(bAction, 0) FROM T_SysActionLog WHERE TKey = ?"), {key});
    // No such booking, so there is nothing to delete. A stored NULL kind is read as 0, not as an
    // activity.
    if (!stored.isValid())
        return;
    CProjects().DeleteInProgramLog(project, int(key), stored.toInt() == 1);
}

EditValues SetEditWindowFromActionLog(const fw::ListBox& list) {
    EditValues values;
    const int row = list.ListIndex();
    // Key 0 covers both no selection and a cumulated row.
    const qint64 key = BookingKeyOfRow(list, row);
    if (key == 0)
        return values;
    CProjects booking;
    booking.GetProgramLogValue(double(key));
    if (booking.sPrograms.size() < 2)
        return values;
    values.found = true;
    values.dTKey = double(key);
    values.txtProgram = list.Cell(row, 0);
    values.txtStartDate = booking.sStartDates[1];
    values.txtStartTime = booking.sStartTimes[1];
    values.txtEndTime = booking.sEndTimes[1];
    values.txtTime = booking.sTimes[1];
    values.txtAmount = FormatAmount(booking.dAmounts[1], QStringLiteral("###,##0.00"));
    return values;
}

} // namespace mdlMain
