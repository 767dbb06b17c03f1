#pragma once

#include <QMainWindow>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMimeData;
class QPushButton;
class QTimer;
class BookingList;
struct LogView;
class ViewRows;

namespace fw {
class Anchors;
class Canvas;
class ListBox;
} // namespace fw

// The main window: the action log of the active project or project set in lstPrograms, the
// totals and the budget bar beneath it, the view switches and the cumulated view on the left,
// the toolbar of picture buttons along the top. Other subsystems read and write its controls
// directly, so every control is a public member named as the layout names it.
class frmMainMenu : public QMainWindow {
    Q_OBJECT
public:
    static frmMainMenu& instance();
    static bool exists();

    // The content's design size, also its minimum.
    static constexpr int kDesignWidth = 875;
    static constexpr int kDesignHeight = 481;
    // The help tag the list shows while the mouse is not over a row.
    static const QString kListHelpTag;

    // The controls, in their creation order.
    fw::ListBox* lstPrograms;
    QLabel* lblSum;
    QLabel* lblCompleteTime;
    QLabel* lblCosts;
    QLabel* lblPercent;
    QFrame* recProgress;
    QFrame* recProgressActual;
    QPushButton* cmdBudget;
    QCheckBox* chkAggregate;
    fw::Canvas* canNewProject;
    fw::Canvas* canNewProjectSet;
    fw::Canvas* canDeleteProgram;
    fw::Canvas* canRefresh;
    fw::Canvas* canOptions;
    QPushButton* cmdAddCosts;
    fw::Canvas* canProgs;
    fw::Canvas* canPrint;
    QLabel* StaticText6;
    QLabel* StaticText13;
    QLabel* StaticText7;
    QLabel* StaticText8;
    QLabel* StaticText9;
    QLabel* StaticText10;
    QLabel* StaticText11;
    fw::Canvas* canHelp;
    QLabel* StaticText1;
    fw::Canvas* canWuschel;
    QCheckBox* chkViewCosts;
    QMenu* conActionMarker;
    QCheckBox* chkActionsOnly;
    QCheckBox* chkProgramsOnly;
    fw::Canvas* canFilter;
    QLabel* StaticText2;
    QLabel* lblTaxes;
    QLabel* lblProfit;
    QLabel* lblTax;
    QLabel* lblExchange;
    QFrame* Separator1;
    QFrame* Separator2;
    QFrame* Separator3;
    QPushButton* cmdInfo;
    QComboBox* cmbAggregate;
    fw::Canvas* canBackward;
    QLabel* StaticText3;
    fw::Canvas* canForward;
    QLabel* StaticText4;
    QCheckBox* chkViewExchanges;
    QPushButton* cmdUpdate;
    QCheckBox* chkCalcActionsOnly;
    QCheckBox* chkActionsWithoutCalcActions;
    fw::Canvas* canSum;
    QLabel* lblAnd;
    QLabel* lblOr1;

    // The row the user last selected in the list; -1 after every refill and activation.
    int iListIndex = 0;

    // Refreshes the list: one page of the single bookings (paged) or every row, restricted to
    // the day and times of the view window when all three are given; the cumulated view when
    // it is on.
    void FillLog(bool bPaged, const QString& sStartDateView, const QString& sStartTimeView,
                 const QString& sEndTimeView);
    // The view the list shows: the active target, filter, sort, page and cumulated kind.
    LogView CurrentLogView() const;
    // Every row of the view the list shows, with start and end times, for a report or the time
    // sheet: the list's own rows where it holds the whole view (the cumulated views), else read
    // from the database as they are asked for.
    std::shared_ptr<ViewRows> AllRows();

    // List handlers.
    bool lstPrograms_CellClick(int row, int column);
    // A drag of bookings begins on the row: it carries the row's booking key as "ProL" data,
    // which only the navigator takes; the bookings it moves or copies are the selected rows.
    bool lstPrograms_DragRow(int row, QMimeData& data);
    void lstPrograms_MouseMove();
    bool lstPrograms_HeaderPressed(int column);
    void lstPrograms_DoubleClick();
    void lstPrograms_MouseEnter();
    bool lstPrograms_MouseWheel();
    void lstPrograms_KeyUp();
    void lstPrograms_Change();

