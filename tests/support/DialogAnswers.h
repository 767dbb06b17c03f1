#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

// Answers every modal window that the program shows while it lives, without blocking.
// It records each window's title and visible texts, then runs the given action (by default the
// dialog's default button is pressed, or the dialog is accepted).
class DialogAnswers {
public:
    using Action = std::function<void(QDialog&)>;

    explicit DialogAnswers(Action action = {});
    ~DialogAnswers();
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    struct Shown {
        QString title;
        QStringList texts; // the texts of the dialog's labels, in creation order
    };
    const QList<Shown>& shown() const { return m_shown; }
    int count() const { return int(m_shown.size()); }
    // All label texts of every window shown, joined by "\n".
    QString allText() const;

    static void pressDefault(QDialog& dialog);
    // The button of the dialog whose text is button; else its default.
    static void pressButton(QDialog& dialog, const QString& button);

private:
    QList<Shown> m_shown;
};
