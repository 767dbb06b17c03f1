#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A test fixture that points HOME and the XDG folders at a fresh temporary folder, so the
// program's Documents, Preferences and Desktop folders are the test's own.
class TempHome : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Absolute path inside the temporary home, without a trailing "/" unless given.
    QString path(const QString& relative = {}) const;

    QTemporaryDir home;

private:
    QByteArray m_oldHome, m_oldConfig, m_oldData;
};
