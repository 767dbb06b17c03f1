/*
 * Builds the effort-estimation example as plain values; nothing is written to a database here.
 * Four projects hold seven activities, numbered 1 to 7 across the project borders, and
 * activityText joins each activity's title with its effort part. The days run on from one project
 * to the next, from 08.09.2011 to 11.09.2011. The list is made anew at each call, so a caller may
 * change its copy.
 */
#include "sampledata/EffortEstimation.h"

namespace sampledata {
namespace {

// Two carriage returns without a line feed divide the parts, so code that splits the text at "\n"
// does not find the border between title and effort.
QString activityText(const QString& title, const QString& effort) {
    return title + QStringLiteral("\r\r") + effort;
}

// Shared by activities 3 to 7; activities 1 and 2 have effort texts of their own in
// effortProjects().
const QString kEffortOpen = QStringLiteral("Aufwand: Der Aufwand besteht aus ...........");

} // namespace

QList<EffortProject> effortProjects() {
    const QString setupEffort =
        QStringLiteral("Aufwand: Im PackageMaker (Installer Mac OS X) und Filestorm Projekt (Disk "
                       "Image) sind Lizenztexte, das \"Corporate Identity\" und Hinweise zum Setup "
                       "für den Anwender zu hinterlegen.");
    const QString requirementsEffort = QStringLiteral(
        "Aufwand: Ist abhängig davon, was für Requirements (minimaler Arbeitsspeicher etc.) "
        "definiert werden. Zu jeder Anforderung ist eine individuelle Meldung hinterlegbar. "
        "Weitere Fehlermeldungen zu einem Abbruch liefert der PackageMaker eigenständig.");
    // The braces fill the members by position: project name, then the activities, each as text,
    // startDate, endTime and duration. These four are all QString, so a swapped pair here, or a
    // changed member order in EffortActivity, would still compile and put the values into the
    // wrong fields.
    return {
        {QStringLiteral("Setup Produkt x"),
         {{activityText(QStringLiteral("1. Es soll das Standard Setup von Mac OS X verwendet "
                                       "werden"),
                        setupEffort),
           QStringLiteral("08.09.2011"), QStringLiteral("00:00:00 Uhr"),
           QStringLiteral("05:00:00 Uhr")},
          {activityText(QStringLiteral("2. Es sollen die Systemvoraussetzungen sichergestellt "
                                       "werden."),
                        requirementsEffort),
           QStringLiteral("08.09.2011"), QStringLiteral("00:00:00 Uhr"),
           QStringLiteral("05:00:00 Uhr")}}},
        {QStringLiteral("Geschäftsregeln Produkt x"),
         {{activityText(QStringLiteral("3. Es ist die Geschäftsregel xy im Produkt umzusetzen. "
                                       "..........."),
                        kEffortOpen),
           QStringLiteral("09.09.2011"), QStringLiteral("00:00:00 Uhr"),
           QStringLiteral("15:00:00 Uhr")},
          {activityText(QStringLiteral("4. Es ist die Geschäftsregel yy im Produkt umzusetzen. "
                                       "..........."),
                        kEffortOpen),
           QStringLiteral("09.09.2011"), QStringLiteral("15:00:00 Uhr"),
           QStringLiteral("20:00:00 Uhr")}}},
        {QStringLiteral("Useability Produkt x"),
         {{activityText(QStringLiteral("5. Die Oberfläche und Handhabung des Produktes soll xyz "
                                       "enthalten. ..........."),
                        kEffortOpen),
           QStringLiteral("10.09.2011"), QStringLiteral("00:00:00 Uhr"),
           QStringLiteral("10:00:00 Uhr")},
          {activityText(QStringLiteral("6. Die Oberfläche und Handhabung des Produktes soll xyy "
                                       "enthalten. ..........."),
                        kEffortOpen),
           QStringLiteral("10.09.2011"), QStringLiteral("10:00:00 Uhr"),
           QStringLiteral("15:00:00 Uhr")}}},
        {QStringLiteral("Errorhandling Produkt x"),
         {{activityText(QStringLiteral("7. Es müssen Debuginformationen im Fehlerfall an die "
                                       "Entwicklung gesendet werden. ..........."),
                        kEffortOpen),
           QStringLiteral("11.09.2011"), QStringLiteral("00:00:00 Uhr"),
           QStringLiteral("20:00:00 Uhr")}}},
    };
}

} // namespace sampledata
