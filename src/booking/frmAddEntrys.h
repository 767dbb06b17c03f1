#pragma once

#include "booking/SeriesLengths.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

class DayCheckBox;
class TextCompletion;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TypeRadioButton;

namespace fw {
class ListBox;
class UpDownArrows;
} // namespace fw

// The booking series window: one booking per ticked weekday over a range of days, written into
// the active project when OK is pressed. Application-modal but shown without waiting; closing
// it ends the instance, so every opening starts from the defaults.
class frmAddEntrys : public QDialog {
    Q_OBJECT
public:
    static frmAddEntrys& instance();
    static bool exists();

    QGroupBox* fraTime;
    QLabel* lblFrom;
    QLineEdit* txtFrom;
    QLabel* lblTo;
    QLineEdit* txtTo;
    QGroupBox* fraType;
    QGroupBox* fraProgram;
    QLabel* lblTemplates;
    fw::ListBox* lstTemplates;
    QLabel* lblProgram;
    QPlainTextEdit* txtProgram;
    // The booking text's completion from templates and dictionary words; it handles the keys,
    // selection changes and clicks of txtProgram and lstTemplates and the two template buttons.
    TextCompletion* completion;
    QPushButton* cmdSaveTemplate;
    QPushButton* cmdDeleteTemplate;
    QLabel* lblStartTime;
    QLineEdit* txtStartTime;
    fw::UpDownArrows* ltlStartTime;
    QPushButton* cmdStartTimeNow;
    QLabel* lblEndTime;
    QLineEdit* txtEndTime;
    fw::UpDownArrows* ltlEndTime;
    QPushButton* cmdEndTimeNow;
    QLabel* lblTime;
    QLineEdit* txtTime;
    QLabel* lblAmount;
    QLineEdit* txtAmount;
    // Beside the duration and the amount: the figures of a day that differs from the others, on
    // the night the clock changes; empty where every day books the same.
    QLabel* lblOtherDaysTime;
    QLabel* lblOtherDaysAmount;
    QGroupBox* fraDays;
    QPushButton* cmdBreak;
    QPushButton* cmdAdd;

    // The weekday box of a day-of-week number, 1 Sunday to 7 Saturday.
    DayCheckBox* chkDay(int index) const;
    // The type button: 0 "Tätigkeit", 1 "Kosten", 2 "Ertrag".
    TypeRadioButton* optType(int index) const;

    void txtFrom_LostFocus();
    void txtTo_LostFocus();
    void cmdAdd_Action();
    void cmdBreak_Action();
    void txtEndTime_GotFocus();
    void txtEndTime_LostFocus();
    bool txtEndTime_KeyDown(int key);
    void txtStartTime_GotFocus();
    bool txtStartTime_KeyDown(int key);
    void txtStartTime_LostFocus();
    void ltlEndTime_Down();
    void ltlEndTime_Up();
    void ltlStartTime_Up();
    void ltlStartTime_Down();
    void txtAmount_GotFocus();
    bool txtAmount_KeyDown(int key);
    void txtTime_GotFocus();
    void txtTime_LostFocus();
    void cmdStartTimeNow_Action();
    void cmdEndTimeNow_Action();
    void optType_Action(int index);
    void Event_Activate();
    void Event_Open();

    // Fills the template list: the templates that begin with the prefix, then (for a prefix) the
    // dictionary words that do; no row selected.
    void FillTemplates(const QString& prefix);
    // Completes the start and end with " Uhr" and checks them on every day the series books;
    // true when they are unusable. With usable times OK is enabled and (end not "-") the duration
    // becomes the length shown per day.
    bool CheckTimes(bool showMessages);
    // Steps the selected part (hours, minutes, seconds) of the start or end time.
    void SetTimeWithArrows(bool isStart, bool isUp);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    frmAddEntrys();
    void createControls();
    void createRangeGroup();
    void createTypeGroup();
    void createProgramGroup();
    void createTimeRows();
    void createDaysGroup();
    void placeOtherDays();
    void createButtons();
    void setTabOrder();
    void setHelpTags();
    void connectHandlers();
    void watch(QWidget* field);

    bool focusIn(QObject* field);
    bool focusOut(QObject* field);
    bool keyDown(QObject* field, int key);

    static void normaliseDate(QLineEdit& field);
    // Runs the time check without messages and, when it passes with a timed end, writes the
    // day's amount.
    void recomputeAmount();
    // The same after a change of the range, a weekday or the text, for a series with times.
    void reckonDays();
    // The check of CheckTimes; lengths receives the lengths it reckoned (none for an end "-" or
    // times that cannot be read).
    bool checkTimes(bool showMessages, std::optional<SeriesLengths>& lengths);
    // The amount of the length shown per day, and the figures of the days that differ.
    void writeAmount(const SeriesLengths& lengths);
    // Shows the first day that differs, and all of them in its tip; none clears the labels.
    void showOtherDays(const QList<SeriesLengths::Day>& others, double rate);
    // The days the series books as the fields stand: none while the range is no range.
    QList<QDate> bookedDays() const;
    // The lengths of the times on those days.
    SeriesLengths seriesLengths() const;
    int selectedType() const;
    // The amount a cost or revenue of the series stores.
    double storedAmount() const;
    // The hourly rate of the booking text as it is written: its program's price, else the
    // project's prices; 0 where it cannot be read.
    double hourlyRate();

    // The steps of OK before anything is written; false when a check refused the press.
    bool entriesAcceptable();
    bool periodAcceptable();
    bool textAcceptable();
    bool amountAcceptable();
    bool anyDayTicked() const;
    void endFromStartAndDuration();
    void writeSeries();

    QList<DayCheckBox*> m_days;      // by day-of-week number; index 0 unused
    QList<TypeRadioButton*> m_types; // by type index
    bool m_lengthTyped = false;      // "Zeit pro Tag" typed into since the end was last moved
};
