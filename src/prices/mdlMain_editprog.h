#pragma once

#include <QString>

// The hand-over between the yes/no question and the windows that add and edit a program's
// hourly rate. Until those windows are built nothing is stored or shown and both texts are empty.
namespace mdlMain {

// Stores the program of the program editing window with its rate into the project. Only when it
// was stored it closes the yes/no question, the editing window and the add dialog; otherwise the
// question stays open.
void EndOfEditProcess(const QString& project);
// Fills the program editing window with the program and its current rate, and shows it.
void SetEditProg(const QString& program);
void ShowEditProg();
// The project chosen in the project settings window's popup.
QString ProjectOfProgramsWindow();
// The program or document named in the add dialog's text field.
QString ProgramOfAddDialog();

} // namespace mdlMain
