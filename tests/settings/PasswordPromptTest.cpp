#include "settings/OptionsWindowFixture.h"

#include "calc/frmBud.h"
#include "calc/frmCalculateActions.h"
#include "calc/mdlMain_calcwindows.h"
#include "common/PasswordHash.h"
#include "db/AccessPassword.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "mainwindow/mdlMain_toolwindows.h"
#include "prices/frmProgs.h"
#include "prices/mdlMain_priceswindows.h"
#include "projects/frmInfo.h"
#include "settings/frmPassword.h"
#include "settings/mdlMain_databasefolder.h"
#include "settings/mdlMain_settings.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <functional>

using namespace mdlMain;

namespace {

const QString kNull = "Null";
const QString kPassword = QString::fromUtf8("Kläger'ß/d");
const QString kWrong = QString::fromUtf8("Dieses Passwort ist leider nicht zulässig. Versuchen Sie "
                                         "es erneut!");

// Near the left edge, where a check box has its box.
void mouseClick(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF centre(6, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void pressSpace(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(widget, &release);
}

// Typed as a person types: every character a key of its own, so the field sees an edit.
void type(QLineEdit* field, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &key);
    }
}

class PasswordPrompt : public OptionsWindowFixture {
protected:
    void SetUp() override {
        PasswordHash::setLimits(1, 8192); // the least work the hash allows: tests stay fast
        OptionsWindowFixture::SetUp();
        // The backup and recover questions are left with "Abbrechen": asking is what counts.
        answers.reset();
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            if (dialog.windowTitle().endsWith("starten?"))
                return dialog.reject();
            auto* chooser = qobject_cast<QFileDialog*>(&dialog);
            if (!chooser)
                return DialogAnswers::pressDefault(dialog);
            chooser->setDirectory(chosenFolder);
            dialog.done(QDialog::Accepted);
        });
        sgActiveProject = "Webseite";
        sgActiveProjectSet.clear();
        QCoreApplication::instance()->installEventFilter(&m_shows);
    }
    void TearDown() override {
        QCoreApplication::instance()->removeEventFilter(&m_shows);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() != "Einstellungen")
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bgCorrectPassword = false;
        OptionsWindowFixture::TearDown();
    }

    static void setPassword(const QString& password) {
        ASSERT_TRUE(AccessPassword::Store(password));
    }
    static void setSilent(bool on) { SaveOption(0, "SilentMode", kNull, on ? "-1" : "0", kNull); }

    // The answers before this mark belong to earlier rounds.
    qsizetype mark = 0;
    bool asked(const char* title) const {
        const QList<DialogAnswers::Shown>& shown = answers->shown();
        for (qsizetype i = mark; i < shown.size(); ++i)
            if (shown[i].title == QString::fromUtf8(title))
                return true;
        return false;
    }

    static bool promptOpen() {
        return frmPassword::exists() && frmPassword::instance().isVisible();
    }
    static void answer(const QString& typed) {
        frmPassword& prompt = frmPassword::instance();
        prompt.txtPassword->setText(typed);
        prompt.cmdOk->click();
    }
    static void cancel() { frmPassword::instance().cmdBreak->click(); }

    // Whether the prompt was still open when the first other window showed (none: no window).
    struct ShowWatch : QObject {
        std::optional<bool> promptAtFirstShow;
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (event->type() == QEvent::Show && widget && widget->isWindow() &&
                !qobject_cast<frmPassword*>(widget) && !promptAtFirstShow)
                promptAtFirstShow = frmPassword::exists();
            return false;
        }
    } m_shows;
};

struct Opener {
    const char* mode;
    bool onlyInSilentMode;
    std::function<void(frmOptionsDialog&)> open;
    // Whether the guarded step was carried out.
    std::function<bool(PasswordPrompt&, frmOptionsDialog&)> reached;
    bool showsWindowFirst;
};

template <typename Window> bool closedIfOpen() {
    const bool open = Window::exists();
    if (open)
        delete &Window::instance();
    return open;
}

