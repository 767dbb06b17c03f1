#pragma once

#include <QString>

class QTextDocument;

// The text of a template source as the editor reads and writes it: lines end in a line feed,
// and every character stands at its position in the document.
QString SourceText(const QTextDocument& document);
