#pragma once

#include <QString>
#include <QtGlobal>

namespace fw {
class ListBox;
}

// Operations on bookings that the main list shows.
namespace mdlMain {

// Selects the next row, from the last hit on (one further when next), whose shown cells contain
// the text; without a hit nothing changes. Every fill of the list starts the search anew.
void SearchALogValue(fw::ListBox& list, const QString& value, bool next);

// Copies (copy true) or moves the booking into the target project and records the new booking,
// and for a move the source, in the rollback step: first starts a new step, the others add to
// it. fromProject empty: the booking's own project. False when nothing was written.
bool CopyMoveFromProgramlog(bool copy, double key, QString fromProject, const QString& toProject,
                            bool first);

// Deletes the booking from the project; whether it is an activity is read from the booking.
void DeleteFromProgramLog(const QString& project, qint64 key);

// What the booking editor shows for a listed booking.
struct EditValues {
    bool found = false;
    double dTKey = 0;
    QString txtProgram;
    QString txtStartDate;
    QString txtStartTime;
    QString txtEndTime;
    QString txtTime;
    QString txtAmount;
};
// The booking of the selected row for the editor in the mode "Edit": the text as listed, the
// dates and times as stored, the amount as "1.234,50" or "-12,50". Not found without a selected
// booking row (none, or a cumulated row) or when the booking is gone.
EditValues SetEditWindowFromActionLog(const fw::ListBox& list);

} // namespace mdlMain
