#pragma once

#include "exchange/BookingFile.h"

#include <QByteArray>

// The main window's current view as a booking file: every row of the view, made by the fill of
// the main list and written as its line while the fill makes it, so that neither the page of the
// window's list nor its stop offer after 30 seconds cuts the file. The counter flavour asks the
// fill for its own kinds and forms; the user's switches and formats stay.
struct ViewFile {
    int rows = 0;
    // The whole file, header line included, in the flavour's encoding.
    QByteArray bytes;

    // masked: the amounts stay hidden ("x.xx").
    static ViewFile write(BookingFile::Flavour flavour, bool masked);
};
