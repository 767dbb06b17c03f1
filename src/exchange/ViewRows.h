#pragma once

#include "exchange/BookingFile.h"

#include <QList>
#include <QString>

// The rows of the main window's current view as a booking file takes them: made by the fill of
// the main list, every row of the view, into a list of the export's own, so that neither the
// page of the window's list nor its stop offer after 30 seconds cuts the file. The counter
// flavour asks the fill for its own kinds and forms; the user's switches and formats stay.
struct ViewRows {
    QString heading; // the kinds heading of the view
    QList<BookingFile::Row> rows;

    static ViewRows read(BookingFile::Flavour flavour);
};
