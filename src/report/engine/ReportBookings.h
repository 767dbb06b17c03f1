#pragma once

#include <QHash>
#include <QString>

class ViewRows;

// What a report run reads of the project database about the rows of its view: for each booking
// its project and stored duration, for each project its VAT rate, whether its amounts include VAT
// and its first and last booking, and the VAT rate of the display options. The projects and the
// options are read once per run and kept until it ends; the bookings a stretch of rows at a time,
// in one query over their keys, of which only the stretch at hand is kept, whatever the size of
// the view. Without an open database, or for a booking deleted since the view was read, nothing
// is found.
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

    void reset(ViewRows* rows);
    // The booking of the row (from 0) of the view; not found for a cumulated row.
    const Booking& bookingOfRow(int row);
    const Project& project(double projectKey);
    // The VAT rate of the display options.
    double programTaxes();

private:
    void loadFrom(int row);
    qint64 firstOrLast(double projectKey, bool last) const;

    ViewRows* m_viewRows = nullptr;
    QHash<int, Booking> m_rows;
    QHash<double, Project> m_projects;
    double m_programTaxes = 0;
    bool m_programTaxesRead = false;
    Booking m_none;
};
