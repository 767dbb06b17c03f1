#include "common/Pictures.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_start.h"
#include "db/mdlMain_options.h"
#include "fw/Canvas.h"
#include "fw/ListBox.h"
#include "mainwindow/Log.h"
#include "mainwindow/filter/frmFilter.h"
#include "mainwindow/frmMainMenu.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QLineEdit>

using namespace mdlMain;

namespace {

const QString kNull = QStringLiteral("Null");

void saveSwitch(const QString& option, bool on) {
    SaveOption(0, option, kNull, on ? QStringLiteral("-1") : QStringLiteral("0"), kNull);
}

} // namespace

// The box is set to the state the option now holds, so box and option never differ, also when
// a click is released outside the box.
bool frmMainMenu::switchKind(QCheckBox* box, const QString& option) {
    igScrollPage = 1;
    lstPrograms->setScrollPosition(0);
    // Only -1 is on for the list, so only -1 counts as on for the click too.
    const bool on = LoadOptionInteger(0, option) != -1;
    saveSwitch(option, on);
    box->setChecked(on);
    if (box == chkActionsOnly)
        chkProgramsOnly->setEnabled(!on);
    else if (box == chkProgramsOnly)
        chkActionsOnly->setEnabled(!on);
    refillCurrentView(true);
    return false;
}

bool frmMainMenu::chkViewCosts_MouseDown() {
    return switchKind(chkViewCosts, QStringLiteral("FilterViewCosts"));
}

bool frmMainMenu::chkViewExchanges_MouseDown() {
    return switchKind(chkViewExchanges, QStringLiteral("FilterViewExchanges"));
}

bool frmMainMenu::chkActionsOnly_MouseDown() {
    chkCalcActionsOnly->setChecked(false);
    chkActionsWithoutCalcActions->setChecked(false);
    saveSwitch(QStringLiteral("FilterCalcActionsOnly"), false);
    saveSwitch(QStringLiteral("FilterCalcWithoutActionsOnly"), false);
    return switchKind(chkActionsOnly, QStringLiteral("FilterActionsOnly"));
}

bool frmMainMenu::chkProgramsOnly_MouseDown() {
    return switchKind(chkProgramsOnly, QStringLiteral("FilterProgramsOnly"));
}

bool frmMainMenu::chkAggregate_MouseDown() {
    AggregateMouseDown(true);
    chkAggregate->setChecked(LoadOptionInteger(0, QStringLiteral("FilterAggregate")) != 0);
    return false;
}

void frmMainMenu::AggregateMouseDown(bool refill) {
    const bool wasOn = LoadOptionInteger(0, QStringLiteral("FilterAggregate")) != 0;
    igScrollPage = 1;
    lstPrograms->setScrollPosition(0);
    saveSwitch(QStringLiteral("FilterAggregate"), !wasOn);
    if (refill)
        refillCurrentView(wasOn);
}

const QStringList& frmMainMenu::groupingOptions() {
    static const QStringList options{"FilterGroupByName",  "FilterGroupByType",
                                     "FilterGroupByDay",   "FilterGroupByWeek",
                                     "FilterGroupByMonth", "FilterGroupByYear"};
    return options;
}

void frmMainMenu::cmbAggregate_Change() {
    if (m_restoring)
        return;
    const int selection = cmbAggregate->currentIndex();
    for (int i = 0; i < groupingOptions().size(); ++i)
        saveSwitch(groupingOptions()[i], i == selection);
    chkAggregate->setChecked(true);
    igScrollPage = 1;
    lstPrograms->setScrollPosition(0);
    saveSwitch(QStringLiteral("FilterAggregate"), true);
    refillCurrentView(false);
}

