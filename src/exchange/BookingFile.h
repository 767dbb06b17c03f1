#pragma once

#include "fw/Encoding.h"

#include <QString>
#include <QStringList>

// The booking exchange file: one semicolon-separated line per booking under a header line, in
// one of three flavours. This writes the lines and names their encoding; which rows go in is the
// export's.
class BookingFile {
public:
    enum class Flavour {
        Macintosh,   // MacRoman, typed header, quoted text, type letter
        Windows,     // the same in Windows-1252
        Horacounter, // Windows-1252, counter header, plain text, no type letter, no " Uhr"
    };
    enum class Kind { Program, Activity, Cost, Revenue };

    // One row of the exported view: the texts of its first five cells as the list shows them,
    // and its amount as a number (a revenue negative, as stored).
    struct Row {
        QString text;
        QString date;
        QString start;
        QString end;
        QString duration;
        double amount = 0;
        Kind kind = Kind::Program;
    };

    // masked: the amounts stay hidden ("x.xx") as the list shows them.
    BookingFile(Flavour flavour, const QString& kindsHeading, bool masked);

    static Flavour flavourOf(bool horacounter, bool windows);
    // A booking text between double quotes, a quote inside it doubled, so that a quote followed
    // by ";" cannot end the field.
    static QString quoted(const QString& text);

    QString header() const;
    // Appends the row's line and its carriage return.
    void appendLine(QString& out, const Row& row) const;
    fw::Encoding encoding() const;

private:
    void appendText(QString& out, const QString& text) const;
    QString amount(const Row& row) const;
    QString time(const QString& cell) const;

    Flavour m_flavour;
    QString m_heading;
    bool m_masked;
};
