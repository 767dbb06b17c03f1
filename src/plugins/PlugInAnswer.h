#pragma once

#include "fw/TextEncoder.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

namespace fw {
class Row;
}

// The answer file's text for the invoice plug-in: a line per row, its fields joined by ";",
// neither quoted nor escaped, each line ended by CR LF, no header; MacRoman. A first column
// "sStartDate" is written as dd.mm.yyyy (as stored when it is no date); "TKey" and every name
// beginning with "d" as a number in the regional form; any other field as text with its umlauts
// restored. Names are compared without letter case. The answer goes onto its file a stretch at a
// time, so that a long one is never held whole.
class PlugInAnswer {
public:
    PlugInAnswer(const QStringList& columns, QIODevice& out);

    // false when the file took not all of it.
    bool append(const fw::Row& row);
    // Writes the rest; false when the file took not all of the answer.
    bool finish();

private:
    enum class Form { Date, Number, Text };
    QString field(const fw::Row& row, int column) const;
    bool writeOut();

    QList<Form> m_forms;
    QIODevice& m_out;
    // Each line is put together here and then encoded onto the answer.
    QString m_line;
    fw::TextEncoder m_answer;
    qsizetype m_pending = 0;
    qint64 m_written = 0;
    // Where the file holds a character the encoding lacks: made "?" at the end, unless the
    // answer's own text held the substitute character.
    QList<qint64> m_lacking;
};
