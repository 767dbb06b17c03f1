#include "fw/Clock.h"

#include <QDateTime>
#include <QFileInfo>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// TZ as it was before the test, put back after it.
class ZoneSetting : public ::testing::Test {
protected:
    void TearDown() override {
        if (m_was.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_was);
        tzset();
    }

    const QByteArray m_was = qEnvironmentVariableIsSet("TZ") ? qgetenv("TZ") : QByteArray();
};

// The kept zone is the system's: local times read before and after are the same.
TEST_F(ZoneSetting, TheKeptZoneIsTheSystemsOwn) {
    if (!QFileInfo::exists(QStringLiteral("/etc/localtime")))
        GTEST_SKIP() << "no /etc/localtime";
    qunsetenv("TZ");
    tzset();
    const QDateTime summer(QDate(2024, 7, 1), QTime(12, 0));
    const QDateTime winter(QDate(2024, 1, 1), QTime(12, 0));
    const int summerOffset = summer.offsetFromUtc();
    const int winterOffset = winter.offsetFromUtc();
    fw::Clock::keepZone();
    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    EXPECT_EQ(QDateTime(QDate(2024, 7, 1), QTime(12, 0)).offsetFromUtc(), summerOffset);
    EXPECT_EQ(QDateTime(QDate(2024, 1, 1), QTime(12, 0)).offsetFromUtc(), winterOffset);
}

TEST_F(ZoneSetting, AZoneTheUserSetStays) {
    qputenv("TZ", "JST-9");
    tzset();
    fw::Clock::keepZone();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("JST-9"));
    EXPECT_EQ(QDateTime(QDate(2024, 7, 1), QTime(12, 0)).offsetFromUtc(), 9 * 3600);
}

} // namespace
