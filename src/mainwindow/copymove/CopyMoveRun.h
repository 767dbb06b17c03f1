#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Copies or moves bookings into another project in one step: every booking is written anew
// into the target under a new key, as the booking writer files it, and a move deletes the
// sources. Either all bookings are handled or none; the run is one rollback step.
namespace CopyMoveRun {

// The bookings in their order; sources of any project. Empty on success, else why nothing was
// changed (the earlier rollback step then stays).
QString Run(bool copy, const QList<qint64>& keys, const QString& target);

} // namespace CopyMoveRun
