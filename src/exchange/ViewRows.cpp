/*
 * Collects the rows of the main window's view for a booking file. read copies the current view,
 * sets the kinds the flavour wants and has mdlMain fill a list box that exists just for this call,
 * then turns each of its rows into a BookingFile::Row. The kind of a row travels as the address of
 * its picture: fill hands out the addresses of kindPictures, and kindOf compares against the same
 * ones.
 */
#include "exchange/ViewRows.h"

#include "db/mdlMain_options.h"
#include "fw/ListBox.h"
#include "log/LogTargets.h"
#include "log/mdlMain_fills.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlKernelExtensionsDesktop_columns.h"
#include "view/mdlMain_view.h"

#include <QPixmap>

namespace {

// Pictures of the export's own list: only their identity tells the kind of a row.
struct KindPictures {
    // The pixmaps stay empty; their addresses alone matter, so each kind needs a member of its
    // own.
    QPixmap text, textCalc, costs, exchange;
};

const KindPictures& kindPictures() {
    // Static, so that the addresses given to the fill are still the same when kindOf looks at the
    // rows.
    static const KindPictures pictures;
    return pictures;
}

bool optionOn(const char* name) {
    // -1 is the stored value for a switch that is on; any other number counts as off.
    return mdlMain::LoadOptionInteger(0, QString::fromLatin1(name)) == -1;
}

LogKinds storedKinds() {
    return {optionOn("FilterViewCosts"), optionOn("FilterViewExchanges"),
            optionOn("FilterActionsOnly"), optionOn("FilterProgramsOnly")};
}

// The counter takes activities and costs booking by booking, and revenues when the view shows
// them.
LogKinds counterKinds() {
    // The order is costs, revenues, actions, programs, as in storedKinds.
    return {true, optionOn("FilterViewExchanges"), true, false};
}

BookingFile::Kind kindOf(const QPixmap* picture) {
    const KindPictures& p = kindPictures();
    if (picture == &p.text || picture == &p.textCalc)
        return BookingFile::Kind::Activity;
    if (picture == &p.costs)
        return BookingFile::Kind::Cost;
    if (picture == &p.exchange)
        return BookingFile::Kind::Revenue;
    // A picture that is none of the four, null included, means a program row.
    return BookingFile::Kind::Program;
}

void fill(fw::ListBox& list, const LogView& view, bool counter) {
    LogTargets targets;
    targets.lstPrograms = &list;
    const KindPictures& p = kindPictures();
    targets.pictures = {&p.text, &p.textCalc, &p.costs, &p.exchange};
    targets.allTimeCells = true;
    if (counter) {
        targets.dateFormat = QStringLiteral("30.05.2003");
        targets.timeFormat = QStringLiteral("hh:mm:ss");
    }
    if (view.aggregate >= 0)
        mdlMain::FillRecordedProgramsAggregate(targets, view, view.activeProjectSet,
                                               mdlMain::sgStartDateView, mdlMain::sgStartTimeView,
                                               mdlMain::sgEndTimeView);
    else
        mdlMain::FillRecordedPrograms(targets, view, view.activeProjectSet, false,
                                      mdlMain::sgStartDateView, mdlMain::sgStartTimeView,
                                      mdlMain::sgEndTimeView);
}

} // namespace

ViewRows ViewRows::read(BookingFile::Flavour flavour) {
    const bool counter = flavour == BookingFile::Flavour::Horacounter;
    LogView view = frmMainMenu::instance().CurrentLogView();
    view.unattended = true;
    view.kinds = counter ? counterKinds() : storedKinds();
    // A negative aggregate makes fill take the booking-by-booking branch, even where the window
    // shows a cumulated view.
    if (counter)
        view.aggregate = -1;
    fw::ListBox list;
    list.setColumns(8, 6);
    fill(list, view, counter);
    ViewRows result;
    result.heading = mdlKernelExtensionsDesktop::ColumnHeading(
        view.kinds->actions, view.kinds->programs, view.kinds->costs, view.kinds->revenues);
    result.rows.reserve(list.ListCount());
    // Cells 0 to 4 are taken as text. The amount comes from the tag of column 5, not from its
    // shown text, and is 0 where the tag holds no number.
    for (int row = 0; row < list.ListCount(); ++row)
        result.rows << BookingFile::Row{
            list.Cell(row, 0),           list.Cell(row, 1), list.Cell(row, 2),
            list.Cell(row, 3),           list.Cell(row, 4), list.CellTag(row, 5).toDouble(),
            kindOf(list.RowPicture(row))};
    return result;
}
