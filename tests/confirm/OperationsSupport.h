/*
 * Puts the main window into a known state for each test and turns modal windows into records that
 * the test can read afterwards. SetUp resets the shared mdlMain state, installs the answering hook
 * and the log handler, then fills the list; TearDown restores the handler, deletes the windows and
 * clears that state before the base class finishes. A test selects rows, runs a command and reads
 * the outcome from shown, seams and the stored bookings. keyOf leads from a list row to the TKey
 * of its booking.
 */
#pragma once

#include "calc/frmCalculateActions.h"
#include "common/mdlMain_start.h"
#include "confirm/frmYesNo.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "log/mdlMain_fills.h"
#include "mainwindow/copymove/frmCopyMove.h"
#include "mainwindow/filter/frmFilter.h"
#include "mainwindow/frmMainMenu.h"
#include "prices/frmEditProg.h"
#include "prices/frmProgs.h"
#include "projects/frmNewProjName.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recording.h"
#include "support/FreshDatabase.h"
#include "support/RegionScope.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <functional>

// The main window on the sample database with the project "Teilprojekt1" active (its eight
// program bookings listed newest first), every view switch off. Each window shown modally is
// answered and recorded: questions are cancelled unless `confirmQuestions`, messages are
// confirmed, and the copy/move window runs `copyMove`. Calls that reach a window not built yet
// are recorded in `seams`.
class MainWindowOperations : public FreshDatabase {
public:
    // The mode tells the kinds apart: a question carries its sMode, while messages and the
    // copy/move window leave it null, which messages() relies on.
    struct Shown {
        QString title;
        QString mode;
        QString parameter;
        QString text;
    };

    void SetUp() override {
        FreshDatabase::SetUp();
        using namespace mdlMain;
        sgActiveProject = QStringLiteral("Teilprojekt1");
        sgActiveProjectSet.clear();
        bgAutomaticTime = false;
        for (const char* option : {"FilterAggregate", "FilterViewCosts", "FilterViewExchanges",
                                   "FilterActionsOnly", "FilterProgramsOnly", "AutomaticTime"})
            SaveOption(0, option, "Null", "0", "Null");
        clearView();
        // The old hook is destroyed before the new one is built; assigning make_unique directly
        // would build the new one while the old still lived.
        answers.reset();
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) { answer(dialog); });
        // The target is set before the handler goes in, and TearDown clears it only after the
        // handler is out, so the handler has a list to write to while it is installed.
        s_seams = &seams;
        m_previous = qInstallMessageHandler(recordSeam);
        refill();
    }
    void TearDown() override {
        qInstallMessageHandler(m_previous);
        s_seams = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
        if (frmCopyMove::exists())
            delete &frmCopyMove::instance();
        if (frmFilter::exists())
            delete &frmFilter::instance();
        if (frmNewProjName::exists())
            delete &frmNewProjName::instance();
        if (frmProgs::exists())
            delete &frmProgs::instance();
        if (frmCalculateActions::exists())
            delete &frmCalculateActions::instance();
        if (frmEditProg::exists())
            delete &frmEditProg::instance();
        if (frmMainMenu::exists())
            delete &frmMainMenu::instance();
        // Objects handed to deleteLater are destroyed here, before the base class tears down the
        // database.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlMain::sgActiveProject.clear();
        mdlMain::sgActiveProjectSet.clear();
        clearView();
        FreshDatabase::TearDown();
    }
    static void clearView() {
        using namespace mdlMain;
        // These are globals that outlive a test, so both SetUp and TearDown reset them.
        igScrollPage = 1;
        igLastScrollPositionActionLog = 0;
        sgOrderBy.clear();
        for (QString* s : {&sgFilterValue, &sgFilterDate1, &sgFilterDate2, &sgUserFilterValue,
                           &sgUserFilterDate1, &sgUserFilterDate2, &sgStartDateView,
                           &sgStartTimeView, &sgEndTimeView})
            s->clear();
    }

    frmMainMenu& window() {
        frmMainMenu& w = frmMainMenu::instance();
        if (!w.isVisible()) {
            w.resize(875, 481);
            w.show();
        }
        return w;
    }
    fw::ListBox& list() { return *window().lstPrograms; }
    void refill() { window().FillLog(false, "", "", ""); }
    void select(const QList<int>& rows) {
        // Index -1 drops the earlier selection, so the given rows end up as the whole selection
        // and an empty list leaves none selected.
        list().setListIndex(-1);
        for (int row : rows)
            list().setSelected(row, true);
    }
    qint64 keyOf(int row) { return mdlMain::BookingKeyOfRow(list(), row); }
    QList<qint64> keysOf(const QList<int>& rows) {
        QList<qint64> keys;
        for (int row : rows)
            keys << keyOf(row);
        return keys;
    }
    QVariant stored(qint64 key, const char* column) {
        // A column name cannot be a bound parameter, so it is put into the text; the key is bound.
        return db().scalar(QStringLiteral("SELECT %1 FROM T_SysActionLog WHERE TKey = ?")
                               .arg(QLatin1String(column)),
                           {key});
    }
    bool exists(qint64 key) { return stored(key, "TKey").isValid(); }
    int bookingsOf(const QString& project) {
        return db()
            .scalar("SELECT COUNT(*) FROM T_SysActionLog WHERE dProjectKey = ?",
                    {CProjects().GetProjectKey(project)})
            .toInt();
    }
    // Every message shown, its padding trimmed.
    QStringList messages() const {
        QStringList texts;
        // A null mode marks a window that is no question; the copy/move window has a null mode too
        // and is left out by its title.
        for (const Shown& s : shown)
            if (s.mode.isNull() && s.title != u"Bewegen/kopieren")
                texts << s.text;
        return texts;
    }
    void forget() {
        shown.clear();
        seams.clear();
    }

    QList<Shown> shown;
    QStringList seams;
    bool confirmQuestions = false;
    // A replacement has to close the window itself, since answer() clicks nothing after it.
    std::function<void(frmCopyMove&)> copyMove = [](frmCopyMove& w) { w.cmdBreak->click(); };

