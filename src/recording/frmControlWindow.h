#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The floating control window of the recording. It holds the recording tick and the two idle
// timers, which the application switches on when the program leaves the front.
class frmControlWindow : public QWidget {
    Q_OBJECT
public:
    static frmControlWindow& instance();
    static bool exists();

    QLabel* lblProjectName;
    QTimer* tiRecordCurrentProcess;
    QTimer* tiResetStop;
    QTimer* tiCheckUserActions;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmControlWindow();
};
