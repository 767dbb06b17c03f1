#include "common/Pictures.h"
#include "common/mdlMain_start.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/ListBox.h"
#include "log/ListedRows.h"
#include "log/LogTargets.h"
#include "log/QueriedRows.h"
#include "log/mdlMain_fills.h"
#include "mainwindow/BookingList.h"
#include "mainwindow/Log.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlKernelExtensionsDesktop_columns.h"
#include "projects/DragTypes.h"
#include "projects/frmInfo.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recording.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QScrollBar>

using namespace mdlMain;

namespace {

// The first and last row (counted from 1) of a page: 250 rows, each page starting 200 rows
// after the one before, so that a turned page still shows the last rows of the page it left.
constexpr int kPageStep = 200;
constexpr int kPageRows = 250;

// The character of a key as the window's key handling reads it: Delete is DEL (127), Return
// and Enter are CR (13).
QString typedCharacter(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Delete:
        return QString(QChar(127));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(13));
    default:
        return key.text();
    }
}

} // namespace

void frmMainMenu::FillLog(bool bPaged, const QString& sStartDateView, const QString& sStartTimeView,
                          const QString& sEndTimeView) {
    iListIndex = -1;
    const bool aggregate = LoadOptionInteger(0, QStringLiteral("FilterAggregate")) != 0;
    m_pagedList = bPaged && !aggregate;
    LogTargets targets;
    targets.lstPrograms = lstPrograms;
    targets.totals = {lblCompleteTime, lblCosts, lblTax, lblTaxes, lblExchange, lblProfit};
    targets.pictures = {Pictures::Text(), Pictures::TextCalc(), Pictures::Costs(),
                        Pictures::Exchange()};
    targets.DisplayColumns = &mdlKernelExtensionsDesktop::DisplayColumns;
    const LogView view = CurrentLogView();
    if (aggregate)
        FillRecordedProgramsAggregate(targets, view, view.activeProjectSet, sStartDateView,
                                      sStartTimeView, sEndTimeView);
    else
        FillRecordedPrograms(targets, view, view.activeProjectSet, bPaged, sStartDateView,
                             sStartTimeView, sEndTimeView);
    m_bookings->FitColumns();
    if (igLastScrollPositionActionLog > 0)
        scrollListTo(igLastScrollPositionActionLog);
    // The statistics read the list's rows and totals: they follow every refill.
    if (frmInfo::exists() && mdlMain::ProjectsDBOpen())
        frmInfo::instance().SetInfos();
}

std::shared_ptr<ViewRows> frmMainMenu::AllRows() {
    if (!m_pagedList) {
        const LogView view = CurrentLogView();
        const QString date = sgStartDateView;
        const QString start = sgStartTimeView;
        const QString end = sgEndTimeView;
        return std::make_shared<ListedRows>(*lstPrograms, [view, date, start, end] {
            return ShownQuery(view, view.activeProjectSet, date, start, end);
        });
    }
    return std::make_shared<QueriedRows>(CurrentLogView(), sgStartDateView, sgStartTimeView,
                                         sgEndTimeView);
}

LogView frmMainMenu::CurrentLogView() const {
    const bool aggregate = LoadOptionInteger(0, QStringLiteral("FilterAggregate")) != 0;
    LogView view;
    view.activeProjectSet = sgActiveProjectSet;
    view.activeProject = view.activeProjectSet.isEmpty() ? sgActiveProject : QString();
    view.filterValue = sgFilterValue;
    view.filterExact = bgFilterExact;
    view.filterDate1 = sgFilterDate1;
    view.filterDate2 = sgFilterDate2;
    view.orderBy = sgOrderBy;
    view.dateASC = bgDateASC;
    view.scrollPage = igScrollPage;
    view.scroll = bgScroll;
    view.aggregate = aggregate ? cmbAggregate->currentIndex() : -1;
    return view;
}

// The list lays out its new rows first, so the position is taken in the range of the new rows.
void frmMainMenu::scrollListTo(int row) {
    lstPrograms->doItemsLayout();
    lstPrograms->setScrollPosition(row);
}

void frmMainMenu::refillCurrentView(bool paged) {
    FillLog(paged, sgStartDateView, sgStartTimeView, sgEndTimeView);
}

void frmMainMenu::SetScrollPage() {
    if (!m_pagedList)
        return;
    bgScroll = true;
    const auto done = qScopeGuard([] { bgScroll = false; });
    fw::ListBox& list = *lstPrograms;
    const double last = list.ListCount() - list.visibleRowCapacity();
    if (list.ScrollPosition() >= last && list.ListCount() >= kPageRows) {
        ++igScrollPage;
        refillCurrentView(true);
        scrollListTo(20);
    }
    const int position = list.ScrollPosition();
    if (position >= 0 && position <= 10 && list.ListCount() > 50 && igScrollPage > 1) {
        --igScrollPage;
        refillCurrentView(true);
        scrollListTo(50);
    }
}

bool frmMainMenu::lstPrograms_CellClick(int row, int) {
    lstPrograms->setToolTip(lstPrograms->Cell(row, 0));
    return false;
}

bool frmMainMenu::lstPrograms_DragRow(int row, QMimeData& data) {
    data.setData(DragTypes::kProL, lstPrograms->Cell(row, 6).toUtf8());
    return true;
}

