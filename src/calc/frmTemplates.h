#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TextCompletion;

namespace fw {
class InputHold;
class ListBox;
} // namespace fw

// The window "Tätigkeit hinterlegen": the text of a new activity, completed from the stored
// templates and the dictionary, booked over the program time since the last activity or up to
// the program booking it was opened on. While it is up it holds every window of the program but the
// control window, whose "Stop" must reach the watch; it does not block the caller. A booking hides
// it with its state kept, "Abbrechen" and the close box end the instance.
class frmTemplates : public QDialog {
    Q_OBJECT
public:
    static frmTemplates& instance();
    static bool exists();
    ~frmTemplates() override;

    fw::ListBox* lstTemplates;
    QLabel* lblTemplates;
    QPlainTextEdit* txtTemplate;
    QLabel* lblAction;
    QPushButton* cmdSaveTemplate;
    QPushButton* cmdDeleteTemplate;
    QPushButton* cmdBreak;
    QPushButton* cmdSaveAction;
    TextCompletion* completion;

    // True: the activity ends with the project's newest entry; False: with the booking the window
    // was opened on.
    bool bLastEntry = false;

    // Shows the window for a new activity: all templates, the first selected, an empty text.
    // bookingKey names the program booking of the second mode.
    void Open(bool lastEntry, qint64 bookingKey);
    void FillTemplates(const QString& prefix);

    void cmdSaveTemplate_Action();
    void cmdDeleteTemplate_Action();
    void cmdBreak_Action();
    void cmdSaveAction_Action();

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    frmTemplates();
    void createControls();
    void holdMainWindow();

    // Books the text, refills the main list and hides the window; also after a refusal.
    void cmdSaveActionA();
    void SaveAction();
    // What one stop of the manual watch books: its day, start, end and duration.
    struct WatchedTime {
        QString date;
        QString start;
        QString end;
        QString duration;
    };

    // Books one activity over the program bookings of the day that start from timeFrom (empty:
    // the day's start) to before timeTo. False when nothing was written.
    bool AddNewAction(const QString& actionDate, const QString& timeTo, const QString& timeFrom,
                      bool previousDay);
    // Books the text as one activity of a stop of the manual watch.
    bool AddWatchedAction(const WatchedTime& watched);
    // watched: the times are the watch's, which every recalculation keeps.
    bool writeAction(const QString& date, const QString& start, const QString& end,
                     const QString& duration, double amount, bool watched);

    // The program booking of the second mode.
    qint64 m_bookingKey = 0;
    // A booking of this save was marked already: the next joins its rollback step.
    bool m_marked = false;
    // The stops of the manual watch that wait for the text, oldest first: each keeps its own
    // times while the watch goes on, over midnight too.
    QList<WatchedTime> m_watched;
    // Holds the program's other windows while this one is up.
    std::unique_ptr<fw::InputHold> m_hold;
};
