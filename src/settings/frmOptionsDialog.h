#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

// The settings window "Einstellungen": display formats and text sizes, recording and VAT,
// printing texts and numbers, the access password, the database folder and the CSV backup, on
// six tabs. It fills itself from the stored settings when it is made; OK checks, stores and
// applies them, "Abbrechen" drops the edits. One instance, made and shown on first use; closing
// it ends the instance.
class frmOptionsDialog : public QDialog {
    Q_OBJECT
public:
    static frmOptionsDialog& instance();
    static bool exists();
    // Closes the window and makes a new one, filled from the stored settings. The old window may
    // be inside one of its own handlers: it goes once they have returned. The folders chosen in
    // the old window and not yet stored stay chosen in the new one.
    static frmOptionsDialog& reopen();

    // The tabs, by their number in the tab panel.
    enum Tab { Display, Options, Printing, Password, DatabaseFolder, Backup };

    // Requests to bring a tab to the front at the next activation (a window made anew after a
    // refused change).
    bool bchkAutomaticBackupError = false;
    bool bchkCopyDeleteError = false;

    QTabBar* tabOptionsDialog;
    QLabel* lblTimes;
    QComboBox* cmbTimeFormats;
    QLabel* lblDate;
    QComboBox* cmbDateFormats;
    QLabel* lblAutomaticSleep;
    QComboBox* cmbMinutes;
    QLabel* lblMinutes;
    QCheckBox* chkPrintWithPrice;
    QLineEdit* txtBehindAmount;
    QLineEdit* txtBeforeAmount;
    QCheckBox* chkAutomaticTime;
    QLineEdit* txtTaxes;
    QLineEdit* txtPassword;
    QLineEdit* txtConfirmPassword;
    QLabel* lblPassword;
    QLabel* lblConfirmPassword;
    QCheckBox* chkStartTime;
    QCheckBox* chkEndTime;
    QCheckBox* chkSilentMode;
    QLabel* lblTaxes;
    QLabel* lblBeforeAmount;
    QLabel* lblBehindAmount;
    QLabel* lblExample;
    QCheckBox* chkStartStop;
    QRadioButton* optAction;
    QRadioButton* optSleep;
    QLineEdit* txtCurrency;
    QLabel* lblCurrency;
    QGroupBox* fraBackupFolder;
    QPlainTextEdit* txtBackupPath;
    QPushButton* cmdChangeBackupFolder;
    QPushButton* cmdRecover;
    QPushButton* cmdBackup;
    QCheckBox* chkAutomaticBackup;
    QGroupBox* fraDatabasePath;
    QPlainTextEdit* txtDatabasePath;
    QPushButton* cmdChangeDatabasePath;
    QCheckBox* chkCopyDeleteOldDatabase;
    QLabel* lblCopyDeleteOldDatabase;
    QLabel* lblAutomaticTime;
    QGroupBox* GroupBox1;
    QCheckBox* chkHideProjectSwitch;
    QCheckBox* chkHideProjectWindow;
    QGroupBox* fraTextSize;
    QLabel* lblTextSizeActionLog;
    QComboBox* cmbTextSizeActionLog;
    QComboBox* cmbTextSizeProjectNavigator;
    QLabel* lblTextSizeProjectNavigator;
    QLineEdit* txtInvoiceNumber;
    QGroupBox* fraInvoiceNumber;
    QGroupBox* fraOfferNumber;
    QLineEdit* txtOfferNumber;
    QPushButton* cmdOptionsOk;
    QPushButton* cmdBreak;

