#pragma once

#include <QString>
#include <QWidget>

class ProjectList;
class QMenu;
class QMimeData;

// The floating project navigator: a tool window above every program that lists the projects and
// project sets, activates the clicked one and carries their commands (context menu, keys, drag
// and drop). One instance, made and shown on first use; closing it ends the instance.
class frmProjSwitch : public QWidget {
    Q_OBJECT
public:
    static frmProjSwitch& instance();
    static bool exists();

    static inline const QString kHelpTag = QStringLiteral(
        "Im Projektnavigator können Sie ein Projekt bzw. eine Projektgruppe aktivieren, "
        "umbenennen oder löschen. Weitere Optionen erhalten Sie wenn Sie die rechte Maustaste "
        "drücken. Über das Icon lässt sich der Status des Projektes erkennen! Gelb zeigt ob in "
        "einem Projekt jedes Programm bzw. Dokument aufgezeichnet wird. Blau steht für das "
        "Masterprojekt mit den Voreinstellungen für alle neuen Projekte. Grün zeigt an, daß in "
        "diesem Projekt nur Erträge während in rot nur Kosten vorhanden sind. Eine Mischform wird "
        "mit einer Uhr gekennzeichnet");
    static inline const QString kShortHelpTag = QStringLiteral(
        "Im Projektnavigator können Sie ein Projekt bzw. eine Projektgruppe aktivieren, "
        "umbenennen oder löschen. Weitere Optionen erhalten Sie wenn Sie die rechte Maustaste "
        "drücken.");

    // Columns: 0 the name (shown), 1 "True" for a set and "False" for a project, 2 a set's
    // members joined by ",".
    ProjectList* lstProjects;
    QMenu* conProjectSwitch;
    // While true, moving or resizing saves nothing.
    bool bNotSaveWindowPosition = false;

    // Handlers of the list and the window.
    void lstProjects_CellClick(int row, bool contextual);
    void lstProjects_DoubleClick(bool contextual);
    void lstProjects_ExpandRow(int row);
    void lstProjects_MouseMove();
    void lstProjects_DragRow(int row, QMimeData& data);
    void lstProjects_DropObject(const QMimeData& data, const QObject* source);
    void conProjectSwitch_Open();
    void conProjectSwitch_Action(const QString& item);
    // key: the character code (127 DEL, 13 Return); never consumes the key.
    bool Event_KeyDown(int key);
    void Event_Activate();

    // Saves the window's width, height, top and left edge in the option store.
    void SaveGeometryOptions();

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmProjSwitch();
    void createControls();
    void activateRow(int row);
    bool rowWantsActivation(int row) const;
    void rememberRow(int row);
    void askDelete(int row);
    void showContextMenu(const QPoint& at, bool onRow);

    bool bKeyPressed = false;
};
