/*
 * Gives each settings test its own database, an answerer for dialogs and no window left from
 * before. Set-up starts with the base class and tear-down ends with it, so the window is deleted
 * before the database fixture is taken down.
 */
#include "settings/OptionsWindowFixture.h"

#include "settings/mdlMain_databasefolder.h"

#include <QCoreApplication>
#include <QFileDialog>

void OptionsWindowFixture::SetUp() {
    FreshDatabase::SetUp();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    answers.reset(); // the old answerer leaves before the new one comes
    // The lambda reads `answer` and `chosenFolder` when a dialog appears, so a test can set them
    // after SetUp has run.
    answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(&dialog);
        if (!chooser)
            return DialogAnswers::pressButton(dialog, answer);
        if (chosenFolder.isEmpty())
            return dialog.done(QDialog::Rejected);
        chooser->setDirectory(chosenFolder);
        dialog.done(QDialog::Accepted);
    });
}

void OptionsWindowFixture::TearDown() {
    if (frmOptionsDialog::exists())
        delete &frmOptionsDialog::instance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // These globals outlive the fixture object, so values left here would carry over into the next
    // test.
    mdlMain::sgOldDatabasePath.clear();
    mdlMain::sgNewDatabasePath.clear();
    mdlMain::bgCopyDelteOldDatabase = false;
    FreshDatabase::TearDown();
}

frmOptionsDialog& OptionsWindowFixture::reopened() {
    if (frmOptionsDialog::exists())
        delete &frmOptionsDialog::instance();
    return frmOptionsDialog::instance();
}

QStringList OptionsWindowFixture::messages() const {
    QStringList texts;
    for (const DialogAnswers::Shown& shown : answers->shown()) {
        if (shown.title != "KV-Horatally")
            continue; // the folder chooser
        for (const QString& text : shown.texts) {
            if (!text.trimmed().isEmpty())
                texts << text.trimmed();
        }
    }
    return texts;
}
