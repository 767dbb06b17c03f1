#pragma once

#include <QList>
#include <QString>

// The effort-estimation example that every project database receives once: four projects of
// one product, each priced at 50 per hour, with numbered activities, grouped in one set.
// Texts are plain (not in stored form): the data classes escape them.
namespace sampledata {

struct EffortActivity {
    QString text; // title line, two carriage returns, effort line
    QString startDate;
    QString endTime;
    QString duration;
};

struct EffortProject {
    QString name;
    QList<EffortActivity> activities;
};

// The global option that records that the example was added (-1).
inline const QString kEffortGuardOption = QStringLiteral("DemoExpenditure1");
inline const QString kEffortProjectSet = QStringLiteral("Beispiel: Aufwandsschätzung");
inline const QString kEffortPrice = QStringLiteral("50,00");
inline const QString kEffortStartTime = QStringLiteral("00:00:00 Uhr");

// The four projects in the order in which they are added.
QList<EffortProject> effortProjects();

} // namespace sampledata
