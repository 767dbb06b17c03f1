/*
 * Passes calls about the action-log view on to the functions registered through set(). Queries go
 * through ask, which returns a fallback when its function is empty; commands go through tell,
 * which then does nothing. Callers therefore need no check of their own before a call.
 */
#include "view/MainView.h"

#include "view/mdlMain_view.h"

namespace MainView {
namespace {

// Built on first use, so set() also works while other static objects are still being initialised.
Answers& answers() {
    static Answers registered;
    return registered;
}

// Calls the answer when one is registered, else gives the fallback.
template <typename Answer, typename Result, typename... Args>
Result ask(const Answer& answer, Result fallback, Args&&... args) {
    // Result is deduced from the fallback alone. A bare nullptr would make it std::nullptr_t,
    // hence the casts in List() and FilterDateField().
    return answer ? answer(std::forward<Args>(args)...) : fallback;
}

template <typename Answer, typename... Args> void tell(const Answer& answer, Args&&... args) {
    if (answer)
        answer(std::forward<Args>(args)...);
}

} // namespace

// Replaces all answers at once: a member left empty here returns to its fallback even if an
// earlier call had filled it.
void set(Answers a) {
    answers() = std::move(a);
}

bool Exists() {
    return ask(answers().exists, false);
}

void FillLog(bool paged, const QString& startDate, const QString& startTime,
             const QString& endTime) {
    tell(answers().fillLog, paged, startDate, startTime, endTime);
}

void Refresh() {
    // FillLog makes a missing main window, so without this check a mere refresh could open one.
    if (Exists())
        FillLog(true, mdlMain::sgStartDateView, mdlMain::sgStartTimeView, mdlMain::sgEndTimeView);
}

void ScrollListToTop() {}

void RemoveAllRows() {}

int RowCount() {
    return ask(answers().rowCount, 0);
}

fw::ListBox* List() {
    return ask(answers().list, static_cast<fw::ListBox*>(nullptr));
}

int ListIndex() {
    return ask(answers().listIndex, -1);
}

QString PercentCaption() {
    return ask(answers().percentCaption, QStringLiteral("0% vom Budget"));
}

bool Aggregated() {
    return ask(answers().aggregated, false);
}

Switches CurrentSwitches() {
    return ask(answers().switches, Switches{});
}

void SetTitle(const QString& title) {
    tell(answers().setTitle, title);
}

void ShowBudgetShare(qint64 percent) {
    tell(answers().showBudgetShare, percent);
}

void ShowSumIcon(bool shown, bool calculating) {
    tell(answers().showSumIcon, shown, calculating);
}

void ShowWindow(bool reset) {
    tell(answers().showWindow, reset);
}

void ActivateIfVisible() {
    tell(answers().activateIfVisible);
}

QLineEdit* FilterDateField(int which) {
    return ask(answers().filterDateField, static_cast<QLineEdit*>(nullptr), which);
}

void ShowCopyMove() {
    tell(answers().showCopyMove);
}

} // namespace MainView
