#include "confirm/ConfirmedOperations.h"

#include "confirm/frmYesNo.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Cursor.h"
#include "recording/mdlMain_recording.h"

// The operations on the main list, the navigator and the archive window, until those lists are
// part of the program: each keeps its cursor and its closing point.
namespace ConfirmedOperations {
namespace {

void closeAfterWork(frmYesNo& window) {
    fw::Cursor::setWatch();
    fw::Cursor::setArrow();
    window.Close();
}

} // namespace

void DeleteInProgramLog(frmYesNo& window) {
    closeAfterWork(window);
}

void SwitchCostToExchange(frmYesNo& window) {
    closeAfterWork(window);
}

void RemoveMWSt(frmYesNo& window) {
    closeAfterWork(window);
}

void AddMWSt(frmYesNo& window) {
    closeAfterWork(window);
}

void DeleteProject(frmYesNo& window) {
    fw::Cursor::setWatch();
    window.Close();
    fw::Cursor::setArrow();
}

void DeleteFromArchive(frmYesNo& window) {
    closeAfterWork(window);
}

void DeleteAllPrograms(frmYesNo& window) {
    fw::Cursor::setWatch();
    CProjects().DeleteAllPrograms(mdlMain::sgActiveProject, mdlMain::sgDatabasePath);
    fw::Cursor::setArrow();
    window.Close();
}

} // namespace ConfirmedOperations
