/*
 * Gives the report tests a temporary home with a report folder, a generator that draws on
 * recording surfaces, and answers for the dialogs. Tests pass script lines to run() and filter the
 * returned draws with drawsWith(); printTo() has the print dialog answered into a PDF instead.
 */
#include "report/ReportFixture.h"

#include "fw/Encoding.h"
#include "fw/PrinterSurface.h"
#include "support/PdfPrint.h"

#include <QDir>

void ReportFixture::SetUp() {
    TempHome::SetUp();
    answers = std::make_unique<DialogAnswers>();
    QDir().mkpath(reports());
    generator = std::make_shared<CReportGenerator>();
    generator->setSReportPath(reports());
    generator->setSReportName(QStringLiteral("Test.krpt"));
    generator->setOPreview(&preview);
    generator->setOPreviewThumbnail(&thumbnail);
}

void ReportFixture::TearDown() {
    // The tap is static and may still refer to a list local to the test body that has just ended.
    fw::PrinterSurface::setJobTap({});
    answers.reset();
    TempHome::TearDown();
}

QString ReportFixture::reports() const {
    return path(QStringLiteral("Reports/"));
}

void ReportFixture::writeTemplate(const QString& name, const QStringList& lines) {
    // A failed write ends only this function; the caller goes on.
    ASSERT_TRUE(fw::writeTextFile(reports() + name + QStringLiteral(".krpt"),
                                  lines.join(QLatin1Char('\r')), fw::Encoding::MacRoman));
}

QStringList ReportFixture::run(const QStringList& lines) {
    writeTemplate(QStringLiteral("Test"), lines);
    // The surfaces are kept between runs, so the draws of an earlier one are dropped first.
    preview.forget();
    thumbnail.forget();
    generator->Generate();
    return preview.draws();
}

QStringList ReportFixture::drawsWith(const QStringList& draws, const QString& word) {
    // A kind of draw is its first word; any other word is looked for anywhere.
    const bool kind = QStringList{"text", "line", "picture", "clear", "page"}.contains(word);
    QStringList found;
    for (const QString& draw : draws)
        if (kind ? draw.section(QLatin1Char(' '), 0, 0) == word : draw.contains(word))
            found.append(draw);
    return found;
}

void ReportFixture::printTo(const QString& pdf) {
    answers.reset(); // before the new one takes the seam
    answers = std::make_unique<DialogAnswers>(PdfPrint::into(pdf));
}

QStringList ReportFixture::results() const {
    QStringList all = generator->sScript().split(QStringLiteral("\r\n"));
    // Text that ends in a line break splits into one empty piece too many: "a\r\nb\r\n" gives a, b
    // and an empty string.
    all.removeLast();
    return all;
}
