#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace fw {
class ListBox;
}

// The project settings window "Projekteinstellungen": for the project chosen in its popup (the
// shown project) the programs and documents recorded for it with their hourly rates, and its
// VAT rate, hourly rate, VAT-included, price master and record-all settings.
class frmProgs : public QWidget {
    Q_OBJECT
public:
    // The window, made, shown and filled on first use. Openers that guard the rates go through
    // mdlMain::ShowProgs.
    static frmProgs& instance();
    static bool exists();
    // The rates that the access password unlocked are hidden again once the window is gone.
    ~frmProgs() override;

    fw::ListBox* lstPrograms;
    QPushButton* cmdAddProgram;
    QPushButton* cmdEditProgram;
    QPushButton* cmdDeleteProgram;
    QComboBox* cmbProjects;
    QLabel* lblProjects;
    QMenu* conCopyPrices;
    QCheckBox* chkMaster;
    QCheckBox* chkLogAll;
    QLineEdit* txtProjectPrice;
    QLabel* lblProjectPrice;
    QLineEdit* txtProjectTaxes;
    QLabel* lblProjectTaxes;
    QCheckBox* chkWithMwSt;
    QPushButton* cmdCopyPrice;
    QPushButton* cmdAdd;
    QPushButton* cmdWithoutTaxes;

    // The context menu opens on a contextual click; false: the click is passed on.
    bool lstPrograms_MouseDown(bool contextual);
    void lstPrograms_DoubleClick();
    void cmdAddProgram_Action();
    void cmdEditProgram_Action();
    void cmdDeleteProgram_Action();
    void cmbProjects_MouseDown();
    void cmbProjects_Change();
    void conCopyPrices_Open();
    void conCopyPrices_Action(const QString& item);
    void chkMaster_Action();
    void chkLogAll_Action();
    void txtProjectPrice_LostFocus();
    void txtProjectTaxes_LostFocus();
    void chkWithMwSt_Action();
    void cmdCopyPrice_Action();
    void cmdAdd_Action();
    void cmdWithoutTaxes_Action();
    // A key that reaches the window with a row selected: 127 deletes the entry, 13 edits it,
    // once per press (a second press only clears the guard). True when the key acted.
    bool Event_KeyDown(int character);

    // Refills the list with the entries of the shown project.
    void FillProgramList();
    // The project whose settings and entries the window shows; empty when none is chosen.
    QString ShownProject() const { return m_shownProject; }
    // The price master highlight is on.
    bool MasterHighlighted() const { return m_highlighted; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmProgs();
    void Event_Open();
    void makeControls();
    void placeProjectPrice();
    void connectControls();
    void DeleteProgram();
    // The closing's work on the database: store, VAT of the active target, main list.
    void storeAndRefresh();
    void FillProjects();
    void SetSettings(bool fillProjects);
    void SaveSettings();
    void SetPriceMaster(const QString& project);
    void SetLogAll(const QString& project);
    void setProjectControlsEnabled(bool enabled);
    void setHighlight(bool on);
    bool rowSelected();
    void editSelected();
    double shownKey() const;
    void storeRate(QLineEdit* field, const QString& option, const QString& stored,
                   const QString& shown);

    QString m_shownProject;
    bool m_highlighted = false;
    bool bKeyPressed = false;
    bool bErrorTaxes = false;
    bool bErrorProjectPrice = false;
    // What OK tells while bErrorProjectPrice is set.
    QString m_projectPriceRefusal;
};