// Every guarded step, locked and unlocked: without a password (or outside Silent Mode for the
// windows) it runs at once; with one, the prompt opens in its mode, "Abbrechen" and wrong passwords
// change nothing, and the right one carries the step out, showing a window before the prompt
// closes and running everything else after.
TEST_F(PasswordPrompt, EveryGuardedStepWaitsForTheRightPassword) {
    int round = 0;
    const std::vector<Opener> openers = {
        {"SilentMode", false, [](frmOptionsDialog& w) { mouseClick(w.chkSilentMode); },
         [](PasswordPrompt&, frmOptionsDialog& w) {
             return w.chkSilentMode->isChecked() != (LoadOptionInteger(0, "SilentMode") == -1);
         },
         false},
        {"Programs", true, [](frmOptionsDialog&) { ShowProgs(); },
         [](PasswordPrompt&, frmOptionsDialog&) { return closedIfOpen<frmProgs>(); }, true},
        {"Budget", true,
         [](frmOptionsDialog&) {
             if (PasswordLetsThrough("Budget"))
                 ShowBud();
         },
         [](PasswordPrompt&, frmOptionsDialog&) { return closedIfOpen<frmBud>(); }, true},
        {"Info", true,
         [](frmOptionsDialog&) {
             if (PasswordLetsThrough("Info"))
                 ShowInfoWindow();
         },
         [](PasswordPrompt&, frmOptionsDialog&) { return closedIfOpen<frmInfo>(); }, true},
        {"DatabasePath", false, [](frmOptionsDialog& w) { w.cmdChangeDatabasePath->click(); },
         [this](PasswordPrompt&, frmOptionsDialog& w) {
             return w.txtDatabasePath->toPlainText() == chosenFolder;
         },
         false},
        {"BackupPath", false, [](frmOptionsDialog& w) { w.cmdChangeBackupFolder->click(); },
         [this](PasswordPrompt&, frmOptionsDialog& w) {
             return w.txtBackupPath->toPlainText() == chosenFolder;
         },
         false},
        {"Backup", false, [](frmOptionsDialog& w) { w.cmdBackup->click(); },
         [this](PasswordPrompt&, frmOptionsDialog&) { return asked("Backup starten?"); }, false},
        {"Recover", false, [](frmOptionsDialog& w) { w.cmdRecover->click(); },
         [this](PasswordPrompt&, frmOptionsDialog&) { return asked("Recover starten?"); }, false},
        {"AutomaticBackup", false, [](frmOptionsDialog& w) { pressSpace(w.chkAutomaticBackup); },
         [](PasswordPrompt&, frmOptionsDialog& w) {
             return w.chkAutomaticBackup->isChecked() !=
                    (LoadOptionInteger(0, "AutomaticBackup") == -1);
         },
         false},
        {"CalculateActions", true,
         [](frmOptionsDialog&) {
             if (PasswordLetsThrough("CalculateActions"))
                 ShowCalculateActions();
         },
         [](PasswordPrompt&, frmOptionsDialog&) { return closedIfOpen<frmCalculateActions>(); },
         true},
    };
    struct Case {
        const char* password;
        bool silent;
    };
    for (const Case c : {Case{"", true}, Case{"geheim", false}, Case{"geheim", true}}) {
        setPassword(c.password);
        setSilent(c.silent);
        for (const Opener& opener : openers) {
            SCOPED_TRACE(std::string(opener.mode) + " password '" + c.password + "' silent " +
                         (c.silent ? "on" : "off"));
            // A folder of its own for each round, so that none was chosen before.
            chosenFolder = path(QString("Ordner%1").arg(++round)) + "/";
            QDir().mkpath(chosenFolder);
            mark = answers->count();
            const qsizetype messagesBefore = messages().size();
            m_shows.promptAtFirstShow.reset();
            frmOptionsDialog& w = reopened();
            const bool guarded = *c.password && (c.silent || !opener.onlyInSilentMode);
            opener.open(w);
            if (!guarded) {
                EXPECT_FALSE(frmPassword::exists());
                EXPECT_TRUE(opener.reached(*this, w));
                continue;
            }
            ASSERT_TRUE(promptOpen());
            EXPECT_EQ(frmPassword::instance().sMode, opener.mode);
            cancel();
            EXPECT_FALSE(frmPassword::exists());
            EXPECT_FALSE(opener.reached(*this, w));
            opener.open(w);
            for (const char* wrong : {"", "GEHEIM", "geheim ", "geheimgeheimgeh"}) {
                answer(wrong);
                ASSERT_TRUE(promptOpen());
                EXPECT_EQ(frmPassword::instance().txtPassword->text(), wrong); // kept
            }
            EXPECT_EQ(messages().mid(messagesBefore), QStringList(4, kWrong));
            EXPECT_FALSE(opener.reached(*this, w));
            m_shows.promptAtFirstShow.reset();
            answer("geheim");
            EXPECT_FALSE(frmPassword::exists());
            EXPECT_TRUE(opener.reached(*this, w));
            if (opener.showsWindowFirst) {
                EXPECT_EQ(m_shows.promptAtFirstShow, std::optional<bool>(true));
            } else if (m_shows.promptAtFirstShow) {
                EXPECT_FALSE(*m_shows.promptAtFirstShow);
            }
        }
    }
}

