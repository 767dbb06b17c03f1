#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace fw {
class ListBox;
class UpDownArrows;
} // namespace fw

// The booking editor: adds one activity, cost or revenue to a project (sMode "Add") or changes
// one stored booking of any kind (sMode "Edit", dTKey). Openers close the old editor and fill a
// new one; closing ends the instance. Titled "Buchung ändern" or "Buchung hinzufügen".
class frmEditData : public QDialog {
    Q_OBJECT
public:
    static frmEditData& instance();
    static bool exists();

    static const QString kTitleEdit;
    static const QString kTitleAdd;
    // Shown with the times and amount of an activity that follows from its program bookings.
    static const QString kCalculatedNotice;

    double dTKey = 0;
    QString sMode;
    bool bTextChanged = false;
    bool bInsertedFromDic = false;

    QPlainTextEdit* txtProgram;
    QLineEdit* txtStartDate;
    QLineEdit* txtStartTime;
    QLineEdit* txtEndTime;
    QLineEdit* txtTime;
    QLineEdit* txtAmount;
    QPushButton* cmdAdd;
    QPushButton* cmdBreak;
    QPushButton* cmdSaveTemplate;
    QPushButton* cmdDeleteTemplate;
    QPushButton* cmdChange;
    QPushButton* cmdDateNow;
    fw::UpDownArrows* ltlStartTime;
    QPushButton* cmdStartTimeNow;
    fw::UpDownArrows* ltlEndTime;
    QPushButton* cmdEndTimeNow;
    QPushButton* cmdExchange;
    QLabel* lblProgram;
    QPushButton* cmdCosts;
    fw::ListBox* lstTemplates;
    QLabel* lblStartDate;
    QLabel* lblStartTime;
    QLabel* lblEndTime;
    QLabel* lblTime;
    QLabel* lblAmount;
    QLabel* lblTemplates;
    QLabel* lblCalculated;
    fw::UpDownArrows* ltlSwitchEntry;

    // Key codes of the booking text and the fields: 1 Home, 3 Enter, 4 End, 5 Insert or Help,
    // 11 Page Up, 12 Page Down, 13 Return, 16 a function key; 0 any other key.
    static int KeyCode(int qtKey);

    // The booking text: key handlers return true when they consumed the key.
    bool txtProgram_KeyDown(int code);
    void txtProgram_KeyUp(int code);
    void txtProgram_SelChange();
    void lstTemplates_CellClick(int row);

    void txtStartDate_GotFocus();
    void txtStartDate_LostFocus();
    bool txtStartDate_KeyDown(int code);
    void txtStartTime_GotFocus();
    bool txtStartTime_KeyDown(int code);
    void txtStartTime_LostFocus();
    void txtEndTime_GotFocus();
    void txtEndTime_LostFocus();
    bool txtEndTime_KeyDown(int code);
    void txtTime_GotFocus();
    void txtTime_LostFocus();
    void txtAmount_GotFocus();
    bool txtAmount_KeyDown(int code);
    void txtAmount_LostFocus();

    void cmdAdd_Action();
    void cmdBreak_Action();
    void cmdSaveTemplate_Action();
    void cmdDeleteTemplate_Action();
    void cmdChange_Action();
    void cmdDateNow_Action();
    void ltlStartTime_Up();
    void ltlStartTime_Down();
    void cmdStartTimeNow_Action();
    void ltlEndTime_Down();
    void ltlEndTime_Up();
    void cmdEndTimeNow_Action();
    void cmdExchange_Action();
    void cmdCosts_Action();
    void ltlSwitchEntry_Up();
    void ltlSwitchEntry_Down();

    void Event_Activate();
    // Checks and writes the booking as one rollback step and refills the main list; false when
    // the input was refused (the user was told why) and nothing was written.
    bool AddData();

    // The project a new booking goes to: the one active when the editor was opened.
    const QString& projectForNewBookings() const { return m_project; }
    // The arrangement taken at the first activation.
    bool isCalculatedActivity() const { return m_calculated; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    frmEditData();
    void _CreateControls0();
    void connectHandlers();
    void Event_Open();
    void arrange();
    bool calculatedActivity() const;
    void setCalculatedArrangement();
    void setNormalArrangement();

    bool CheckTimes(bool showMessages);
    double CalculateActionAmount();
    void showComputedAmount();
    void FillTemplates(const QString& filter);
    void SetTimeWithArrows(bool startTime, bool up);
    void NextEntryInActionLog();
    void PreviousEntryInActionLog();
    void stepInActionLog(int direction);
    void cmdAddAction();

    QString bookingProject() const;
    void takeEntry(const QString& entry, bool withBlank);
    void setBookingText(const QString& text, int caret);
    void updateDeleteTemplate(int row);
    bool addBooking(const QString& project, const QString& text, double typed);
    bool updateBooking(const QString& project, const QString& text);
    void prepareNextBooking();
    // The fields of a cost or revenue: no times, an amount to type.
    void withoutTimes();
    void refillMainList();
    void recalculate(const QString& project);
    bool fieldFocusIn(QObject* watched);
    bool fieldFocusOut(QObject* watched);
    bool fieldKeyPress(QObject* watched, int code);

    bool bOpen = false;
    int iSelStart = 0;
    QString smValue;
    int sKey = 0;
    bool bClicked = false;
    bool m_calculated = false;
    bool m_ownEdit = false; // the handlers change the booking text themselves
    QString m_project;
    QString m_listFilter; // the filter the template list was last filled with
};
