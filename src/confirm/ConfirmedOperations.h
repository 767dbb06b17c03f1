#pragma once

class frmYesNo;

// The operations that the OK button of the yes/no window carries out, one per mode. Each takes
// what it needs itself (the window's parameter, the selections, the active project) and closes
// the window at its own point; the busy ones show the wait cursor while they work.
namespace ConfirmedOperations {

// Hand-overs to prices, reports, addresses and the desktop.
void OkNoPrice(frmYesNo& window);
void Edit(frmYesNo& window);
void SaveReport(frmYesNo& window);
void DeleteReport(frmYesNo& window);
void DeleteAddress(frmYesNo& window);
void StartICal(frmYesNo& window);

// Selected bookings of the main list.
void DeleteInProgramLog(frmYesNo& window);
void SwitchCostToExchange(frmYesNo& window);
void RemoveMWSt(frmYesNo& window);
void AddMWSt(frmYesNo& window);

// OK of the message that the database could not be opened: puts back the safety copy when one
// opens with the key (the program then ends), else asks for a new database.
void RestoreProjectsDB();

// Projects, sets, the archive, the database file and the CSV backup.
void NewProjectDB(frmYesNo& window);
void DeleteProject(frmYesNo& window);
void DeleteFromArchive(frmYesNo& window);
void DeleteAllPrograms(frmYesNo& window);
// The backup into and the recover from the folder the window's parameter names (empty: the stored
// backup folder).
void StartBackup(frmYesNo& window);
void StartRecover(frmYesNo& window);

} // namespace ConfirmedOperations