// While locked, neither a click nor the space bar changes a guarded box: it asks; without a
// password the same click changes it.
TEST_F(PasswordPrompt, GuardedBoxesStayAsTheyWereWhileLocked) {
    struct Box {
        const char* mode;
        QCheckBox* frmOptionsDialog::*box;
        int tab;
    };
    const Box boxes[] = {
        {"SilentMode", &frmOptionsDialog::chkSilentMode, frmOptionsDialog::Display},
        {"AutomaticBackup", &frmOptionsDialog::chkAutomaticBackup, frmOptionsDialog::Backup},
        {"CopyDeleteOldDatabase", &frmOptionsDialog::chkCopyDeleteOldDatabase,
         frmOptionsDialog::DatabaseFolder},
    };
    setPassword("geheim");
    for (const Box& b : boxes) {
        for (const bool space : {false, true}) {
            SCOPED_TRACE(std::string(b.mode) + (space ? " space" : " click"));
            frmOptionsDialog& w = window();
            w.tabOptionsDialog->setCurrentIndex(b.tab);
            QCheckBox* box = w.*b.box;
            const bool before = box->isChecked();
            space ? pressSpace(box) : mouseClick(box);
            EXPECT_EQ(box->isChecked(), before);
            ASSERT_TRUE(promptOpen());
            EXPECT_EQ(frmPassword::instance().sMode, b.mode);
            cancel();
            EXPECT_EQ(box->isChecked(), before);
        }
    }
    setPassword("");
    frmOptionsDialog& w = window();
    mouseClick(w.chkSilentMode);
    pressSpace(w.chkAutomaticBackup);
    EXPECT_TRUE(w.chkSilentMode->isChecked());
    EXPECT_FALSE(w.chkAutomaticBackup->isChecked());
    EXPECT_FALSE(frmPassword::exists());
}

// The prompt for the move of the database runs its check first, which without another folder
// makes the window anew: the box the prompt then inverts is the one of the new window.
TEST_F(PasswordPrompt, TheMoveBoxIsInvertedInTheWindowItsCheckLeftOpen) {
    setPassword("geheim");
    frmOptionsDialog* first = &window();
    first->tabOptionsDialog->setCurrentIndex(frmOptionsDialog::DatabaseFolder);
    mouseClick(first->chkCopyDeleteOldDatabase);
    answer("geheim");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Sie haben kein anderes Verzeichnis gewählt!"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frmOptionsDialog::exists());
    EXPECT_TRUE(window().chkCopyDeleteOldDatabase->isChecked());
    EXPECT_FALSE(bgCopyDelteOldDatabase); // no other folder: the box means nothing yet
}

// A locked number field takes no drop and no middle-click paste; an open one does.
TEST_F(PasswordPrompt, ALockedNumberFieldRefusesDropsAndPastes) {
    frmOptionsDialog& w = window();
    w.tabOptionsDialog->setCurrentIndex(frmOptionsDialog::Printing);
    QLineEdit* field = w.txtInvoiceNumber;
    field->setText("17");
    const auto drop = [field] {
        QMimeData data;
        data.setText("999");
        const QPoint at = field->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &dropped);
        return dropped.isAccepted();
    };
    setPassword("geheim");
    EXPECT_FALSE(drop());
    mouseClick(field, Qt::MiddleButton);
    EXPECT_EQ(field->text(), "17");
    EXPECT_EQ(frmPassword::instance().sMode, "NewPassword");
    cancel();
    setPassword("");
    EXPECT_TRUE(drop());
    EXPECT_NE(field->text(), "17");
}

