#pragma once

#include <QString>
#include <QWidget>

class ProjectList;
class QMenu;
class QMimeData;

// The archive window "Archiv": the archived projects (clock picture) and sets. Navigator rows
// dropped on it go into the archive; its rows dragged onto the navigator, Return or the context
// menu restore them; Delete or the context menu deletes them for good after a question. While it
// is open the navigator activates nothing, so that rows can be picked there and dragged here.
// One instance, made and shown on first use; closing it ends the instance.
class frmProjArchive : public QWidget {
    Q_OBJECT
public:
    static frmProjArchive& instance();
    static bool exists();

    static inline const QString kTitle = QStringLiteral("Archiv");
    static inline const QString kRestore = QStringLiteral("In den Projektnavigator übernehmen");
    static inline const QString kDelete = QStringLiteral("Projekt/Projektgruppe löschen");

    // One column, the entry's name; the kind of a row is its row tag (see addEntry).
    ProjectList* lstProjectArchive;
    QMenu* conProjectArchive;

    // Appends a row: a project with the clock picture, a set without.
    void addEntry(const QString& name, bool projectSet);
    bool rowIsSet(int row) const;
    // The selected row's name and kind; the name is empty without a selected row.
    QString selectedName() const;
    bool selectedIsSet() const;

    void lstProjectArchive_DragRow(int row, QMimeData& data);
    void lstProjectArchive_DropObject(const QMimeData& data, const QObject* source);
    void conProjectArchive_Open();
    void conProjectArchive_Action(const QString& item);
    // key: the character code (127 forward delete, 13 Return); never consumes the key.
    bool Event_KeyDown(int key);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmProjArchive();
    void createControls();
    void restoreSelected();
    void askDelete();
    void openContextMenuAt(const QPoint& inList, const QPoint& onScreen);

    // Set while a key's operation runs: a key pressed again meanwhile starts nothing.
    bool bKeyPressed = false;
};