void frmMainMenu::lstPrograms_MouseMove() {
    SetScrollPage();
    igLastScrollPositionActionLog = lstPrograms->ScrollPosition();
    SaveColumnWidths();
}

const QStringList& frmMainMenu::widthOptions() {
    static const QStringList options{"sProgramColumnWidth",   "sDateColumnWidth",
                                     "sStartTimeColumnWidth", "sEndTimeColumnWidth",
                                     "sTimeColumnWidth",      "sAmountColumnWidth"};
    return options;
}

void frmMainMenu::SaveColumnWidths() {
    const QStringList& kWidthOptions = widthOptions();
    if (m_storedWidths.isEmpty()) {
        for (const QString& option : kWidthOptions)
            m_storedWidths << LoadOptionInteger(0, option);
    }
    for (int column = 0; column < kWidthOptions.size(); ++column) {
        if ((column == 2 && !bgStartTimeCol) || (column == 3 && !bgEndTimeCol))
            continue;
        // The text column keeps the width it was given, not the one the fit left it.
        const int width = column == BookingList::kTextColumn ? m_bookings->wantedTextWidth()
                                                             : lstPrograms->columnWidth(column);
        if (width == m_storedWidths[column])
            continue;
        SaveOption(0, kWidthOptions[column], QStringLiteral("Null"), QString::number(width),
                   QStringLiteral("Null"));
        m_storedWidths[column] = width;
    }
}

bool frmMainMenu::lstPrograms_HeaderPressed(int column) {
    static const QStringList kColumns{"sProgram", "daStartDate", "sStartTime",
                                      "sEndTime", "sTime",       "dAmount"};
    if (column < 0 || column >= kColumns.size())
        return true;
    const QString descending = kColumns[column] + QStringLiteral(" DESC");
    const bool ascending = sgOrderBy == descending;
    sgOrderBy = ascending ? kColumns[column] + QStringLiteral(" ASC") : descending;
    refillCurrentView(true);
    const bool aggregate = chkAggregate->isChecked();
    if (!aggregate || column == 1 || column == 4 || column == 5)
        return true;
    // The fill keeps the groups' own order for these columns: the list sorts its rows.
    lstPrograms->sortItems(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    return false;
}

void frmMainMenu::lstPrograms_DoubleClick() {
    if (lstPrograms->ListIndex() != -1)
        BrowseInOrShowEditWindow();
}

void frmMainMenu::lstPrograms_MouseEnter() {
    lstPrograms->setToolTip(kListHelpTag);
}

bool frmMainMenu::lstPrograms_MouseWheel() {
    SetScrollPage();
    return false;
}

void frmMainMenu::lstPrograms_KeyUp() {
    SetScrollPage();
}

void frmMainMenu::lstPrograms_Change() {
    const int row = lstPrograms->ListIndex();
    if (row != -1)
        iListIndex = row;
}

bool frmMainMenu::eventFilter(QObject* watched, QEvent* event) {
    const bool overList =
        watched == lstPrograms->viewport() || watched == lstPrograms->verticalScrollBar();
    if (overList) {
        switch (event->type()) {
        case QEvent::MouseMove:
            lstPrograms_MouseMove();
            break;
        case QEvent::Wheel:
            lstPrograms_MouseWheel();
            break;
        case QEvent::Enter:
            lstPrograms_MouseEnter();
            break;
        default:
            break;
        }
    } else if (watched == lstPrograms && event->type() == QEvent::KeyRelease) {
        lstPrograms_KeyUp();
    } else if (watched == lstPrograms && event->type() == QEvent::KeyPress) {
        Event_KeyDown(typedCharacter(*static_cast<QKeyEvent*>(event)));
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMainMenu::bindEvents() {
    lstPrograms->viewport()->setMouseTracking(true);
    lstPrograms->viewport()->installEventFilter(this);
    lstPrograms->verticalScrollBar()->setMouseTracking(true);
    lstPrograms->verticalScrollBar()->installEventFilter(this);
    lstPrograms->installEventFilter(this);
    lstPrograms->header()->setSectionsClickable(true);
    connect(lstPrograms, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int column) {
                lstPrograms_CellClick(lstPrograms->indexOfTopLevelItem(item), column);
            });
    connect(lstPrograms, &QTreeWidget::itemDoubleClicked, this,
            [this] { lstPrograms_DoubleClick(); });
    connect(lstPrograms, &QTreeWidget::itemSelectionChanged, this,
            [this] { lstPrograms_Change(); });
    connect(lstPrograms->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { lstPrograms_HeaderPressed(column); });
    connect(lstPrograms->header(), &QHeaderView::sectionResized, this, [this] { placeChanged(); });
    connect(chkViewCosts, &QCheckBox::clicked, this, [this] { chkViewCosts_MouseDown(); });
    connect(chkViewExchanges, &QCheckBox::clicked, this, [this] { chkViewExchanges_MouseDown(); });
    connect(chkActionsOnly, &QCheckBox::clicked, this, [this] { chkActionsOnly_MouseDown(); });
    connect(chkProgramsOnly, &QCheckBox::clicked, this, [this] { chkProgramsOnly_MouseDown(); });
    connect(chkAggregate, &QCheckBox::clicked, this, [this] { chkAggregate_MouseDown(); });
    connect(cmbAggregate, &QComboBox::currentIndexChanged, this, [this] { cmbAggregate_Change(); });
}
