/*
 * Builds a name from the present second and counts up until no file has it.
 */
#include "fw/DatedName.h"

#include "fw/Clock.h"

#include <QDir>
#include <QFileInfo>

namespace fw {

QString DatedFreeName(const QString& folder, const QString& stem, const QString& what,
                      const QString& suffix) {
    const QString dated =
        QDir(folder).filePath(stem + QLatin1Char(' ') + what + QLatin1Char(' ') +
                              Clock::now().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")));
    QString name = dated + suffix;
    // The first name goes without a number: a second file within the same second gets "-2", a
    // third "-3".
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = dated + QLatin1Char('-') + QString::number(n) + suffix;
    return name;
}

} // namespace fw
