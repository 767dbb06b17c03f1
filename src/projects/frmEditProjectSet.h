#pragma once

#include <QString>
#include <QWidget>

class ProjectList;
class QLabel;
class QMenu;
class QMimeData;

// The members of one project set, titled "Projektgruppe: " + the set's name. Projects dragged in
// from the navigator join the set; the context menu removes the selected one. While it is open
// the navigator activates nothing; its closing refills the navigator.
class frmEditProjectSet : public QWidget {
    Q_OBJECT
public:
    static frmEditProjectSet& instance();
    static bool exists();

    static inline const QString kTitlePrefix = QStringLiteral("Projektgruppe: ");

    ProjectList* lstAddToProjectSet;
    QLabel* lblEditProjectSetInfo;
    QMenu* conRemoveProject;

    // The set's name, taken from the title.
    QString setName() const;

    void lstAddToProjectSet_DropObject(const QMimeData& data, const QObject* source);
    void conRemoveProject_Open();
    void conRemoveProject_Action(const QString& item);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmEditProjectSet();
    void createControls();
    void showChangedMembers();
};
