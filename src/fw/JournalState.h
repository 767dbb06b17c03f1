#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace fw {

// What a rollback journal beside a database file restores, read from the journal as SQLite's
// rollback reads it: its records up to the first that does not check out, the page size and the
// number of pages the file had before the commit. Nothing is written or locked.
class JournalState {
public:
    explicit JournalState(const QString& file);

    // Whether the journal's header could be read; where not, nothing else is known.
    bool parsed() const { return m_parsed; }
    int pageSize() const { return m_pageSize; }
    qint64 size() const { return m_pages * m_pageSize; }
    // The bytes of the page before the commit, as the journal holds them (an encrypted page as
    // it lies in the file); empty where the journal does not restore that page.
    QByteArray page(quint32 number) const;
    bool restores(quint32 number) const { return m_offsets.contains(number); }
    // Where the journal holds the page's bytes; -1 where it does not restore it.
    qint64 offsetOf(quint32 number) const { return m_offsets.value(number, -1); }
    const QString& journal() const { return m_journal; }

    // The URI under which SQLite reads the file as the journal's rollback would leave it, read
    // only; the file and its journal are read as they lie at the moment of opening.
    static QString uriOf(const QString& file);

private:
    QString m_journal;
    bool m_parsed = false;
    int m_pageSize = 0;
    qint64 m_pages = 0;
    QHash<quint32, qint64> m_offsets;
};

} // namespace fw
