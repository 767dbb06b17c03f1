#pragma once

#include "fw/TextEncoder.h"

#include <QByteArray>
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
// restored. Names are compared without letter case.
class PlugInAnswer {
public:
    explicit PlugInAnswer(const QStringList& columns);

    void append(const fw::Row& row);
    QByteArray bytes() const;

private:
    enum class Form { Date, Number, Text };
    QString field(const fw::Row& row, int column) const;

    QList<Form> m_forms;
    // Each line is put together here and then encoded onto the answer.
    QString m_line;
    fw::TextEncoder m_answer;
};
