#pragma once

#include "fw/ListBox.h"
#include "fw/RecordingSurface.h"
#include "log/LogFixture.h"
#include "report/engine/CReportGenerator.h"

#include <QStringList>
#include <memory>

// A report over a list of rows whose bookings are in the project database: an empty database,
// a report folder in the temporary home and a generator that previews onto two recording pages
// (500 x 800 points), the list's rows in the main list's seven columns.
class ListReportFixture : public LogFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The report folder, ending with "/".
    QString reports() const;
    // A row as the main list shows it, for a booking written into the database.
    void addRow(const Booking& booking, const QString& amount);
    // A row whose booking key is 0.
    void addRow(const QString& text, const QString& amount = QStringLiteral("1,00 €"));

    // Writes the template as "Test.krpt", runs it as a preview and gives the draw pass's draws.
    QStringList run(const QStringList& lines);
    // The texts drawn, in order.
    static QStringList shown(const QStringList& draws);
    // The y of each text draw and "page" for each new page.
    static QStringList places(const QStringList& draws);

    fw::ListBox rows;
    std::shared_ptr<CReportGenerator> generator;
    fw::RecordingSurface preview{500, 800};
    fw::RecordingSurface thumbnail{500, 800};
};
