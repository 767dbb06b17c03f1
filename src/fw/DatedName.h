#pragma once

#include <QString>

namespace fw {

// A free name in folder for a file kept under a date: "<stem> <what> <date> <time><suffix>",
// dated now ("2026-03-09 10-15-00"), with "-<n>" added before the suffix where that name is taken.
QString DatedFreeName(const QString& folder, const QString& stem, const QString& what,
                      const QString& suffix);

} // namespace fw
