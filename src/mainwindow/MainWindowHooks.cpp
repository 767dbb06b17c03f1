#include "mainwindow/MainWindowHooks.h"

#include "fw/Seam.h"

#include <QString>

namespace MainWindowHooks {
namespace {

Hooks& hooks() {
    static Hooks registered;
    return registered;
}

void call(const std::function<void()>& hook, const char* name) {
    if (hook)
        hook();
    else
        fw::seamReached(QString::fromLatin1(name));
}

} // namespace

void set(Hooks h) {
    hooks() = std::move(h);
}

void ShowAddCosts() {
    call(hooks().ShowAddCosts, "mdlMain.ShowAddCosts");
}

void ShowBudget() {
    call(hooks().ShowBudget, "mdlMain.ShowBudget");
}

void ShowInfo() {
    call(hooks().ShowInfo, "mdlMain.ShowInfo");
}

void ShowHelp() {
    call(hooks().ShowHelp, "mdlMain.ShowHelp");
}

void ShowUpdateWindow() {
    call(hooks().ShowUpdateWindow, "frmUpdateWindow.Show");
}

} // namespace MainWindowHooks
