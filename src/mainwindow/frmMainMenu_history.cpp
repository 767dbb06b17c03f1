#include "common/Pictures.h"
#include "common/mdlMain_start.h"
#include "db/mdlMain_options.h"
#include "fw/Canvas.h"
#include "mainwindow/filter/frmFilter.h"
#include "mainwindow/frmMainMenu.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace mdlMain;

namespace {

const QString kNull = QStringLiteral("Null");

// The six view flags in the order the history keeps them.
const std::array<const char*, 6> kViewOptions{
    "FilterViewCosts",       "FilterViewExchanges",          "FilterActionsOnly",
    "FilterCalcActionsOnly", "FilterCalcWithoutActionsOnly", "FilterProgramsOnly"};

std::array<bool*, 6> savedFlags() {
    return {&bgCostsOnly,
            &bgExchangesOnly,
            &bgActionsOnly,
            &bgCalcActionsOnly,
            &bgActionsWithoutCalcActions,
            &bgProgramsOnly};
}

std::array<bool, 6> savedValues() {
    std::array<bool, 6> values{};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = *savedFlags()[i];
    return values;
}

void saveSwitch(const char* option, bool on) {
    SaveOption(0, QLatin1String(option), kNull, on ? QStringLiteral("-1") : QStringLiteral("0"),
               kNull);
}

} // namespace

std::array<bool, 6> frmMainMenu::viewBoxes() const {
    return {chkViewCosts->isChecked(),
            chkViewExchanges->isChecked(),
            chkActionsOnly->isChecked(),
            chkCalcActionsOnly->isChecked(),
            chkActionsWithoutCalcActions->isChecked(),
            chkProgramsOnly->isChecked()};
}

// Sets the six boxes and their options together.
void frmMainMenu::setViewBoxes(const std::array<bool, 6>& values) {
    const std::array<QCheckBox*, 6> boxes{chkViewCosts,
                                          chkViewExchanges,
                                          chkActionsOnly,
                                          chkCalcActionsOnly,
                                          chkActionsWithoutCalcActions,
                                          chkProgramsOnly};
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->setChecked(values[i]);
        saveSwitch(kViewOptions[i], values[i]);
    }
    chkProgramsOnly->setEnabled(!values[2]);
    chkActionsOnly->setEnabled(!values[5]);
}

void frmMainMenu::showFilterInFilterWindow() {
    if (!frmFilter::exists())
        return;
    frmFilter& filter = frmFilter::instance();
    filter.txtSearchValue->setText(sgFilterValue);
    filter.txtDate1->setText(sgFilterDate1);
    filter.txtDate2->setText(sgFilterDate2);
}

void frmMainMenu::Backward() {
    if (!canBackward->isEnabled())
        return;
    const int selection = cmbAggregate->currentIndex();
    const std::array<bool, 6> shown = viewBoxes();
    sgMFilterDate1 = sgFilterDate1;
    sgMFilterDate2 = sgFilterDate2;
    sgMFilterValue = sgFilterValue;
    bgMFilterExact = bgFilterExact;
    m_restoring = true; // the refill below serves for the grouping's own
    if (bgAggregate) {
        chkAggregate->setChecked(true);
        cmbAggregate->setCurrentIndex(igAggregate);
        for (int i = 0; i < groupingOptions().size(); ++i)
            saveSwitch(groupingOptions()[i].toLatin1().constData(), i == igAggregate);
    }
    m_restoring = false;
    saveSwitch("FilterAggregate", bgAggregate);
    setViewBoxes(savedValues());
    igAggregate = selection;
    for (size_t i = 0; i < shown.size(); ++i)
        *savedFlags()[i] = shown[i];
    sgFilterDate1 = sgUserFilterDate1;
    sgFilterDate2 = sgUserFilterDate2;
    sgFilterValue = sgUserFilterValue;
    bgFilterExact = false;
    sgStartDateViewMerge = sgStartDateView;
    sgStartTimeViewMerge = sgStartTimeView;
    sgEndTimeViewMerge = sgEndTimeView;
    igMSrcollpage = igScrollPage;
    sgStartDateView.clear();
    sgStartTimeView.clear();
    sgEndTimeView.clear();
    igScrollPage = 1;
    showFilterInFilterWindow();
    if (sgFilterValue.isEmpty() && sgFilterDate1.isEmpty() && sgFilterDate2.isEmpty())
        canFilter->setBackdrop(Pictures::FilterAus());
    FillLog(true, QString(), QString(), QString());
    setHistoryButtons(false);
}

void frmMainMenu::Forward() {
    if (!canForward->isEnabled())
        return;
    const std::array<bool, 6> shown = viewBoxes();
    m_restoring = true;
    cmbAggregate->setCurrentIndex(igAggregate);
    for (int i = 0; i < groupingOptions().size(); ++i)
        saveSwitch(groupingOptions()[i].toLatin1().constData(), i == igAggregate);
    m_restoring = false;
    chkAggregate->setChecked(false);
    saveSwitch("FilterAggregate", false);
    setViewBoxes(savedValues());
    sgFilterDate1 = sgMFilterDate1;
    sgFilterDate2 = sgMFilterDate2;
    sgFilterValue = sgMFilterValue;
    bgFilterExact = bgMFilterExact;
    sgStartDateView = sgStartDateViewMerge;
    sgStartTimeView = sgStartTimeViewMerge;
    sgEndTimeView = sgEndTimeViewMerge;
    igScrollPage = igMSrcollpage;
    for (size_t i = 0; i < shown.size(); ++i)
        *savedFlags()[i] = shown[i];
    showFilterInFilterWindow();
    if (cmbAggregate->currentIndex() != 1)
        canFilter->setBackdrop(Pictures::FilterAn());
    refillCurrentView(true);
    setHistoryButtons(true);
}
