#pragma once

#include <QString>
#include <QVariantList>

// A prefix condition on an indexed text column that matches as SQLite's LIKE does (ASCII letters
// without regard to case) but takes "%" and "_" in the prefix literally: the stored forms of the
// umlauts contain "_". The condition is a few index ranges over the case variants of the first
// characters, narrowed by an escaped LIKE, so the lookup never scans the whole table.
class PrefixMatch {
public:
    PrefixMatch(const QString& column, const QString& storedPrefix);

    // The condition text for a WHERE clause, with "?" for each of params().
    QString condition() const { return m_condition; }
    QVariantList params() const { return m_params; }

    // The prefix as a LIKE pattern with "\" as escape character.
    static QString likePattern(const QString& storedPrefix);

private:
    QString m_condition;
    QVariantList m_params;
};
