#pragma once

#include "report/engine/CReportGenerator.h"

#include <QString>
#include <vector>

class QTextDocument;

// Colours a report template's source by the words of the report language: commands blue, fields
// red, block words orange, comments green, the rest black. The first call colours the whole
// text; every later call compares the text line by line with the lines it remembers and
// recolours only the first line that differs, so a key press costs one line. Positions are
// 1-based, as the remembered lines keep them; lines end in a line feed.
class CReportsSyntaxHighlighting : public CReportGenerator {
public:
    void SyntaxHighlighting(QTextDocument& text) override;
    // Forgets the remembered lines; the next call compares against nothing.
    void SyntaxHighlightingInit() override;

    // The line of the cache (1-based); its text is kept up to 1000 UTF-8 bytes.
    struct stLines {
        qint32 iLine = 0;
        QString sLine;
        qint32 iStart = 0;
        qint32 iEnd = 0;
    };

private:
    void SyntaxHighlightingGetInformations(const QString& text);
    void SyntaxHighlightingAddLine(const QString& line);
    QString SyntaxHighlightingGetChangedLine(const QString& text);
    void SyntaxHighlightingLine(QTextDocument& document, const QString& text);
    void Highlight(QTextDocument& document, const QString& text, int first, int last);

    // The line cache; element 0 is a placeholder that never holds a line.
    std::vector<stLines> oLines{stLines()};
    stLines AddLine;
    int iChangedLine = 0;
    bool IsCompleteHighlighted = false;
};
