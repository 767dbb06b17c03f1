#pragma once

#include <QStringList>
#include <QTimeZone>
#include <QWidget>

#include <optional>

class ImportChange;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace fw {
class ListBox;
}

// "Import": imports the booking files and calendars of the import folder, one file into a chosen
// or new project, or every file into the project named after it. Each activation shows the
// stored folder, its files anew without a selection and the default project in the popup.
class frmImport : public QWidget {
    Q_OBJECT
public:
    static frmImport& instance();
    static bool exists();

    QGroupBox* fraImportFolder;
    QPlainTextEdit* txtImportPath;
    QPushButton* cmdChangeImportFolder;
    QLabel* lblImportProjects;
    QComboBox* cmbProjects;
    QLabel* lblImportFiles;
    fw::ListBox* lstImportFiles;
    QCheckBox* chkComplete;
    QLabel* lblCompleteImport;
    QCheckBox* chkCreateProject;
    QRadioButton* optSync;
    QRadioButton* optComplete;
    QLabel* lblComplete;
    QPushButton* cmdBreak;
    QPushButton* cmdImport;

    void Event_Activate();
    void FillListBox();
    void cmdChangeImportFolder_Action();
    void chkCreateProject_Action();
    void chkComplete_Action();
    void cmdImport_Action();
    void cmdBreak_Action();

    // The booking file the converter has just written at path, whose times are of clock (none:
    // the desktop's): while this window lives, it is imported on that clock.
    void takeConverted(const QString& path, const std::optional<QTimeZone>& clock);

    // The project a file goes into: for the whole folder without ".csv" and ".ics", for one
    // file without ".csv".
    static QString projectOfFolderFile(const QString& file);
    static QString projectOfSingleFile(const QString& file);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    frmImport();
    void createControls();
    void placeControls();
    void setToolTips();
    void connectControls();
    QString pathOf(const QString& file) const;
    void importFolder();
    void importSingleFile();
    // Imports one file into the project while the status window shows "Import: " and shown, as
    // a change of its own or, when given, as a part of change; false when it was refused.
    bool importFile(const QString& file, const QString& project, bool sync, const QString& shown,
                    bool create, ImportChange* change = nullptr);
    // The main list and the navigator after an import, and its messages.
    void finish(const QStringList& imported, const QStringList& failed, bool wholeFolder);

    // What the files imported by the last click add to the message of their success.
    QStringList m_notes;
    // The file the converter has just written, and the clock of its times.
    QString m_converted;
    std::optional<QTimeZone> m_convertedClock;
};
