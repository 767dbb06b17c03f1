#pragma once

#include <QMainWindow>

class QPushButton;

// The main window. For now it carries the menu bar, the program's title and the hidden update
// button; the action log list comes with the window's own work.
class frmMainMenu : public QMainWindow {
    Q_OBJECT
public:
    static frmMainMenu& instance();
    static bool exists();

    // Shown once the start finds a newer version on the maker's server.
    QPushButton* cmdUpdate;

    // Refills the action log list for the view (paged: one page at a time).
    void FillLog(bool paged, const QString& startDate, const QString& startTime,
                 const QString& endTime);

protected:
    // The Fenster item "Projektfenster" is checked while this window is the active one.
    void changeEvent(QEvent* event) override;

private:
    frmMainMenu();
};
