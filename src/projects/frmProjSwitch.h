#pragma once

#include <QWidget>

// The floating project navigator. For now an empty tool window titled like it; the tree of
// projects and project sets comes with the navigator's own work.
class frmProjSwitch : public QWidget {
    Q_OBJECT
public:
    static frmProjSwitch& instance();
    static bool exists();

private:
    frmProjSwitch();
};