    // View switches.
    bool chkViewCosts_MouseDown();
    bool chkViewExchanges_MouseDown();
    bool chkActionsOnly_MouseDown();
    bool chkProgramsOnly_MouseDown();
    bool chkAggregate_MouseDown();
    void cmbAggregate_Change();
    // Switches the cumulated view over; refills the list when asked.
    void AggregateMouseDown(bool refill);

    // Sets the view switches, the grouping and the column widths from the stored options.
    void RestoreViewState();

    // The view history of one step.
    void Backward();
    void Forward();

    // A double-click or Return on the selected row: drills into a cumulated row's group or an
    // activity's time span, else opens the booking editor.
    void BrowseInOrShowEditWindow();

    // A key pressed while the window has the focus: Delete asks to delete the selected bookings,
    // Return opens the selected row; a second key in a row only clears the guard. Never marks
    // the key as handled.
    bool Event_KeyDown(const QString& key);

    // Commands on the list's bookings and on the active project. Each refuses with a message
    // where it does not apply; those that change bookings ask first.
    void AddAction();
    void AddActions();
    void ReCalcActions();
    void AddProgramInPrefs();
    void CopyMove();
    void SwitchCostToExchange();
    void DeleteInProgramLog();
    void DeleteAllProgramsInActionLog();
    // VAT booked into the selected bookings, or taken out of them (remove).
    void ReCalcMWSt(bool remove);
    void Rollback();

    // The list's context menu: its rows, and the command of a chosen row.
    void BuildContextMenu();
    void conActionMarker_Action(const QString& item);

    // Toolbar, buttons and the window's own events.
    bool canNewProject_MouseDown();
    bool canNewProjectSet_MouseDown();
    bool canProgs_MouseDown();
    bool canDeleteProgram_MouseDown();
    bool canFilter_MouseDown();
    bool canBackward_MouseDown();
    bool canForward_MouseDown();
    bool canRefresh_MouseDown();
    bool canOptions_MouseDown();
    bool canPrint_MouseDown();
    bool canHelp_MouseDown();
    void cmdAddCosts_Action();
    void cmdBudget_Action();
    void cmdInfo_Action();
    void cmdUpdate_Action();
    void Event_Open();
    void Event_Activate();
    void Event_Deactivate();
    void Event_Resized();
    void Event_Close();
    void Event_MouseMove();
    bool Event_MouseDown(bool contextual);

    // Stores the window's place and size and the list's column widths. A move or resize, or a
    // column's new width, starts the timer; its end, the window's closing and the quit store
    // them, once and not at every step of a drag.
    void SavePlace();
    QTimer* tiSavePlace() const { return m_savePlace; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The Fenster item "Projektfenster" is checked while this window is the active one.
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    frmMainMenu();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void bindEvents();

    void SetScrollPage();
    void ShowEditWindow();
    void SaveColumnWidths();
    bool switchKind(QCheckBox* box, const QString& option);
    void refillCurrentView(bool paged);
    void scrollListTo(int row);
    static const QStringList& groupingOptions();
    static const QStringList& widthOptions();
    void RestoreColumnWidths();
    void RestoreFilter();
    void drillIntoGroup(int row);
    void showKindOf(int row);
    void drillIntoActivity(int row);
    bool activitiesOnlyProject(int row) const;
    void saveViewForHistory(bool aggregate);
    void setHistoryButtons(bool detailShown);
    void setViewBoxes(const std::array<bool, 6>& values);
    std::array<bool, 6> viewBoxes() const;
    void showFilterInFilterWindow();
    void bindOperations();
    bool refuseInAggregate(const QString& message);
    bool refuseWithoutRow();
    bool refuseInProjectSet();
    void saveGeometry();
    void placeChanged();

    QWidget* m_content;
    fw::Anchors* m_anchors;
    // lstPrograms as the list it is: it fits its columns.
    BookingList* m_bookings;
    bool bClicked1 = false;
    bool bKeyPressed = false;
    // The list holds one page of the single bookings: only then do its ends turn pages.
    bool m_pagedList = false;
    // True while the stored view is put into the controls: the grouping's change does nothing.
    bool m_restoring = false;
    // The column widths as last stored, so a mouse movement writes only what changed.
    QList<int> m_storedWidths;
    QTimer* m_savePlace;
};
