#pragma once

#include "projects/ProjectsFixture.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// The sample database emptied, then the example of the archive tests: the default project
// "Alpha" with one booking of each kind (program time, cost, revenue, activity), two program
// prices (one ignored) and three options (text, integer, 0.19); the project "Beta" with one
// booking; the set "Gruppe" of the projects M1, M2 and M3. The kept sums of the action log and
// their triggers are in place, as after the main list's first fill. Messages are confirmed and
// recorded; a yes/no question is answered with OK.
class ArchiveFixture : public ProjectsFixture {
protected:
    ArchiveFixture();
    ~ArchiveFixture() override;
    void SetUp() override;
    void TearDown() override;

    void useExample();
    double keyOf(const QString& project);
    void addBooking(const QString& project, const QString& text, const QString& endTime,
                    double amount, bool action, bool ignored = false);

    // The rows of a table that meet the condition, ordered by key, each as its values in SQL
    // literal form ("'text'", "1", "0.19", "NULL"), without the columns left out.
    QStringList rowsOf(const QString& table, const QString& where = QStringLiteral("1"),
                       const QVariantList& params = {}, const QStringList& leftOut = {});
    // Every table a move touches, the dictionary and the kept sums included, whole.
    QMap<QString, QStringList> everything();
    // The kept sums are those that summing every live booking afresh gives.
    bool keptSumsMatchBookings();

    void selectInNavigator(const QString& name);
    void selectInArchive(const QString& name);
    // The names of the archive window's rows, each followed by " (Projekt)" or " (Gruppe)" as its
    // kind, and " *" where it shows the clock picture.
    QStringList archiveRows();
    // The texts of the messages and questions shown since the test began.
    QStringList messages() const;
    // The message that a move refused by the database shows.
    static const QString kNothingChanged;

private:
    // The Fenster menu with the archive's item.
    std::unique_ptr<FensterMenuBar> m_menuBar;
};