// The field that asked takes the focus after the right password, once; the next click asks again.
TEST_F(PasswordPrompt, TheFieldThatAskedGetsTheFocusOnce) {
    setPassword("geheim");
    frmOptionsDialog& w = window();
    for (QLineEdit* frmOptionsDialog::*field :
         {&frmOptionsDialog::txtInvoiceNumber, &frmOptionsDialog::txtOfferNumber,
          &frmOptionsDialog::txtPassword}) {
        QLineEdit* asking = w.*field;
        SCOPED_TRACE(asking->toolTip().toStdString());
        w.tabOptionsDialog->setCurrentIndex(asking == w.txtPassword ? frmOptionsDialog::Password
                                                                    : frmOptionsDialog::Printing);
        mouseClick(asking);
        ASSERT_TRUE(promptOpen());
        EXPECT_EQ(frmPassword::instance().sMode, "NewPassword");
        EXPECT_NE(w.focusWidget(), asking);
        answer("geheim");
        EXPECT_FALSE(frmPassword::exists());
        EXPECT_EQ(w.focusWidget(), asking);
        // The hand-over arrives with the window's next activation, and is let through once.
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(asking, &back);
        EXPECT_FALSE(bgCorrectPassword);
        EXPECT_FALSE(frmPassword::exists());
        mouseClick(asking);
        ASSERT_TRUE(promptOpen());
        cancel();
        EXPECT_FALSE(bgCorrectPassword);
    }
}

// Set, change and remove the password on its tab, with the window made anew in between: the
// fields never show it, and what is stored is a hash that holds no trace of it.
TEST_F(PasswordPrompt, ThePasswordIsSetChangedAndRemovedOnItsTab) {
    const auto storedRaw = [this] {
        return db()
            .select("SELECT sString FROM T_SysDynOptions WHERE dProjectKey = 0 AND "
                    "sOption = 'Password'")
            .field("sString")
            .toString();
    };
    const auto setOnTab = [this](const QString& first, const QString& second) {
        frmOptionsDialog& w = reopened();
        w.tabOptionsDialog->setCurrentIndex(frmOptionsDialog::Password);
        mouseClick(w.txtPassword);
        if (frmPassword::exists()) {
            answer(AccessPassword::Matches(kPassword) ? kPassword : QString("Neu15Zeichen!!!"));
            // The field's focus, handed over as the window becomes active again.
            QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(w.txtPassword, &back);
        }
        type(w.txtPassword, first);
        type(w.txtConfirmPassword, second);
        ok();
    };
    setOnTab(kPassword, kPassword);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    ASSERT_TRUE(AccessPassword::IsSet());
    const QString hash = storedRaw();
    // The scheme, its work figures, a 16-byte salt and a 32-byte hash, both base64: no room for
    // the password in any form (its stored text form "Kl_ae_ger@#_ss_/d" is no base64 either).
    static const QRegularExpression kArgon2id(
        R"(^\$argon2id\$v=19\$m=\d+,t=\d+,p=\d+\$[A-Za-z0-9+/]{22}\$[A-Za-z0-9+/]{43}$)");
    EXPECT_TRUE(kArgon2id.match(hash).hasMatch()) << hash.toStdString();
    EXPECT_FALSE(hash.contains(kPassword));
    EXPECT_TRUE(AccessPassword::Matches(kPassword));

    frmOptionsDialog& shown = reopened();
    EXPECT_NE(shown.txtPassword->text(), kPassword);
    EXPECT_EQ(shown.txtPassword->text(), shown.txtConfirmPassword->text());
    ok(); // untouched: the stored hash stays
    EXPECT_EQ(storedRaw(), hash);

    setOnTab("Neu15Zeichen!!!", "Neu15Zeichen!!");
    EXPECT_EQ(messages().value(0), "Beide Passwörter müssen identisch sein. Bitte erfassen Sie "
                                   "die Passworteingaben erneut!");
    EXPECT_EQ(storedRaw(), hash);

    setOnTab("Neu15Zeichen!!!", "Neu15Zeichen!!!");
    EXPECT_NE(storedRaw(), hash);
    EXPECT_TRUE(AccessPassword::Matches("Neu15Zeichen!!!"));
    EXPECT_FALSE(AccessPassword::Matches(kPassword));

    // A click empties the fields for a new password; with nothing typed OK keeps the old one.
    const QString changed = storedRaw();
    const auto emptied = [&]() -> frmOptionsDialog& {
        frmOptionsDialog& w = reopened();
        w.tabOptionsDialog->setCurrentIndex(frmOptionsDialog::Password);
        mouseClick(w.txtPassword);
        answer("Neu15Zeichen!!!");
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(w.txtPassword, &back);
        EXPECT_TRUE(w.txtPassword->text().isEmpty());
        return w;
    };
    emptied();
    ok();
    EXPECT_EQ(storedRaw(), changed);
    EXPECT_FALSE(frmOptionsDialog::exists());

    // Typed empty, the password goes only when the question is answered so; "Abbrechen" (the
    // default) keeps it and the window open.
    const auto typedEmpty = [&] {
        frmOptionsDialog& w = emptied();
        type(w.txtPassword, "x");
        QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(w.txtPassword, &erase);
        ok();
    };
    mark = answers->shown().size();
    typedEmpty();
    EXPECT_TRUE(asked("Passwort entfernen?"));
    EXPECT_EQ(storedRaw(), changed);
    EXPECT_TRUE(frmOptionsDialog::exists());
    answers.reset();
    answers = std::make_unique<DialogAnswers>([](QDialog& dialog) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == "Passwort entfernen")
                return button->click();
        DialogAnswers::pressDefault(dialog);
    });
    typedEmpty();
    EXPECT_FALSE(AccessPassword::IsSet());
    EXPECT_EQ(storedRaw(), "");
}

