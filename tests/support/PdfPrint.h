#pragma once

#include "support/DialogAnswers.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// Printing into a PDF file and reading it back as text, for tests of printed output.
class PdfPrint {
public:
    // Answers the print dialog by printing into pdf; every other window gets its default button.
    static DialogAnswers::Action into(const QString& pdf);
    // The text of each page of the file as pdftotext lays it out; nothing when it cannot be read.
    static QStringList pages(const QString& pdf);

    // A word as pdftotext -bbox places it, in points from its page's top left corner.
    struct Word {
        int page = 0;
        QString text;
        QRectF box;
    };
    struct Layout {
        // The size of each page.
        QList<QSizeF> pages;
        QList<Word> words;
        // The words that reach beyond their page's edges less the margin, as "page:text".
        QStringList outside(double margin) const;
        // The pairs of words of a page drawn over each other, as "page:text/text".
        QStringList overlaps() const;
        // The text of each page, its words parted by blanks.
        QStringList pageTexts() const;
    };
    static Layout layout(const QString& pdf);
};
