#pragma once

#include <QStringList>

#include <memory>

namespace fw {
class BulkChange;
}

// The imports of one click on "Import" (one file, or every file of the folder) as one change of
// the database that is kept whole or not at all: a cancel, a quit from outside, a row the
// database refuses or a disk that takes no more when the change is kept gives up all of it, the
// projects made for it too. It begins in the database file when the first file is written, never
// in memory: where the file takes no writes, nothing of it is kept and changes that wait in
// memory go on waiting. No message shows while it is open, as a message's event loop would run
// the program's timers (a commit, the recording) into it: the messages wait until it has ended.
class ImportChange {
public:
    ImportChange();
    // Gives up what was not kept; messages still waiting are not shown.
    ~ImportChange();
    ImportChange(const ImportChange&) = delete;
    ImportChange& operator=(const ImportChange&) = delete;

    // Why nothing of the files (their paths) was imported where the database file took no
    // writes (SQLite's result code): the folder and the cause, and that the files import once
    // it takes writes again; empty for a result code of another cause.
    static QString notWritten(int code, const QStringList& files);

    // Begins writing the file at path, where the change has not begun: what came before is
    // committed first. Throws DatabaseError where the file takes no writes.
    void begin(const QString& path);
    // A message for the user once the change has ended.
    void tell(const QString& message);
    // Gives up everything the change holds, at once.
    void giveUp();
    // Neither given up nor kept yet.
    bool open() const { return !m_givenUp && !m_kept; }
    bool givenUp() const { return m_givenUp; }
    // Keeps the change unless it was given up, which ends the undo chain; where the database
    // refuses to keep it, it is given up and the user told why. Whether it was kept.
    bool keepUnlessGivenUp();
    // Shows the waiting messages, the import's status window closed first (it stays on top and
    // would cover them).
    void showMessages();
    // Both: whether the change was kept.
    bool end();

private:
    void keep();

    std::unique_ptr<fw::BulkChange> m_bulk; // while it is written
    QStringList m_files;                    // the paths of the files written into it
    bool m_givenUp = false;
    bool m_kept = false;
    QStringList m_messages;
};
