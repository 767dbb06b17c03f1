#include "report/authoring/SourceText.h"

#include <QTextDocument>

QString SourceText(const QTextDocument& document) {
    // The raw text keeps the characters that the plain text would change (a non-breaking blank);
    // only the separators of paragraphs and lines become line feeds.
    QString text = document.toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    return text;
}
