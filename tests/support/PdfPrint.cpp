#include "support/PdfPrint.h"

#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>

DialogAnswers::Action PdfPrint::into(const QString& pdf) {
    return [pdf](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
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
    return QString::fromUtf8(text.readAllStandardOutput())
        .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}
