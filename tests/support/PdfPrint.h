#pragma once

#include "support/DialogAnswers.h"

#include <QString>
#include <QStringList>

// Printing into a PDF file and reading it back as text, for tests of printed output.
class PdfPrint {
public:
    // Answers the print dialog by printing into pdf; every other window gets its default button.
    static DialogAnswers::Action into(const QString& pdf);
    // The text of each page of the file as pdftotext lays it out; nothing when it cannot be read.
    static QStringList pages(const QString& pdf);
};
