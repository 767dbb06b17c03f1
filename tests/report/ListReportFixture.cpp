/*
 * Sets up a generator over a list of bookings and runs templates on it. Rows are added first with
 * addRow(); run() then writes the template file, generates and returns the recorded draws, which
 * shown() reduces to texts and places() to heights and page breaks.
 */
#include "report/ListReportFixture.h"

#include "fw/Encoding.h"

#include <QDir>

void ListReportFixture::SetUp() {
    LogFixture::SetUp();
    QDir().mkpath(reports());
    rows.setColumns(7, 6);
    generator = std::make_shared<CReportGenerator>();
    generator->setSReportPath(reports());
    generator->setSReportName(QStringLiteral("Test.krpt"));
    generator->setOPreview(&preview);
    generator->setOPreviewThumbnail(&thumbnail);
    generator->setLstActionLog(&rows);
    generator->setSCurrency(QStringLiteral("€"));
}

void ListReportFixture::TearDown() {
    // The generator was given pointers to the rows and both surfaces, and it goes before the base
    // fixture is torn down.
    generator.reset();
    LogFixture::TearDown();
}

QString ListReportFixture::reports() const {
    return path(QStringLiteral("Reports/"));
}

void ListReportFixture::addRow(const Booking& booking, const QString& amount) {
    // The key of the stored booking becomes the seventh column, which ties the row to the
    // database.
    const qint64 key = add(booking);
    rows.AddRow({booking.text, booking.date, booking.start, booking.end, booking.time, amount,
                 QString::number(key)});
}

void ListReportFixture::addRow(const QString& text, const QString& amount) {
    rows.AddRow({text, QStringLiteral("05.05.2025"), QStringLiteral("10:00:00 Uhr"),
                 QStringLiteral("10:30:00 Uhr"), QStringLiteral("00:30:00"), amount,
                 QStringLiteral("0")});
}

QStringList ListReportFixture::run(const QStringList& lines) {
    EXPECT_TRUE(fw::writeTextFile(reports() + QStringLiteral("Test.krpt"),
                                  lines.join(QLatin1Char('\r')), fw::Encoding::MacRoman));
    // Drops the draws of an earlier run, so that only those of this one are returned.
    preview.forget();
    generator->Generate();
    return preview.draws();
}

QStringList ListReportFixture::shown(const QStringList& draws) {
    QStringList found;
    // Cuts at the first quote and drops only the closing one, so quotes inside a text stay.
    for (const QString& draw : draws)
        if (draw.startsWith(QLatin1String("text ")))
            found << draw.section(QLatin1Char('"'), 1).chopped(1);
    return found;
}

QStringList ListReportFixture::places(const QStringList& draws) {
    QStringList found;
    // From "text 355.00,50.00 ..." this takes "355.00,50.00" and then "50.00".
    for (const QString& draw : draws)
        if (draw == QLatin1String("page"))
            found << draw;
        else if (draw.startsWith(QLatin1String("text ")))
            found << draw.section(QLatin1Char(' '), 1, 1).section(QLatin1Char(','), 1);
    return found;
}
