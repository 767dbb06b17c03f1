/*
 * Opens a folder chooser and a save chooser, records what each one shows and checks that the texts
 * are German. cancelled() sets up a DialogAnswers callback before it calls the chooser; the
 * callback reads the dialog and rejects it, and the test compares the returned Seen with the
 * expected title and buttons.
 */
#include "fw/FileChooser.h"

#include "support/DialogAnswers.h"
#include "support/TempHome.h"

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct Seen {
    QString title;
    QStringList texts; // buttons and labels
};

// Notes what a chooser shows and cancels it.
Seen cancelled(const std::function<QString()>& choose) {
    Seen seen;
    DialogAnswers answers([&seen](QDialog& dialog) {
        seen.title = dialog.windowTitle();
        // The search also goes down into nested widgets; buttons without text, such as those with
        // only an icon, are left out.
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            if (!button->text().isEmpty())
                seen.texts << button->text();
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (!label->text().isEmpty())
                seen.texts << label->text();
        // Rejecting comes last, once the texts are copied, and makes the chooser return an empty
        // path.
        dialog.done(QDialog::Rejected);
    });
    EXPECT_EQ(choose(), "") << "a cancelled chooser gives no path";
    return seen;
}

// Whatever translations the toolkit has, the choosers speak German: the caller's title and
// German buttons.
class FileChooser : public TempHome {};

TEST_F(FileChooser, EveryChooserHasAGermanTitleAndGermanButtons) {
    struct Case {
        const char* title;
        std::function<QString()> choose;
        const char* accept;
    };
    for (const Case& c :
         {Case{"Ordner wählen", [] { return fw::FileChooser::folder("Ordner wählen"); },
               "Auswählen"},
          Case{"Datei sichern",
               [] {
                   return fw::FileChooser::saveFile("Datei sichern", "a.csv", "CSV (*.csv)", "csv");
               },
               "Speichern"}}) {
        const Seen seen = cancelled(c.choose);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_TRUE(seen.texts.contains(c.accept)) << seen.texts.join('|').toStdString();
        EXPECT_TRUE(seen.texts.contains("Abbrechen")) << seen.texts.join('|').toStdString();
        // QStringList compares whole entries, mnemonic ampersand included, so "&Choose" and
        // "Choose" need separate items.
        for (const char* english : {"&Choose", "Choose", "&Save", "Cancel",
                                    "Look in:", "File &name:", "Directory:", "Files of type:"})
            EXPECT_FALSE(seen.texts.contains(english)) << english;
    }
}

} // namespace
