#pragma once

#include <QByteArray>
#include <QString>

// A template line on its way through the interpreter. It knows which of its characters come
// from the template and which are values put in by fields: keywords, tags, comments and a
// command's quotes are only found in template characters, so a value (a name, an address, a
// window title) is printed as it is and never changes what a line does.
class ReportLine {
public:
    ReportLine() = default;
    // A line read from a template: all its characters are template characters.
    explicit ReportLine(const QString& templateText);
    // A value: none of its characters is a template character.
    static ReportLine value(const QString& text);

    const QString& text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    int size() const { return int(m_text.size()); }

    // The position of the first occurrence of word at or after from whose characters all come
    // from the template, letter case ignored; -1 when there is none.
    int find(const QString& word, int from = 0) const;
    bool holds(const QString& word) const { return find(word) >= 0; }
    // The same for one character (letter case counts).
    int findChar(QChar c, int from = 0) const;
    int findLastChar(QChar c) const;

    // Puts a value in place of the characters [position, position + length).
    void replace(int position, int length, const QString& value);
    // Puts the value in place of every template occurrence of word.
    void replaceAll(const QString& word, const QString& value);
    // Puts the value in place of every occurrence of a tag's whole text that begins with a
    // template character: a tag's arguments may hold values (a fill token, a position).
    void replaceTag(const QString& tag, const QString& value);
    void truncate(int position);
    void trimLeft();
    void trimRight();
    // The characters [position, position + length) (to the end when length is negative), each
    // with its origin.
    ReportLine mid(int position, int length = -1) const;
    void append(const ReportLine& more);

private:
    bool fromTemplate(int position, int length) const;
    // The first occurrence at or after from whose first length characters come from the
    // template.
    int findFrom(const QString& word, int from, int templateLength) const;
    void replaceEvery(const QString& word, const QString& value, int templateLength);

    QString m_text;
    // One byte per character: 1 for a template character, 0 for a value's.
    QByteArray m_origin;
};
