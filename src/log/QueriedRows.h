#pragma once

#include "log/LogRowWriter.h"
#include "log/LogTargets.h"
#include "log/ViewRows.h"

#include <QHash>
#include <QList>

// The rows of a view of bookings read from the database rather than from a list: first the
// booking keys of the view in its order (no further than the count asked for), then the rows a
// stretch at a time by their keys, made as the main list's fill makes them, with every time cell.
// Of the whole view only its keys stand in memory.
class QueriedRows final : public ViewRows {
public:
    // The view and the drill-down window as the list's fill takes them.
    QueriedRows(const LogView& view, const QString& viewDate, const QString& viewStartTime,
                const QString& viewEndTime);

    int count(int atMost = INT_MAX) override;
    const LogRow& row(int index) override;
    qint64 bookingKey(int index) override;
    void refresh() override;
    std::optional<LogQuery> bookings() override;

private:
    void readKeys(int atMost);
    void readStretch(int first);
    // The rows of the keys made anew, in their order; a booking gone since gives an empty row.
    QList<LogRow> rowsOf(const QList<qint64>& keys);
    // Says once why the view could not be read; what was read stays.
    void failed(const QString& message);

    LogTargets m_targets;
    LogView m_view;
    QString m_viewDate;
    QString m_viewStartTime;
    QString m_viewEndTime;
    LogRowWriter m_writer;
    QList<qint64> m_keys;
    // Every key of the view is read, not only the first ones.
    bool m_allKeys = false;
    bool m_failed = false;
    // The stretch of rows read last and the index of its first.
    QList<LogRow> m_stretch;
    int m_first = 0;
    // The first and the last row, which a report's head asks for beside the row at hand.
    QHash<int, LogRow> m_ends;
    LogRow m_none;
};
