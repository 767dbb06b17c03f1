/*
 * Steers a print job into a PDF file by answering the print dialog, then reads the file back with
 * the pdftotext program. pages() gives running text, while layout() gives page sizes and word
 * boxes, on which the Layout methods check margins and overlaps. A run of pdftotext that does not
 * finish within 30 seconds gives an empty result.
 */
#include "support/PdfPrint.h"

#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

DialogAnswers::Action PdfPrint::into(const QString& pdf) {
    return [pdf](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        // Other dialogs met on the way to printing get their default button, so one action serves
        // the whole course.
        if (!print) {
            DialogAnswers::pressDefault(dialog);
            return;
        }
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        dialog.done(QDialog::Accepted);
    };
}

QStringList PdfPrint::pages(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(30000))
        return {};
    // pdftotext ends each page with a form feed, which would leave an empty part after the last
    // page. Skipping empty parts also drops a page without text, so an index here counts only
    // pages with output.
    return QString::fromUtf8(text.readAllStandardOutput())
        .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

PdfPrint::Layout PdfPrint::layout(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    Layout found;
    if (!text.waitForFinished(30000))
        return found;
    // One pattern for both tags keeps the matches in document order, which ties words to their
    // page. Groups 1 and 2 are filled for a page, 3 to 7 for a word.
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|"
                       "<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" xMax=\"([\\d.-]+)\" "
                       "yMax=\"([\\d.-]+)\">([^<]*)</word>"));
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (!m.captured(1).isEmpty()) {
            found.pages << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        const QPointF from(m.captured(3).toDouble(), m.captured(4).toDouble());
        const QPointF to(m.captured(5).toDouble(), m.captured(6).toDouble());
        // The word belongs to the page tag met last: after two page tags its index is 1.
        found.words << Word{int(found.pages.size()) - 1, m.captured(7), QRectF(from, to)};
    }
    return found;
}

QStringList PdfPrint::Layout::outside(double margin) const {
    QStringList out;
    for (const Word& word : words) {
        const QRectF page = QRectF(QPointF(0, 0), pages.value(word.page))
                                .adjusted(margin, margin, -margin, -margin);
        // A word partly beyond the margin counts as outside too. On a page of 595 by 842 with
        // margin 20, its box must lie within 20 to 575 across and 20 to 822 down.
        if (!page.contains(word.box))
            out << QStringLiteral("%1:%2").arg(word.page + 1).arg(word.text);
    }
    return out;
}

QStringList PdfPrint::Layout::overlaps() const {
    QStringList found;
    // Glyph boxes of neighbouring lines touch; a point of overlap is drawing over each other.
    const auto inner = [](const QRectF& box) { return box.adjusted(0.5, 1, -0.5, -1); };
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i + 1; j < words.size() && words[j].page == words[i].page; ++j)
            if (inner(words[i].box).intersects(inner(words[j].box)))
                found << QStringLiteral("%1:%2/%3")
                             .arg(words[i].page + 1)
                             .arg(words[i].text, words[j].text);
    return found;
}

QStringList PdfPrint::Layout::pageTexts() const {
    // Starts with one empty text per page, so a page without words keeps its place and the index
    // is the page's.
    QStringList texts(pages.size());
    for (const Word& word : words)
        texts[word.page] += word.text + QLatin1Char(' ');
    return texts;
}
