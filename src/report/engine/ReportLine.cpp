/*
 * Edits a line of text together with a parallel array that marks each character as template or
 * value. Searches look at both and skip matches that values produced; replacements write the
 * value's characters with mark 0. Each change must treat the text and the marks alike, since a
 * position found in one is used in the other.
 */
#include "report/engine/ReportLine.h"

ReportLine::ReportLine(const QString& templateText)
    : m_text(templateText), m_origin(templateText.size(), '\1') {}

ReportLine ReportLine::value(const QString& text) {
    ReportLine line;
    line.m_text = text;
    line.m_origin = QByteArray(text.size(), '\0');
    return line;
}

// The range must lie within the line; nothing is checked here.
bool ReportLine::fromTemplate(int position, int length) const {
    for (int i = position; i < position + length; ++i)
        if (m_origin[i] == '\0')
            return false;
    return true;
}

int ReportLine::find(const QString& word, int from) const {
    return findFrom(word, from, int(word.size()));
}

int ReportLine::findFrom(const QString& word, int from, int templateLength) const {
    if (word.isEmpty())
        return -1;
    // A keyword is found in any letter case; a tag's text as it stands in the line.
    const Qt::CaseSensitivity letterCase =
        templateLength == word.size() ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (qsizetype at = m_text.indexOf(word, std::max(from, 0), letterCase); at >= 0;
         at = m_text.indexOf(word, at + 1, letterCase))
        if (fromTemplate(int(at), templateLength))
            return int(at);
    return -1;
}

int ReportLine::findChar(QChar c, int from) const {
    for (qsizetype at = m_text.indexOf(c, std::max(from, 0)); at >= 0;
         at = m_text.indexOf(c, at + 1))
        if (m_origin[at] != '\0')
            return int(at);
    return -1;
}

int ReportLine::findLastChar(QChar c) const {
    for (qsizetype at = m_text.lastIndexOf(c); at >= 0;
         at = at > 0 ? m_text.lastIndexOf(c, at - 1) : -1)
        if (m_origin[at] != '\0')
            return int(at);
    return -1;
}

void ReportLine::replace(int position, int length, const QString& value) {
    m_text.replace(position, length, value);
    m_origin.replace(position, length, QByteArray(value.size(), '\0'));
}

// One pass that builds the new line, so that a line full of tags costs no more than its length.
void ReportLine::replaceAll(const QString& word, const QString& value) {
    replaceEvery(word, value, int(word.size()));
}

void ReportLine::replaceTag(const QString& tag, const QString& value) {
    replaceEvery(tag, value, 1);
}

// Copies the stretches between the matches and puts the value in for each match. With word "#" and
// value "12" the line "a#b#" becomes "a12b12" with the marks 1 00 1 00.
void ReportLine::replaceEvery(const QString& word, const QString& value, int templateLength) {
    int at = findFrom(word, 0, templateLength);
    if (at < 0)
        return;
    QString text;
    QByteArray origin;
    text.reserve(m_text.size() + value.size());
    origin.reserve(m_origin.size() + value.size());
    int copied = 0;
    // The search runs on the old text, so a value that holds the word itself is not replaced again
    // and the loop ends.
    for (; at >= 0; at = findFrom(word, copied, templateLength)) {
        text.append(QStringView(m_text).mid(copied, at - copied));
        origin.append(m_origin.constData() + copied, at - copied);
        text += value;
        origin += QByteArray(value.size(), '\0');
        // Continues behind the whole match, so replaced stretches do not overlap.
        copied = at + int(word.size());
    }
    text.append(QStringView(m_text).mid(copied));
    origin.append(m_origin.constData() + copied, m_origin.size() - copied);
    // Swapped in only now, because findFrom reads both members during the loop.
    m_text = std::move(text);
    m_origin = std::move(origin);
}

void ReportLine::truncate(int position) {
    m_text.truncate(position);
    m_origin.truncate(position);
}

// Blanks go whatever their origin, so those of a value at the edge are cut too.
void ReportLine::trimLeft() {
    qsizetype first = 0;
    while (first < m_text.size() && m_text[first].isSpace())
        ++first;
    m_text.remove(0, first);
    m_origin.remove(0, first);
}

void ReportLine::trimRight() {
    qsizetype end = m_text.size();
    while (end > 0 && m_text[end - 1].isSpace())
        --end;
    truncate(int(end));
}

ReportLine ReportLine::mid(int position, int length) const {
    ReportLine part;
    part.m_text = m_text.mid(position, length);
    part.m_origin = m_origin.mid(position, length);
    return part;
}

void ReportLine::append(const ReportLine& more) {
    m_text += more.m_text;
    m_origin += more.m_origin;
}
