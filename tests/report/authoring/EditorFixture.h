#pragma once

#include "support/EmptyDatabase.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class FensterMenuBar;
class QDialog;
class QTextDocument;
class frmReportEditor;

// A database without sample data, its report folder, a menu bar with the Fenster menu and the
// three Edit items the editor takes over, and answers to every modal window: the yes/no question
// with `confirm`, the name prompt with the next of `names` (none left: "Abbrechen"); messages are
// accepted and kept in `messages`.
class EditorFixture : public EmptyDatabase {
public:
    EditorFixture();
    ~EditorFixture() override;

protected:
    void SetUp() override;
    void TearDown() override;

    // The report folder, ending with "/".
    static QString reports();
    static frmReportEditor& editor();
    // Types into the source as a person does, key by key.
    static void type(const QString& keys);
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static QString source();
    static void setCaret(int position);
    static int caret();
    // The colour of every character of the document, one letter each: k black, b blue (command),
    // r red (field), o orange (block word), g green (comment), ? any other; lines end in "|".
    static QString colours(const QTextDocument& document);
    static QString sourceColours();
    static void writeFile(const QString& name, const QByteArray& bytes);
    static QByteArray readFile(const QString& name);
    // The caption of an item of the stand-in menu bar.
    QString caption(const QString& item) const;
    QStringList windowEntries() const;

    bool confirm = true;
    QStringList names;
    QStringList messages;
    QStringList questions; // title and text of each yes/no question

private:
    void answer(QDialog& dialog);

    std::unique_ptr<FensterMenuBar> m_menuBar;
};
