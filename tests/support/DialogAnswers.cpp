/*
 * Installs an answerer in fw::Modal that notes a dialog's title and label texts and then closes it
 * through the action or the default button. The answerer captures this, so the destructor swaps it
 * for an empty one.
 */
#include "support/DialogAnswers.h"

#include "fw/Modal.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

DialogAnswers::DialogAnswers(Action action) {
    fw::Modal::setAnswerer([this, action](QDialog& dialog) {
        Shown s{dialog.windowTitle(), {}};
        for (QLabel* label : dialog.findChildren<QLabel*>())
            s.texts << label->text();
        // Noted before the action runs, so a dialog that the action itself opens is listed after
        // this one.
        m_shown << s;
        if (action)
            action(dialog);
        else
            pressDefault(dialog);
    });
}

DialogAnswers::~DialogAnswers() {
    fw::Modal::setAnswerer({});
}

QString DialogAnswers::allText() const {
    QStringList all;
    for (const Shown& s : m_shown)
        all << s.texts;
    return all.join(QLatin1Char('\n'));
}

void DialogAnswers::pressButton(QDialog& dialog, const QString& button) {
    for (QPushButton* candidate : dialog.findChildren<QPushButton*>()) {
        // Texts are compared exactly, a mnemonic's ampersand included.
        if (candidate->text() == button)
            return candidate->click();
    }
    pressDefault(dialog);
}

void DialogAnswers::pressDefault(QDialog& dialog) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->isDefault()) {
            button->click();
            return;
        }
    }
    dialog.accept();
}
