#pragma once

#include <QString>

// The flow that adds a program or document to a project's price list or changes its rate: the
// add dialog, the rate window and the yes/no questions between them. The flow keeps the project
// it was started for: the project shown in the project settings window, or the active project
// from the main window.
namespace mdlMain {

// Inserts the entry into the project's list, or sets the rate of the listed one (its ignore
// flag stays). True when it was stored.
bool AddEditProgram(const QString& program, double rate, bool ignore, const QString& project);
// Stores the rate window's program with its rate into the project. Only when it was stored it
// closes the yes/no question, the rate window and the add dialog and refills the project
// settings window's list (opening it, past the access password, when it is closed). Without a
// project nothing is stored.
void EndOfEditProcess(const QString& project);
// Fills the rate window for a listed program with its current rate in the project. Without a
// project given: the project of the running add dialog's settings window, else the active one.
void SetEditProg(const QString& program);
void SetEditProg(const QString& program, const QString& project);
// Shows the rate window for a program the project does not list yet (rate "0,00").
void EditNewProgram(const QString& program, const QString& project);
void ShowEditProg();
// The project chosen in the project settings window's popup; empty while it is closed.
QString ProjectOfProgramsWindow();
// The program or document named in the add dialog's text field.
QString ProgramOfAddDialog();

} // namespace mdlMain
