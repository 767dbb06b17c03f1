#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <stdexcept>

// A piece of SQL with the values bound to its "?" placeholders, in their order.
struct SqlPart {
    QString text;
    QVariantList params;

    bool isEmpty() const { return text.isEmpty(); }
    SqlPart& operator+=(const SqlPart& other);
    // The statement with every value written as an SQL literal, for reading and reuse.
    QString inlined() const;
};

// A filter or view that cannot become a query; the message is for the user.
class LogQueryError : public std::runtime_error {
public:
    explicit LogQueryError(const QString& message);
    QString message() const;
};

// The kinds of bookings a view shows: its four check boxes.
struct LogKinds {
    bool costs = false;
    bool revenues = false;
    bool actions = false;
    bool programs = false;
    // Beside the kinds chosen, the program time of these projects (in a set, the members whose
    // work is their program time while others' is their activities).
    QList<qint64> programsIn;

    // The condition on sEndTime, dAmount and bAction (and dProjectKey for programsIn); empty
    // when every kind is shown.
    SqlPart condition() const;
};

// What the user typed into the filter window: a free text whose alternatives are separated by
// "b&" ("*" matches any run of characters) and one or two dates (dd.mm.yyyy, "*" allowed).
struct LogFilter {
    QString value;
    QString date1;
    QString date2;
    // The text is a booking's whole text, matched exactly: no alternatives, no jokers.
    bool exactText = false;

    bool isEmpty() const { return value.isEmpty() && date1.isEmpty() && date2.isEmpty(); }
    // The condition on sProgram and daStartDate; empty for an empty filter. Throws
    // LogQueryError for a date that is no date.
    SqlPart condition() const;
};

// A row of a selection in the list's own order, by its number (from 1) and its sort key: date,
// end time, kind and row id. With the date alone as its key it stands for the last row before
// that day's first.
struct LogAnchor {
    int row = 0;
    QVariantList key;
};

// The one description of an action-log selection. Every statement on it (the rows, a page of
// them, the totals, the groups, the day count) is built from this structure.
class LogQuery {
public:
    // The projects whose bookings are selected: one project, or the members of a set.
    QList<qint64> projectKeys;
    LogKinds kinds;
    LogFilter filter;
    // The drill-down window: one day and a span of times, in force when all three are given.
    QString viewDate;
    QString viewStartTime;
    QString viewEndTime;
    // Only the bookings of these days (yyyy-mm-dd); every day when empty.
    QStringList days;
    bool orderByName = false;
    bool dateASC = false;
    // Header sort such as "dAmount DESC"; takes precedence over the two switches above.
    QString orderBy;

    bool hasViewWindow() const;
    // " WHERE ..." over T_SysActionLog.
    SqlPart where() const;
    // " ORDER BY ...": the sort columns, then the row id, so that rows alike in every sort
    // column come in the order they were booked, in the list and in every paper printed from
    // it. rowId: the row id as the statement names it.
    QString order(const QString& rowId = QStringLiteral("rowid")) const;
    // The statement of the rows numbered fromRow to toRow (from 1, both included; toRow -1:
    // every row). A page of rows also gives each row's id (iRowId); after, a row before the
    // page in the list's own order, lets the page be found from there instead of by counting
    // every row before it.
    SqlPart select(int fromRow, int toRow, const LogAnchor* after = nullptr) const;
    // The statement of every row in the order of select(0, -1), each with only what tells it
    // apart: TKey, dProjectKey, bAction, sEndTime, dAmount.
    SqlPart selectKeys() const;
    // The columns of every row the statement gives, in its order (a page's row id before them).
    static QStringList columns();
    // The list's own order, newest first, in which a page can be found from a row before it.
    bool seeksFromAnchor() const;

    // The keys of a key list "3;7;12", or of the project of that name when the list is empty.
    static QList<qint64> keysOf(const QString& project, const QString& projectKeys);

    // SQL of the whole seconds of the duration column sTime ("01:30:00", more hour digits
    // allowed); 0 for any other text. row: what the column names are taken from, such as "NEW.".
    static QString secondsOfTime(const QString& row = {});
    // SQL of dAmount in whole cents, rounded exactly as a row shows it, as every amount is
    // rounded before it is added.
    static QString centsOfAmount(const QString& row = {});

private:
    QString sortColumns() const;
};
