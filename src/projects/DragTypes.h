#pragma once

#include <QString>

// The drag data of this program: each type is a MIME type of its own, named after the
// four-character type the lists exchange.
namespace DragTypes {

inline QString mime(const char* type) {
    return QStringLiteral("application/x-kvht-") + QLatin1String(type);
}

// A project or set dragged out of the navigator; its name.
inline const QString kSwit = mime("Swit");
// An archived project or set dragged out of the archive window; its name.
inline const QString kArch = mime("Arch");
// Bookings dragged out of the main list; the list's selected rows are the bookings.
inline const QString kProL = mime("ProL");

} // namespace DragTypes