private:
    void answer(QDialog& dialog) {
        if (auto* question = qobject_cast<frmYesNo*>(&dialog)) {
            // Recorded before the click, so that a window opened by the click comes after its
            // question in shown.
            shown << Shown{question->windowTitle(), question->sMode, question->sParameter,
                           question->lblMessage->text().trimmed()};
            (confirmQuestions ? question->cmdOk : question->cmdBreak)->click();
            return;
        }
        if (auto* copyMoveWindow = qobject_cast<frmCopyMove*>(&dialog)) {
            shown << Shown{dialog.windowTitle(), {}, {}, {}};
            copyMove(*copyMoveWindow);
            return;
        }
        QStringList texts;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text().trimmed();
        // The outer trim is needed as well: an empty label followed by "Text" joins to " Text",
        // which becomes "Text".
        shown << Shown{dialog.windowTitle(), {}, {}, texts.join(u' ').trimmed()};
        DialogAnswers::pressDefault(dialog);
    }
    static void recordSeam(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
        // Messages outside the seam category are dropped, not passed to m_previous; qstrcmp also
        // accepts a null category.
        if (s_seams && type == QtInfoMsg && qstrcmp(context.category, "kvht.seam") == 0)
            *s_seams << message;
    }
    // Static because Qt takes a plain function as handler, which has no fixture object to reach.
    static inline QStringList* s_seams = nullptr;
    QtMessageHandler m_previous = nullptr;
    // In force from construction, before SetUp runs, so "now" in a new booking is 09.03.2026,
    // 10:15:07.
    RegionScope m_region{RegionScope::german(), QDateTime(QDate(2026, 3, 9), QTime(10, 15, 7))};
};
