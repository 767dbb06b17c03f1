#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QTime>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TextCompletion;

namespace BookingPrice {
struct Sources;
} // namespace BookingPrice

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

    // The completion of the booking text from the templates and the dictionary, with its state
    // (bInsertedFromDic: an entry was taken by key since the text was last saved).
    TextCompletion& completion() const { return *m_completion; }
    // The booking text with line breaks as stored (carriage returns).
    QString bookingText() const;
    void setBookingText(const QString& text);

    // The window's keys in the booking text (the completion handles its own first): Page Up and
    // Page Down step, Return saves. True when the key is consumed.
    bool txtProgram_KeyDown(int code);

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
    // Completes what the user was typing, and the start time, as leaving the field does; a save
    // comes after it.
    void completeTyping();
    // Checks and writes the booking as one rollback step and refills the main list; false when
    // the input was refused (the user was told why) and nothing was written.
    bool AddData();

    // The project a new booking goes to: the one active when the editor was opened.
    const QString& projectForNewBookings() const { return m_project; }
    // The arrangement taken at the first activation.
    bool isCalculatedActivity() const { return m_calculated; }
    // Keeps what the opened booking shows: its stored length while its date and times stay (a
    // length need not be what the times span: a break, or the reading of the hour the clock
    // repeats it was taken in), and its stored amount while its text stays too.
    void keepOpened();
    // A date written into the field from outside (the calendar): length and amount follow it.
    void setStartDate(const QString& date);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    frmEditData();
    void _CreateControls0();
    void placeAmountRow();
    void connectHandlers();
    void Event_Open();
    void arrange();
    bool calculatedActivity() const;
    void setCalculatedArrangement();
    void setNormalArrangement();

    // The length ("hh:mm:ss") and amount a save stores.
    struct Figures {
        QString time;
        double amount = 0;
    };
    // A date, times and the length kept for them; -1 seconds when there is none.
    struct Reading {
        QDate day;
        QTime start;
        QTime end;
        qint64 seconds = -1;
    };

    bool CheckTimes(bool showMessages);
    // A stored booking's times may reach over midnight, as the program stores such a booking: an
    // end before the start in every reading of the date lies on the next day. A new booking's
    // are refused so.
    bool reachesOverMidnight() const;
    // Length and amount anew from the date and times, for a booking with times.
    void reckonLength();
    // The amount anew for a changed booking text, whose rate may differ.
    void txtProgram_TextChanged();
    // The seconds from the start to the end on the date: the kept length while the date and
    // times stay as it was kept for, else the shortest time that passed.
    qint64 lengthSeconds() const;
    bool asKept() const;
    // Whether the reading holds a length and the fields show its date and times.
    bool holdsTimesOf(const Reading& reading) const;
    // Nothing that a save reckons from changed since the booking was opened: its text, date,
    // times and length are as opened.
    bool asOpened() const;
    // The moment the start names in the reading the fields show; invalid without a date and time.
    QDateTime startMoment() const;
    // The end a typed length gives, kept with that length.
    void endFromTypedLength();
    // A new booking's amount for the times and text the fields show.
    double CalculateActionAmount();
    // The text's rate from those sources in the booking's project, over the length of the times.
    double pricedAmount(const BookingPrice::Sources& sources) const;
    // A stored booking's: by its program only while programs are recorded, else by the project's
    // hourly price.
    double repricedAmount() const;
    // A stored booking's length and amount as a save with these fields leaves it: as opened
    // while nothing changed; an activity's tried and taken back, as its day's calculation
    // figures it.
    Figures figuresOnSave();
    void showComputedAmount();
    void FillTemplates(const QString& filter);
    void SetTimeWithArrows(bool startTime, bool up);
    void NextEntryInActionLog();
    void PreviousEntryInActionLog();
    void stepInActionLog(int direction);
    void cmdAddAction();

    QString bookingProject() const;
    bool addBooking(const QString& project, const QString& text, double typed);
    // Writes the fields into the stored booking; gives the day it lay on before.
    QString writeChange(const QString& text, double typed);
    void prepareNextBooking();
    // The fields of a cost or revenue: no times, an amount to type.
    void withoutTimes();
    void refillMainList();
    // wasActionsOnly: whether the project held activities alone before the change.
    void recalculate(const QString& project, const QString& previousDay, bool wasActionsOnly);
    bool fieldFocusIn(QObject* watched);
    bool fieldFocusOut(QObject* watched);
    bool fieldKeyPress(QObject* watched, int code);

    bool bOpen = false;
    bool m_calculated = false;
    QString m_project;
    // The opened booking's stored length, or one typed into "Zeit" that a reading of the times
    // lasts.
    Reading m_kept;
    // The opened booking as the editor showed it.
    struct Opened {
        Reading reading;
        QString text;
        double amount = 0;
    } m_opened;
    // The user typed into "Zeit" since the end was last set from it.
    bool m_lengthTyped = false;
    TextCompletion* m_completion;
};
