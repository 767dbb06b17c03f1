#include "fw/DesktopZone.h"

#include "support/LocalZone.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// The desktop's zone by a name another desktop knows: a name the zone database lacks ("US/Eastern"
// is a link) and a copy of a zone file are named by the zone whose file holds the same bytes, a
// zone's own name before that of a link to it (America/Marigot links to America/Puerto_Rico); a
// rule and a file of no zone have no name.
TEST(DesktopZone, IsNamedByANameTheZoneDatabaseKnows) {
    QTemporaryDir copies;
    const QString copy = copies.filePath("localtime");
    const QString changed = copies.filePath("geändert");
    const QString puertoRico = copies.filePath("puerto_rico");
    ASSERT_TRUE(QFile::copy("/usr/share/zoneinfo/America/Puerto_Rico", puertoRico));
    ASSERT_TRUE(QFile::copy("/usr/share/zoneinfo/US/Eastern", copy));
    ASSERT_TRUE(QFile::copy(copy, changed));
    QFile more(changed);
    ASSERT_TRUE(more.open(QIODevice::Append));
    more.write("\n");
    more.close();
    struct Case {
        QByteArray tz;
        QByteArray name;
    };
    for (const Case& c :
         {Case{"Europe/Berlin", "Europe/Berlin"}, Case{"US/Eastern", "America/New_York"},
          Case{":" + QFile::encodeName(copy), "America/New_York"},
          Case{QFile::encodeName(copy), "America/New_York"},
          Case{":" + QFile::encodeName(puertoRico), "America/Puerto_Rico"},
          Case{":" + QFile::encodeName(changed), ""}, Case{"CET-1CEST,M3.5.0,M10.5.0/3", ""}}) {
        SCOPED_TRACE(c.tz.toStdString());
        const LocalZone zone(c.tz);
        EXPECT_EQ(fw::DesktopZone::name(), c.name);
    }
}

} // namespace
