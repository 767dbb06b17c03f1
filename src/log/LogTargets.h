#pragma once

#include "log/LogQuery.h"

#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPixmap;
class LogRowSink;
namespace fw {
class ListBox;
}

// The labels of the totals block under the main list.
struct LogTotalsLabels {
    QLabel* lblCompleteTime = nullptr;
    QLabel* lblCosts = nullptr;
    QLabel* lblTax = nullptr;
    QLabel* lblTaxes = nullptr;
    QLabel* lblExchange = nullptr;
    QLabel* lblProfit = nullptr;
};

// The row pictures of activities, calculated activities, costs and revenues.
struct LogPictures {
    const QPixmap* Text = nullptr;
    const QPixmap* TextCalc = nullptr;
    const QPixmap* Costs = nullptr;
    const QPixmap* Exchange = nullptr;
};

// Where a fill of the main list writes. The main window passes its own controls.
struct LogTargets {
    // Made with 8 columns of which 6 are shown: the booking key and its rate ride in 6 and 7.
    fw::ListBox* lstPrograms = nullptr;
    LogTotalsLabels totals;
    LogPictures pictures;
    // Sets the heading of column 0 and the widths of the time columns; called after the list
    // was emptied.
    std::function<void()> DisplayColumns;
    // The forms of dates and times in the cells (as mdlMain::sgDateFormat and sgTimeFormat name
    // them); empty: the user's display forms.
    QString dateFormat;
    QString timeFormat;
    // Start and end cells are written even while their columns are hidden.
    bool allTimeCells = false;
    // Set for a fill that no list shows (the rows of a file): the rows go here as plain values,
    // in place of lstPrograms, and no widget is made for them.
    LogRowSink* rows = nullptr;
};

// The main window's view of the action log, as its globals hold it at the time of a fill.
struct LogView {
    // The active project; empty while a set is active.
    QString activeProject;
    // The active project set; empty while a single project is active.
    QString activeProjectSet;
    QString filterValue;
    // The text filter is a booking text matched exactly (the drill-down into a text's group).
    bool filterExact = false;
    QString filterDate1;
    QString filterDate2;
    // The header's sort ("dAmount DESC"); empty: date order.
    QString orderBy;
    bool dateASC = true;
    // The page of the paged list, from 1.
    int scrollPage = 1;
    // Only turning the page: the totals stay.
    bool scroll = false;
    // The cumulated kind: 0 "Buchung", 1 "Typ", 2 "Tag", 3 "Woche", 4 "Monat", 5 "Jahr";
    // -1 none.
    int aggregate = -1;
    // The kinds to show in place of the stored view options.
    std::optional<LogKinds> kinds;
    // A fill for a file: every row, no offer to stop after 30 seconds, and neither totals nor
    // budget display, which belong to the main window.
    bool unattended = false;
};