void frmMainMenu::RestoreViewState() {
    m_restoring = true;
    const auto on = [](const char* option) {
        return LoadOptionInteger(0, QLatin1String(option)) == -1;
    };
    bool actions = on("FilterActionsOnly");
    bool programs = on("FilterProgramsOnly");
    // Both on cannot be reached by the boxes; the list shows activities then, so do the boxes.
    if (actions && programs) {
        programs = false;
        saveSwitch(QStringLiteral("FilterProgramsOnly"), false);
    }
    chkViewCosts->setChecked(on("FilterViewCosts"));
    chkViewExchanges->setChecked(on("FilterViewExchanges"));
    chkActionsOnly->setChecked(actions);
    chkProgramsOnly->setChecked(programs);
    chkActionsOnly->setEnabled(!programs);
    chkProgramsOnly->setEnabled(!actions);
    chkCalcActionsOnly->setChecked(on("FilterCalcActionsOnly"));
    chkActionsWithoutCalcActions->setChecked(on("FilterCalcWithoutActionsOnly"));
    chkAggregate->setChecked(LoadOptionInteger(0, QStringLiteral("FilterAggregate")) != 0);
    for (int i = 0; i < groupingOptions().size(); ++i) {
        if (on(groupingOptions()[i].toLatin1().constData()))
            cmbAggregate->setCurrentIndex(i);
    }
    m_restoring = false;
    RestoreColumnWidths();
    RestoreFilter();
}

namespace {

// A stored filter text; "Null" is none.
QString storedFilter(const char* option) {
    const QString text = LoadOptionString(0, QLatin1String(option));
    return text == u"Null" ? QString() : text;
}

// A stored filter date passes the filter window's date check, or is dropped: it may come from a
// restored backup or an older release.
QString checkedDate(const char* option) {
    QLineEdit field(storedFilter(option));
    if (frmFilter::CheckDate(field))
        return field.text();
    qCWarning(lcMainwindow) << "stored filter date" << option << "names no date, dropped";
    return {};
}

} // namespace

void frmMainMenu::RestoreFilter() {
    sgFilterValue = sgUserFilterValue = storedFilter("FilterValue");
    bgFilterExact = false;
    sgFilterDate1 = sgUserFilterDate1 = checkedDate("FilterDate1");
    sgFilterDate2 = sgUserFilterDate2 = checkedDate("FilterDate2");
    const bool active =
        !sgFilterValue.isEmpty() || !sgFilterDate1.isEmpty() || !sgFilterDate2.isEmpty();
    canFilter->setBackdrop(active ? Pictures::FilterAn() : Pictures::FilterAus());
}

namespace {

// The widths a new database brings. They were chosen for another font: the date column shows its
// dates in full only when the list measures it for its own.
const QList<int> kNewDatabaseWidths{377, 100, 100, 100, 100, 100};

// The width of the longest date the list shows, a weekday and the name of the month written out:
// every month of two years holds every weekday, and at least one with a day of two digits.
int fullDateWidth(const QFontMetrics& metrics) {
    int widest = 0;
    const QDate first(2026, 1, 1);
    for (QDate day = first; day < first.addYears(2); day = day.addDays(1))
        widest = qMax(widest, metrics.horizontalAdvance(FormatDateToGerman(day, true)));
    // The cell's margins, as the list draws them.
    return widest + 2 * metrics.averageCharWidth() + 4;
}

} // namespace

void frmMainMenu::RestoreColumnWidths() {
    const QStringList& options = widthOptions();
    if (LoadOptionInteger(0, options[0]) <= 0)
        return;
    QList<int> widths;
    for (const QString& option : options)
        widths << LoadOptionInteger(0, option);
    const bool sane =
        std::all_of(widths.begin(), widths.end(), [](int w) { return w >= 0 && w <= 199999; });
    QList<int> shown = sane ? widths : QList<int>(widths.size(), 100);
    if (widths == kNewDatabaseWidths)
        shown[1] = fullDateWidth(lstPrograms->fontMetrics());
    for (int column = 0; column < shown.size(); ++column)
        lstPrograms->setColumnWidth(column, shown[column]);
    m_storedWidths = widths;
}
