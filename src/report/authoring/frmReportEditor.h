#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class CReportGenerator;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
namespace fw {
class Canvas;
class ListBox;
} // namespace fw

// The report editor: the source of one report template, coloured while the user types, a
// navigator of the report language's words with their descriptions, and five tools (new, open,
// save, delete, preview). While it is open it has an entry in the Fenster menu and takes over
// three items of the Edit menu (undo, select all, save). One step of undo is kept in two files of
// the report folder, " Rollback" and " Reload", so the same command undoes and redoes.
class frmReportEditor : public QWidget {
    Q_OBJECT
public:
    // The window, made and opened with a new report on first use; closing ends the instance.
    static frmReportEditor& instance();
    static bool exists();
    ~frmReportEditor() override;

    // The file name of the report in the editor; "Ohne Titel.krpt" while it has none.
    QString sActiveReport;
    // The next undo command redoes.
    bool bReload = false;
    // No change of the source is unsaved.
    bool isSaved() const { return bSaved; }

    fw::Canvas* canNewReport;
    fw::Canvas* canOpenReport;
    fw::Canvas* canSaveReport;
    fw::Canvas* canDeleteReport;
    fw::Canvas* canPreview;
    QLabel* StaticText1;
    QLabel* StaticText2;
    QLabel* StaticText3;
    QLabel* StaticText4;
    QLabel* StaticText5;
    QGroupBox* fraObjectNavigator;
    fw::ListBox* lstObjectNavigator;
    QGroupBox* fraDescription;
    QPlainTextEdit* txtDescription;
    QGroupBox* fraSource;
    QPlainTextEdit* txtSourceCode;

    // The source's key events by their key codes (fw::KeyCodes); a key goes on to the text area.
    bool txtSourceCode_KeyDown(int key);
    void txtSourceCode_KeyUp();
    void txtSourceCode_TextChange();
    void canNewReport_MouseDown();
    void canOpenReport_MouseDown();
    void canSaveReport_MouseDown();
    void canDeleteReport_MouseDown();
    void canPreview_MouseDown();
    void lstObjectNavigator_DoubleClick();
    void lstObjectNavigator_Change();

    // The template files (frmReportEditor_files.cpp).
    void LoadReport(const QString& name);
    void SaveReport();
    // Deletes the template with its resource folder; the editor starts a new report when it held
    // that one.
    void DeleteReport(const QString& name);
    // Offers to save unsaved changes.
    void NotSaved();
    bool IsReportAvailable(const QString& name) const;

    // The undo step and select all (frmReportEditor_source.cpp). HandleRollbackFiles writes the
    // source into " Reload" (reload) or " Rollback", or with restore puts that file's text back.
    void Rollback();
    void SelectAll();
    void HandleRollbackFiles(bool reload, bool restore);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmReportEditor();
    void makeControls();
    void makeTools();
    void Event_Open();
    void Event_Close();
    void restorePlace();
    void storePlace() const;
    // Resets the editor to a new, empty report.
    void Init();
    void newGenerator();
    void SyntaxHighlighting();
    // The source's text, set without the handlers of a typed change.
    QString sourceText() const;
    void setSourceText(const QString& text);
    // How many characters longer the source is than at the last key release.
    qsizetype grown() const;
    void colourAnew();
    void markSaved(bool saved);
    // Marks the report unsaved and the save tool usable.
    void markChanged();
    // Takes the source's text as the one the next change is compared with.
    void rememberText();
    QString snapshotPath(bool reload) const;

    // The navigator (frmReportEditor_navigator.cpp).
    void fillNavigator();
    QString selectedWord() const;
    void insertWord(const QString& word);
    void moveNavigatorSelection(int step);

    // Saving a new report under a name asked for; false when it got none.
    bool nameNewReport();
    void tellNotSaved(const QString& why) const;

    std::unique_ptr<CReportGenerator> oReportGenerator;
    bool bSaved = true;
    QString sLastSource;
    // The source's text at its last change: a change of colour alone leaves the text as it was.
    QString m_text;
    // Set while the program itself changes the source (loading, colouring, undo): those changes
    // are not typing.
    bool m_quiet = false;
};
