#pragma once

#include "db/WaitingWatch.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class QComboBox;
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
// it with its state kept, "Abbrechen" and the close box end the instance and drop the watch's
// time that waits. Without a text it stays.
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
    // Shown for the watch's time whose project is gone: the project it is booked into.
    QLabel* lblProject;
    QComboBox* cboProject;
    TextCompletion* completion;

    // True: the activity ends with the project's newest entry; False: with the booking the window
    // was opened on.
    bool bLastEntry = false;

    // Shows the window for a new activity: all templates, the first selected, an empty text.
    // bookingKey names the program booking of the second mode.
    void Open(bool lastEntry, qint64 bookingKey);
    // Shows the window for the time of a stop of the manual watch that ran in the project named,
    // which joins the stops that wait, whichever way the program records by then.
    void OpenWatched(const QString& project);
    // Shows the window for the watch's time that a program which ended before its text was booked
    // left kept, with the text typed then.
    void OpenKept(const WaitingWatch::Kept& kept);
    // The watch's time that waits, with its project and the text typed so far.
    WaitingWatch::Kept waiting() const;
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
    // waiting: opened again before the text was booked, the window keeps the text typed so far.
    void showFor(bool lastEntry, qint64 bookingKey, bool waiting);
    // Up, or stops of the watch wait for the text.
    bool textAwaited() const;
    void setWatchedProject(const QString& project);
    // The watch's stops whose project is gone go to the one chosen under "Projekt", which becomes
    // the active project. False, with a message, while none is chosen.
    bool chosenProjectActive();
    void present();
    void holdMainWindow();

    // Books the text, refills the main list and hides the window; also after a refusal, but for
    // a missing text.
    void cmdSaveActionA();
    // False when the text, or a project for the watch's time, is missing: nothing was done.
    bool SaveAction();
    // What one stop of the manual watch books: its day, start, end and duration.
    using WatchedTime = WaitingWatch::Part;
    // Books each stop that waits, oldest first; each leaves the waiting ones as it is booked.
    void bookWatched();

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
    // The project they were stopped in.
    QString m_watchedProject;
    // That project is gone: the user chooses where they go.
    bool m_projectGone = false;
    // Holds the program's other windows while this one is up.
    std::unique_ptr<fw::InputHold> m_hold;
};
