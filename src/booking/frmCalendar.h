#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

// The date picker "Datum wählen": one month as a grid of day buttons, with month and year popups
// and month buttons. A click on a day writes that date into the date field that sMode names and
// closes the picker. The caller sets the properties and shows it; closing it ends the instance.
class frmCalendar : public QDialog {
    Q_OBJECT
public:
    static frmCalendar& instance();
    static bool exists();

    static constexpr int kDayButtons = 37;
    static constexpr int kFirstYear = 1904;
    static constexpr int kLastYear = 2039;

    // The month on show (its first day); the chosen day during a day click; null when closed.
    QDate whichDate;
    // The German short date the picker opens on and whose day number it marks.
    QString sStartDate;
    // Where a chosen day goes: empty the booking editor's date, "FilterDate1" or "FilterDate2"
    // the filter window's first or last day.
    QString sMode;

    QComboBox* PopupMonth;
    QComboBox* PopupYear;
    QPushButton* PushButton1; // ">"
    QPushButton* PushButton2; // "<"
    QPushButton* PushButton3; // "-"
    QPushButton* cmdBreak;
    QPushButton* BevelButton1(int index) const { return m_days.at(index); }
    QLabel* StaticText1(int index) const { return m_weekdays.at(index); }

    void PopupMonth_Change();
    void PopupYear_Change();
    void BevelButton1_Action(QPushButton* button);
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    void cmdBreak_Action();
    void Event_Activate();
    // Shows the picker modally on the month of `date`; the day chosen, or a null date. It writes
    // the day into the field of its mode as well.
    QDate GetDate(const QDate& date);
    // Shows the month of whichDate in the popups and the grid.
    void update();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    frmCalendar();
    void _CreateControls0();
    void _CreateControls1();
    void fillYears(int first, int last);
    int yearIndex(int year) const;
    int selectedYear() const;
    // The day whose number is bold: that of sStartDate, else today's; false keeps the marks.
    bool markedDay(int& day) const;
    void write(const QString& date) const;

    QList<QPushButton*> m_days;
    QList<QLabel*> m_weekdays;
    int m_firstYear = kFirstYear;
    QDate m_chosen;
};
