#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The window "Filtereinstellungen": narrows the main list to bookings whose text matches a free
// text and whose date matches a date or a period, stores that filter, or searches the rows of
// the main list. Not modal; creating it shows it.
class frmFilter : public QDialog {
    Q_OBJECT
public:
    static frmFilter& instance();
    static bool exists();

    static const QString kTitle;

    QLabel* lblFilter;
    QLineEdit* txtSearchValue;
    QPushButton* cmdFilter;
    QPushButton* cmdSearch;
    QPushButton* cmdBreak;
    QPushButton* cmdFilterBack;
    QLineEdit* txtDate1;
    QLineEdit* txtDate2;
    QPushButton* cmdDate1;
    QLabel* StaticText1;
    QLabel* StaticText2;
    QPushButton* cmdDate2;

    void cmdFilter_Action();
    void cmdSearch_Action();
    void cmdBreak_Action();
    void cmdFilterBack_Action();
    void txtDate1_LostFocus();
    void txtDate2_LostFocus();
    // The date picker for the first or last day, opened on today.
    void cmdDate1_Action();
    void cmdDate2_Action();

    // The date check of one field: cleans what the user typed and rewrites a date as dd.mm.yyyy;
    // false when the text names no date and holds no "*".
    static bool CheckDate(QLineEdit& field);

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmFilter();
    void Layout();
    void _CreateControls0();
    void Event_Open();
    void SetFilter();
    void leaveDateField(QLineEdit& field);

    bool bNext = false;
};
