/*
 * Makes any text fit on one line of a message.
 */
#include "exchange/MessageText.h"

#include <QRegularExpression>

namespace MessageText {

namespace {

constexpr qsizetype kLongest = 60;

} // namespace

QString named(const QString& text) {
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]+"));
    QString line = QString(text).replace(lineBreaks, QStringLiteral(" ")).trimmed();
    if (line.size() <= kLongest)
        return line;
    qsizetype cut = kLongest;
    // A cut after 60 units could split a surrogate pair; then only 59 are kept.
    if (line.at(cut - 1).isHighSurrogate())
        --cut;
    return line.left(cut).trimmed() + QStringLiteral("…");
}

} // namespace MessageText
