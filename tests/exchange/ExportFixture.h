#pragma once

#include "support/FreshDatabase.h"
#include "support/RegionScope.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// A project "Export" with no bookings, active in the main window, German regional settings and
// every view switch off. File dialogs are answered with `target` (empty: cancelled); every other
// window with its default button.
class ExportFixture : public FreshDatabase {
protected:
    void SetUp() override;
    void TearDown() override;

    // Answers from here on afresh: what was shown before is forgotten. onShow runs as each
    // window shows, before it is answered.
    void newAnswers(const std::function<void()>& onShow = {});
    double addProject(const QString& name);
    void book(const QString& text, const QString& date, const QString& start, const QString& end,
              const QString& time, double amount, bool action, double project = 0);
    // The sample bookings: program time, an activity with a difficult text, a cost, a revenue.
    void bookEachKind();
    void setOption(const char* name, int value);

    static QByteArray read(const QString& path);
    // Runs a program to its end; its standard output and error, and whether it ended with 0.
    static QString run(const QString& program, const QStringList& arguments, bool& ok);
    // The rows of a booking file as Python's csv module reads them (check_csv.py).
    static QString python();
    static QString pythonCsv(const QString& path, const QString& encoding);
    // The bytes of a file as a golden file holds them: CR as "<CR>" and a line break, other
    // control and non-ASCII bytes as "<8A>".
    static QString visible(const QByteArray& bytes);

    QTemporaryDir out;
    QString target;
    double project = 0;
    qint64 nextKey = 500000;
    RegionScope region{RegionScope::german(), QDateTime(QDate(2025, 6, 2), QTime(8, 0, 0))};
};
