#include "sampledata/SampleTables.h"

#include <QMap>
#include <QString>
#include <gtest/gtest.h>

namespace {

// Each word's counter is how often it occurs in the names of the projects, the sets (each set
// once) and the priced programs, and in the booking texts. Only the first project's name has no
// row. A changed text without its words, or the reverse, shows here.
TEST(SampleTables, DictionaryCountsTheWordsOfTheSampleTexts) {
    QStringList texts;
    for (const auto& row : sampledata::projects())
        texts << QString::fromUtf8(row.project);
    QStringList sets;
    for (const auto& row : sampledata::projectSets())
        if (!sets.contains(QString::fromUtf8(row.projectGroup)))
            sets << QString::fromUtf8(row.projectGroup);
    texts << sets;
    for (const auto& row : sampledata::programs())
        texts << QString::fromUtf8(row.program);
    for (const auto& row : sampledata::bookings())
        texts << QString::fromUtf8(row.program);

    QMap<QString, int> counted;
    for (const QString& text : texts)
        for (const QString& word : text.split(QLatin1Char(' ')))
            ++counted[QString(word).replace(QStringLiteral("ö"), QStringLiteral("_oe_"))];
    counted.remove(QStringLiteral("Teilprojekt1"));

    QMap<QString, int> stored;
    for (const auto& row : sampledata::words())
        stored[QString::fromUtf8(row.word)] = row.counter;
    EXPECT_EQ(stored, counted);
}

} // namespace
