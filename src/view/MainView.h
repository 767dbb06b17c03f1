#pragma once

#include <QString>

#include <functional>

class QLineEdit;
namespace fw {
class ListBox;
} // namespace fw

// What other subsystems read of and ask from the main window's action-log view. The main window
// answers these calls once it has registered its answers (see `set`); until then the list reads
// as empty and the calls change nothing, so that a subsystem below the main window runs without
// it.
namespace MainView {

// The kinds and the grouping of the view; all off without a main window.
struct Switches {
    // The cumulated view groups by type.
    bool byType = false;
    bool calcActionsOnly = false;
    bool actionsWithoutCalcActions = false;
    bool actionsOnly = false;
    bool viewCosts = false;
    bool viewExchanges = false;
    bool programsOnly = false;
    // The cumulated kind the list shows (0 "Buchung" ... 5 "Jahr"); -1 when it is not cumulated.
    int grouping = -1;
};

// The main window's answers, registered by the main window.
struct Answers {
    std::function<bool()> exists;
    std::function<void(bool, const QString&, const QString&, const QString&)> fillLog;
    std::function<int()> rowCount;
    std::function<fw::ListBox*()> list;
    std::function<int()> listIndex;
    std::function<QString()> percentCaption;
    std::function<bool()> aggregated;
    std::function<Switches()> switches;
    std::function<void(const QString&)> setTitle;
    std::function<void(qint64)> showBudgetShare;
    std::function<void(bool, bool)> showSumIcon;
    std::function<void(bool)> showWindow;
    std::function<void()> activateIfVisible;
    std::function<QLineEdit*(int)> filterDateField;
    std::function<void()> showCopyMove;
};
void set(Answers answers);

// The main window was made.
bool Exists();
// Refills the action-log list of the active project or set, with its totals and budget display;
// makes the main window first when it does not exist.
void FillLog(bool paged, const QString& startDate, const QString& startTime,
             const QString& endTime);
// Refills the list of an existing main window, one page, within the view window's day and times.
void Refresh();
void ScrollListToTop();
void RemoveAllRows();
int RowCount();
// The main list, made with the window on first use; null in a program without a main window.
fw::ListBox* List();
// The row the user last selected in the list; -1 after every refill and without a main window.
int ListIndex();
// The caption of the budget bar's label: the used share followed by "% vom Budget".
QString PercentCaption();
// The check box of the cumulated view is on.
bool Aggregated();
Switches CurrentSwitches();
// The title of the main window (made on first use).
void SetTitle(const QString& title);
// The budget bar and its label show the used share (at least 0 %; the bar stops at 100 %).
void ShowBudgetShare(qint64 percent);
// The icon beside the totals that says activities took precedence: hidden, or shown with the
// picture of calculated activities or of plain ones.
void ShowSumIcon(bool shown, bool calculating);
// Places and shows the main window as its options say (reset: default size and place).
void ShowWindow(bool reset);
// Brings an existing, visible main window to the front.
void ActivateIfVisible();
// A date field of the filter window (1: from, 2: to), made on first use; null without one.
QLineEdit* FilterDateField(int which);
// The modal window that copies or moves the list's selected bookings into another project.
void ShowCopyMove();

} // namespace MainView