// Escape presses neither button; a mode the prompt does not know checks nothing and stays; every
// opening starts empty.
TEST_F(PasswordPrompt, EscapeAndAnUnknownModeLeaveThePromptOpen) {
    setPassword("geheim");
    frmPassword::Open("Backup");
    frmPassword& prompt = frmPassword::instance();
    EXPECT_EQ(prompt.windowTitle(), "Bitte geben Sie Ihr Passwort ein");
    prompt.txtPassword->setText("falsch");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(prompt.txtPassword, &escape);
    EXPECT_TRUE(promptOpen());
    EXPECT_FALSE(asked("Backup starten?"));
    prompt.sMode = "Unbekannt";
    answer("falsch");
    answer("geheim");
    EXPECT_TRUE(promptOpen());
    EXPECT_TRUE(messages().isEmpty());
    cancel();
    frmPassword::Open("Backup");
    EXPECT_TRUE(frmPassword::instance().txtPassword->text().isEmpty());
    EXPECT_EQ(frmPassword::instance().txtPassword->maxLength(), 15);
}

// Without a backup folder the automatic backup is refused before any password is asked: it is
// stored off and the window shows the stored settings anew on "Backup".
TEST_F(PasswordPrompt, AutomaticBackupWithoutAFolderIsRefusedWithOrWithoutAPassword) {
    for (const char* password : {"", "geheim"}) {
        SCOPED_TRACE(password);
        setPassword(password);
        SaveOption(0, "AutomaticBackup", kNull, "-1", kNull);
        const qsizetype before = messages().size();
        frmOptionsDialog& w = reopened();
        w.txtBackupPath->setPlainText("");
        w.tabOptionsDialog->setCurrentIndex(frmOptionsDialog::Backup);
        mouseClick(w.chkAutomaticBackup);
        EXPECT_FALSE(frmPassword::exists());
        EXPECT_EQ(messages().mid(before),
                  QStringList{"Sie haben kein Verzeichnis gewählt! Bitte wählen Sie ein "
                              "Verzeichnis für Ihre Backup-Dateien!"});
        EXPECT_EQ(LoadOptionInteger(0, "AutomaticBackup"), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmOptionsDialog& now = window();
        now.Event_Activate();
        EXPECT_EQ(now.tabOptionsDialog->currentIndex(), frmOptionsDialog::Backup);
        EXPECT_FALSE(now.chkAutomaticBackup->isChecked());
    }
}

} // namespace
