#include "prices/mdlMain_editprog.h"

namespace mdlMain {

void EndOfEditProcess(const QString&) {}

void SetEditProg(const QString&) {}

void ShowEditProg() {}

QString ProjectOfProgramsWindow() {
    return {};
}

QString ProgramOfAddDialog() {
    return {};
}

} // namespace mdlMain
