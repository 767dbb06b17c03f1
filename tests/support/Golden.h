#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// Compares a program's real output with a golden file checked in beside the tests (after it was
// checked by hand against the description of the data). KVHT_UPDATE_GOLDEN=1 writes the file
// anew instead; review the difference before committing it.
inline void expectGolden(const QString& relativePath, const QString& actual) {
    const QString file = QStringLiteral(KVHT_TESTS_DIR "/") + relativePath;
    if (qEnvironmentVariableIsSet("KVHT_UPDATE_GOLDEN")) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
        return;
    }
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
    const QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    const QStringList lines = actual.split(QLatin1Char('\n'));
    int shown = 0;
    for (qsizetype i = 0; i < qMax(expected.size(), lines.size()) && shown < 10; ++i) {
        if (expected.value(i) == lines.value(i))
            continue;
        ++shown;
        ADD_FAILURE() << relativePath.toStdString() << ":" << i + 1
                      << "\n  expected: " << expected.value(i).toStdString()
                      << "\n  actual:   " << lines.value(i).toStdString();
    }
}
