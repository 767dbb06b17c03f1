#include "booking/mdlMain_editdata.h"
#include "common/Pictures.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_display.h"
#include "common/mdlMain_start.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/Canvas.h"
#include "fw/ListBox.h"
#include "log/ActionLog.h"
#include "log/mdlMain_fills.h"
#include "mainwindow/DrillDown.h"
#include "mainwindow/filter/frmFilter.h"
#include "mainwindow/frmMainMenu.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>

using namespace mdlMain;

namespace {

const QString kNull = QStringLiteral("Null");

void saveSwitch(const QString& option, bool on) {
    SaveOption(0, option, kNull, on ? QStringLiteral("-1") : QStringLiteral("0"), kNull);
}

// The row's date as dd.mm.yyyy, whatever form the list shows it in.
QString rowDate(const fw::ListBox& list, int row) {
    const QString shown = sgDateFormat;
    sgDateFormat = QStringLiteral("30.05.2003");
    const QString date = FormatDate(list.Cell(row, 1));
    sgDateFormat = shown;
    return date;
}

QDate readGerman(const QString& date) {
    return QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
}

// Ticks a box together with its option.
void setSwitch(QCheckBox* box, const char* option, bool on) {
    box->setChecked(on);
    saveSwitch(QLatin1String(option), on);
}

} // namespace

void frmMainMenu::BrowseInOrShowEditWindow() {
    const int row = lstPrograms->ListIndex();
    if (row == -1)
        return;
    sgStartDateViewMerge.clear();
    sgStartTimeViewMerge.clear();
    sgEndTimeViewMerge.clear();
    igMSrcollpage = igScrollPage;
    igScrollPage = 1;
    if (chkAggregate->isChecked()) {
        drillIntoGroup(row);
        return;
    }
    const QPixmap* picture = lstPrograms->RowPicture(row);
    const bool activity =
        picture && (picture == Pictures::Text() || picture == Pictures::TextCalc());
    if (chkActionsOnly->isChecked() && activity && !activitiesOnlyProject(row)) {
        drillIntoActivity(row);
        return;
    }
    igScrollPage = igMSrcollpage;
    ShowEditWindow();
}

void frmMainMenu::ShowEditWindow() {
    EditSelectedBooking();
}

void frmMainMenu::saveViewForHistory(bool aggregate) {
    bgAggregate = aggregate;
    igAggregate = cmbAggregate->currentIndex();
    bgCostsOnly = chkViewCosts->isChecked();
    bgExchangesOnly = chkViewExchanges->isChecked();
    bgActionsOnly = chkActionsOnly->isChecked();
    bgCalcActionsOnly = chkCalcActionsOnly->isChecked();
    bgActionsWithoutCalcActions = chkActionsWithoutCalcActions->isChecked();
    bgProgramsOnly = chkProgramsOnly->isChecked();
}

void frmMainMenu::drillIntoGroup(int row) {
    saveViewForHistory(true);
    const int grouping = cmbAggregate->currentIndex();
    const QDate date = readGerman(rowDate(*lstPrograms, row));
    switch (grouping) {
    case 0:
        // The group's own bookings: its text exactly, not as a pattern.
        sgFilterValue = lstPrograms->Cell(row, 0);
        bgFilterExact = true;
        break;
    case 1:
        showKindOf(row);
        break;
    case 5: {
        const auto range = DrillDown::YearRange(lstPrograms->Cell(row, 1).right(4).toInt(),
                                                sgFilterDate1, sgFilterDate2);
        sgFilterDate1 = range.first;
        sgFilterDate2 = range.last;
        break;
    }
    default: {
        const auto range = DrillDown::DateRange(grouping, date);
        sgFilterDate1 = range.first;
        sgFilterDate2 = range.last;
        break;
    }
    }
    if (frmFilter::exists() && grouping != 1) {
        frmFilter& filter = frmFilter::instance();
        if (grouping == 0) {
            filter.txtSearchValue->setText(sgFilterValue);
        } else {
            filter.txtDate1->setText(sgFilterDate1);
            filter.txtDate2->setText(sgFilterDate2);
        }
    }
    if (grouping != 1)
        canFilter->setBackdrop(Pictures::FilterAn());
    chkAggregate->setChecked(false);
    saveSwitch(QStringLiteral("FilterAggregate"), false);
    refillCurrentView(true);
    setHistoryButtons(true);
}

void frmMainMenu::showKindOf(int row) {
    setSwitch(chkActionsOnly, "FilterActionsOnly", false);
    setSwitch(chkViewCosts, "FilterViewCosts", false);
    setSwitch(chkViewExchanges, "FilterViewExchanges", false);
    setSwitch(chkProgramsOnly, "FilterProgramsOnly", false);
    const QPixmap* picture = lstPrograms->RowPicture(row);
    if (picture && (picture == Pictures::Text() || picture == Pictures::TextCalc())) {
        const bool calculated = picture == Pictures::TextCalc();
        setSwitch(chkActionsOnly, "FilterActionsOnly", true);
        setSwitch(chkCalcActionsOnly, "FilterCalcActionsOnly", calculated);
        setSwitch(chkActionsWithoutCalcActions, "FilterCalcWithoutActionsOnly", !calculated);
    } else if (picture && picture == Pictures::Costs()) {
        setSwitch(chkViewCosts, "FilterViewCosts", true);
    } else if (picture && picture == Pictures::Exchange()) {
        setSwitch(chkViewExchanges, "FilterViewExchanges", true);
    } else {
        setSwitch(chkProgramsOnly, "FilterProgramsOnly", true);
    }
    chkProgramsOnly->setEnabled(!chkActionsOnly->isChecked());
    chkActionsOnly->setEnabled(!chkProgramsOnly->isChecked());
}

void frmMainMenu::drillIntoActivity(int row) {
    saveViewForHistory(false);
    const QString date = rowDate(*lstPrograms, row);
    sgFilterDate1 = date;
    sgFilterDate2 = date;
    if (frmFilter::exists()) {
        frmFilter::instance().txtDate1->setText(date);
        frmFilter::instance().txtDate2->setText(date);
    }
    if (cmbAggregate->currentIndex() != 1)
        canFilter->setBackdrop(Pictures::FilterAn());
    setSwitch(chkActionsOnly, "FilterActionsOnly", false);
    setSwitch(chkViewCosts, "FilterViewCosts", false);
    setSwitch(chkViewExchanges, "FilterViewExchanges", false);
    chkProgramsOnly->setEnabled(true);
    CProjects booking;
    booking.GetProgramLogValue(double(BookingKeyOfRow(*lstPrograms, row)));
    sgStartDateView = date;
    sgStartTimeView = booking.sStartTimes.last();
    sgEndTimeView = booking.sEndTimes.last();
    refillCurrentView(true);
    setHistoryButtons(true);
}

bool frmMainMenu::activitiesOnlyProject(int row) const {
    const qint64 key = BookingKeyOfRow(*lstPrograms, row);
    return ActionLog::IsActionsOnlyInProject(CProjects().GetProjectName(double(key)));
}

void frmMainMenu::setHistoryButtons(bool detailShown) {
    canBackward->setEnabled(detailShown);
    canBackward->setBackdrop(detailShown ? Pictures::LeftArrow() : Pictures::LeftArrowLocked());
    canForward->setEnabled(!detailShown);
    canForward->setBackdrop(detailShown ? Pictures::RightArrowLocked() : Pictures::RightArrow());
}
