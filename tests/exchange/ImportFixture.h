#pragma once

#include "exchange/ExportFixture.h"

#include <QStringList>

// The export's project "Export" and a second project "Ziel" to import into, with the action
// log's views and kept sums as the main list's first fill leaves them.
class ImportFixture : public ExportFixture {
protected:
    void SetUp() override;

    // Writes the bytes into the temporary folder; the file's path.
    QString file(const QString& name, const QByteArray& bytes);
    // Imports the file into the project; the messages shown, "" when none.
    QString import(const QString& path, bool sync, const QString& into = "Ziel");
    // The messages shown since the last newAnswers(), one a line, each as composed: its line
    // breaks as CR, without the window's leading blank lines.
    QString messages() const;
    // The project's bookings as "text|date|start|end|time|amount|action", sorted.
    QStringList bookings(const QString& project);
    // Whether the kept sums equal what the bookings give: they are made afresh and compared.
    void expectKeptSumsAgree();

    double ziel = 0;
};