    void txtBehindAmount_LostFocus();
    void txtBeforeAmount_LostFocus();
    void chkAutomaticTime_Action();
    void chkStartStop_Action();
    void cmdChangeBackupFolder_Action();
    void cmdChangeDatabasePath_Action();
    void cmdBackup_Action();
    void cmdRecover_Action();
    // The guarded boxes: true when the handler took the click over, and the box stays as it was
    // (the password prompt changes it after the right password).
    bool chkSilentMode_MouseDown();
    bool chkAutomaticBackup_MouseDown();
    bool chkCopyDeleteOldDatabase_MouseDown();
    // The guarded fields (password, invoice and offer number): true when the field may take the
    // click or the focus; otherwise the password prompt opens and the focus goes elsewhere.
    bool GuardedField_MouseDown(QLineEdit* field);
    bool GuardedField_GotFocus(QLineEdit* field, Qt::FocusReason reason);
    void chkCopyDeleteOldDatabase_Action();
    void cmdOptionsOk_Action();
    void cmdBreak_Action();
    void Event_Activate();

    // "Beispiel: " with the texts before and behind an amount.
    void SetExample();
    // Checks the entries and stores them; false when an entry was refused (nothing stored).
    bool SaveOptions();
    // The folder choosers of the backup and the database folder.
    void SetBackupPath();
    void SetDatabasePath();
    // The backup folder shown: the one chosen in this window, else the stored one.
    QString BackupFolder() const;
    // The checks and questions before the move box changes; false when the user cancelled and
    // the box stays as it is.
    bool AfterPasswordDBPath();

protected:
    void changeEvent(QEvent* event) override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmOptionsDialog();
    void Layout();
    void _CreateControls0();
    void _CreateControls1();
    void connectControls();
    // Shows the controls of the tab in front only.
    void showTab(int tab);
    template <typename Control> Control* onTab(Control* control, int tab);

    void SetOptions();
    void setPopups();
    void setRecording();
    void setPasswordFields();
    // Asks before the emptied fields remove the password.
    bool passwordRemovalConfirmed();
    bool guardedField(QObject* watched) const;
    bool filterGuardedField(QLineEdit* field, QEvent* event);
    // The guarded field hands the focus to a control of no weight on the tab in front.
    void focusAwayFrom(QLineEdit* field);
    void storeDisplayRow(double taxes);
    void restoreActiveRate();
    void storeOptions();
    bool refillNeeded() const;
    void applyStored(bool refill);
    // The window closes, a new one is made from the stored settings and shows tab.
    static void reopenOn(Tab tab);

    // The counter files behind the number fields.
    void LoadGlobalResources();
    // Refuses a number the user changed into anything but digits, at most kMaxDigits of them,
    // with a message; a counter left as its file holds it passes, whatever it holds. True when
    // all may be stored.
    bool CheckGlobalResources();
    void SaveGlobalResources();
    struct Counter {
        QString name;
        QLineEdit* field;
        QString title;  // the number's name in a message
        QString loaded; // as read when the window was filled
    };
    QList<Counter> m_counters;

    QList<QPair<QWidget*, int>> m_tabOf;
    bool m_stored = false;

    // The folder choices made in this window; only OK stores them, so that a window or a program
    // that ends in any other way leaves every folder as it was. They carry over into a window
    // made anew.
    struct FolderChoice {
        std::optional<QString> backupFolder; // none: the stored one stays
        QString databaseFolder;              // the folder of the next start, or the move's target
        bool move = false;
        bool databaseChosen = false; // "Wechseln" or the box changed the choice above
    };
    static FolderChoice storedFolderChoice();
    void showFolderChoice();
    // False when "KVDB.ini" could not be written (the user has been told); nothing is stored then.
    bool storeFolderChoice();
    // Whether folder may be taken for the next start without the move; a database of this
    // program's key there is asked about.
    bool databaseFolderTaken(const QString& folder);
    void chooseDatabaseFolder(const QString& folder);
    void chooseMove(bool move);
    // No other folder chosen: the next start opens the folder in use.
    void keepFolderInUse();
    FolderChoice m_folders = storedFolderChoice();
    // Something was typed into the password field: OK stores what it holds; otherwise the stored
    // password stays.
    bool m_passwordEdited = false;
};
