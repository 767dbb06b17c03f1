#pragma once

#include <QString>
#include <QStringList>

// The copies of delivered reports that a start is writing, noted in the file " Renewal" of the
// report folder: a copy's name goes in before the copy is written and out once it is whole or kept
// its earlier bytes. A name found there at the next start is a copy a start stopped writing (the
// program killed, the power lost): only such a copy may be cut, and only it is written anew
// whatever it holds. Every other copy is whole as its last writer left it.
class RenewalMark {
public:
    // Reads the names an earlier start left.
    explicit RenewalMark(const QString& reportFolder);

    // Names are paths within the report folder: "Rechnung.krpt", "Rechnung Resources/Logo.png".
    bool holds(const QString& name) const { return m_names.contains(name); }
    const QStringList& names() const { return m_names; }
    // Notes the copy before it is written; false with the reason (German) when the note could not
    // be stored, and then the copy must not be written.
    bool add(const QString& name, QString* reason);
    // Takes the copy's name out.
    void remove(const QString& name);

private:
    bool store(QString* reason);

    QString m_path;
    QStringList m_names;
};
