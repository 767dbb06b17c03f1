/*
 * Points the environment variables and the application folder at the temporary home before a test,
 * and puts the saved variables back after it.
 */
#include "support/TempHome.h"

#include "fw/Folders.h"

#include <QDir>

void TempHome::SetUp() {
    ASSERT_TRUE(home.isValid());
    m_oldHome = qgetenv("HOME");
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    m_oldData = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral(".config")).toUtf8());
    qputenv("XDG_DATA_HOME", path(QStringLiteral(".local/share")).toUtf8());
    // Only "app" is created here; the two XDG folders are merely named.
    QDir().mkpath(path(QStringLiteral("app")));
    fw::Folders::setApplication(path(QStringLiteral("app")));
}

void TempHome::TearDown() {
    fw::Folders::setApplication(QString());
    qputenv("HOME", m_oldHome);
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
    qputenv("XDG_DATA_HOME", m_oldData);
}

QString TempHome::path(const QString& relative) const {
    return relative.isEmpty() ? home.path() : home.path() + QLatin1Char('/') + relative;
}
