#pragma once

#include <QString>

class ProjectList;
class QPixmap;

// The project rows of the navigator: picture by the project's kind and flags, and the emphasis
// of the default project.
namespace NavigatorRows {

inline const QString kSet = QStringLiteral("True");
inline const QString kProject = QStringLiteral("False");

// Price master over log-all over the kind of its bookings (costs only, revenues only, mixed).
const QPixmap* picture(const QString& project, bool logAll, bool priceMaster);
// Column 1 "False", the picture, and bold italics for the default project.
void styleProjectRow(ProjectList& list, int row, const QPixmap* picture, bool isDefault);

} // namespace NavigatorRows
