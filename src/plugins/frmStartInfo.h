#pragma once

#include <QWidget>

class QCheckBox;

// The start information window. For now it holds only the choice whether it opens at every
// start; the introduction and the maker's news come with the window's own work.
class frmStartInfo : public QWidget {
    Q_OBJECT
public:
    static frmStartInfo& instance();
    static bool exists();

    QCheckBox* chkViewDialog;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmStartInfo();
};
