#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The modal dialog that asks for the name of a new project or set, or for the new name of a
// project or set. The opener sets sMode ("ProjectName", "ProjectSet", "RenameProject",
// "RenameProjectSet") and shows the dialog without waiting; closing it ends the instance.
class frmNewProjName : public QDialog {
    Q_OBJECT
public:
    static frmNewProjName& instance();
    static bool exists();

    QString sMode;
    QLabel* lblNewPojectN;
    QLineEdit* txtNewProjectName;
    QPushButton* cmdEditOk;
    QPushButton* cmdEditBreak;

    // Title, prompt and (renaming) the current name by the mode; the field gets the focus.
    void Event_Activate();
    void cmdEditOk_Action();
    void cmdEditBreak_Action();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    frmNewProjName();
    void createControls();
    bool nameAcceptable(const QString& name);
    // The project the rename mode works on: the navigator's selected project, else the active one.
    static QString projectToRename();
    static QString selectedSetName();
    void renameProject(const QString& name);
    void renameProjectSet(const QString& name);
};
