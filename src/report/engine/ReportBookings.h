#pragma once

#include "log/LogQuery.h"
#include "log/LogTotals.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class ViewRows;

// What a report run reads of the project database about the rows of its view: for each booking
// its project and stored duration, for each project its VAT rate, whether its amounts include VAT
// and its first and last booking, and the VAT rate of the display options; what the main window's
// totals count of the view and the earliest and latest date of its bookings. The projects, the
// options, the totals and the dates are read once per run and kept until it ends; the bookings a
// stretch of rows at a time, in one query over their keys, of which only the stretch at hand is
// kept, whatever the size of the view. Without an open database, or for a booking deleted since
// the view was read, nothing is found.
class ReportBookings {
public:
    struct Booking {
        bool found = false;
        double projectKey = 0;
        QString project;    // as the user reads it
        QString storedTime; // the stored length as its row shows it
    };
    struct Project {
        double rate = 0;      // "ProjectTaxes": -1 no VAT, 0 not set
        bool withVat = false; // "WithMwSt": the amounts include VAT
        qint64 firstKey = -1; // the earliest and the latest booking by start date, end time
        qint64 lastKey = -1;
    };

    // The earliest and the latest date of the bookings, as German date texts ("06.01.2026").
    struct Period {
        QString first;
        QString last;
    };

    // The VAT of the view as a whole: one rate and mode where all its projects share them; else
    // each rate once in member order, and the VAT the main window sums over the members' shares
    // of its net total, that of the members who book without VAT apart.
    struct ViewVat {
        QList<double> rates;
        bool withVat = false;
        bool single = true;
        double net = 0;
        double vat = 0;
        double vatOnTop = 0;
    };

    void reset(ViewRows* rows);
    // The booking of the row (from 0) of the view; not found for a cumulated row.
    const Booking& bookingOfRow(int row);
    const Project& project(double projectKey);
    // The VAT rate of the display options.
    double programTaxes();
    // The VAT rate the project bills with: its own, the display options' where it has none, 0
    // without VAT.
    double rateOf(double projectKey);
    // The selection of the bookings the rows stand for; none for rows of no view, or where it
    // cannot be made.
    const std::optional<LogQuery>& selection();
    // The view's totals as the main window sums them; none without a selection.
    const std::optional<LogSums>& sums();
    // Whether a row of the kind in the project adds to the view's totals; every row does
    // without a selection.
    bool counts(const QString& kind, double projectKey);
    // The dates of the bookings the rows show, whatever their order; those the groups of a
    // cumulated view hold. Empty without rows.
    const Period& period();
    // name: the set the view shows, where it shows one of several rates.
    const ViewVat& viewVat(const QString& name);

private:
    void loadFrom(int row);
    qint64 firstOrLast(double projectKey, bool last) const;
    // The period read from the rows' date cells; from the first and the last only in date order.
    Period periodOfRows(bool inDateOrder);
    Period periodOfGroups(const LogQuery& groups) const;

    ViewRows* m_viewRows = nullptr;
    QHash<int, Booking> m_rows;
    QHash<double, Project> m_projects;
    double m_programTaxes = 0;
    bool m_programTaxesRead = false;
    std::optional<LogQuery> m_selection;
    bool m_selectionRead = false;
    std::optional<LogSums> m_sums;
    bool m_sumsRead = false;
    std::optional<Period> m_period;
    std::optional<ViewVat> m_viewVat;
    Booking m_none;
};
