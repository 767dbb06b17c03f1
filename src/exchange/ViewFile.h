#pragma once

#include "exchange/BookingFile.h"

class QFileDevice;

// The main window's current view as a booking file: every row of the view, made by the fill of
// the main list and written as its line while the fill makes it, so that neither the page of the
// window's list nor its stop offer after 30 seconds cuts the file, and the file never stands
// whole in memory. The counter flavour asks the fill for its own kinds and forms; the user's
// switches and formats stay.
struct ViewFile {
    // The rows written, header line aside.
    int rows = 0;
    // Every byte reached the device.
    bool written = false;
    // The rows whose texts the flavour's encoding cannot hold: they stand in the file with "?"
    // for what it lacks. The first of those texts.
    int textsNotHeld = 0;
    QString firstNotHeld;

    // The view gives the flavour at least one row: read up to its first row, or, for a
    // cumulated view, whose groups sum every booking, taken from the main list that shows them.
    static bool hasRows(BookingFile::Flavour flavour);
    // Writes the file, header line included, in the flavour's encoding into out, open for
    // writing and empty. masked: the amounts stay hidden ("x.xx").
    static ViewFile write(QFileDevice& out, BookingFile::Flavour flavour, bool masked);
};
