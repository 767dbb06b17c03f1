/*
 * Checks that writes to a rollback journal wait in memory, yet reach the disk whole and in order
 * before a later call depends on them. JournalFile calls the default SQLite VFS directly through
 * its method table, with no database connection, while its onDisk reads the same file through Qt
 * and so sees nothing still buffered. One test compares the two views before and after various
 * calls on the file; the other sends through more than the buffer holds.
 */
#include "fw/BufferedWrites.h"
#include "support/TempHome.h"

#include <QFile>
#include <functional>
#include <sqlcipher/sqlite3.h>
#include <vector>

namespace {

// The rollback journal of a database file, opened through the database file layer as SQLite opens
// one (next to its database, which must exist).
class JournalFile {
public:
    explicit JournalFile(const QString& database)
        : m_path((database + QStringLiteral("-journal")).toUtf8()) {
        QFile(database).open(QIODevice::WriteOnly);
        // Must come before the lookup below, which takes the default VFS: its szOsFile and xOpen
        // have to be the layer's own.
        fw::InstallBufferedWrites();
        m_vfs = sqlite3_vfs_find(nullptr);
        // The division rounds down, so one more element covers the rest: with 8-byte doubles, 125
        // bytes give 15 + 1 elements, or 128 bytes.
        m_memory.resize(size_t(m_vfs->szOsFile) / sizeof(double) + 1);
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MAIN_JOURNAL;
        m_open = m_vfs->xOpen(m_vfs, m_path.constData(), file(), flags, nullptr) == SQLITE_OK;
    }
    ~JournalFile() { close(); }
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    bool isOpen() const { return m_open; }
    sqlite3_file* file() { return reinterpret_cast<sqlite3_file*>(m_memory.data()); }
    const sqlite3_io_methods& methods() { return *file()->pMethods; }
    int write(const QByteArray& bytes, sqlite3_int64 offset) {
        return methods().xWrite(file(), bytes.constData(), int(bytes.size()), offset);
    }
    int close() {
        if (!m_open)
            return SQLITE_OK;
        // Cleared before xClose, so that the destructor does not close the file again after the
        // "close" case.
        m_open = false;
        return methods().xClose(file());
    }
    QByteArray onDisk() const {
        QFile disk(QString::fromUtf8(m_path));
        return disk.open(QIODevice::ReadOnly) ? disk.readAll() : QByteArray();
    }

private:
    // Kept as a member because SQLite's VFS contract lets the open file go on using the name until
    // xClose.
    QByteArray m_path;
    sqlite3_vfs* m_vfs = nullptr;
    std::vector<double> m_memory; // aligned room for the layer's file object
    bool m_open = false;
};

class BufferedWritesTest : public TempHome {};

// Pieces written one after another wait in the buffer; a write elsewhere sends them on first.
// Whatever SQLite does next with the file that needs the disk to be as written finds it so.
TEST_F(BufferedWritesTest, EveryUseOfTheFileFindsWhatWasWritten) {
    // Ten bytes of pieces, then a gap at offsets 10 to 19 that reads as zeros, then "dd" at 20: 22
    // bytes in all.
    const QByteArray expected = QByteArray("aaaabbbbcc") + QByteArray(10, '\0') + QByteArray("dd");
    const struct {
        const char* name;
        std::function<int(JournalFile&)> use;
    } uses[] = {
        {"sync", [](JournalFile& f) { return f.methods().xSync(f.file(), SQLITE_SYNC_NORMAL); }},
        {"size",
         [](JournalFile& f) {
             sqlite3_int64 size = 0;
             return f.methods().xFileSize(f.file(), &size);
         }},
        {"read",
         [](JournalFile& f) {
             char tail[2] = {};
             const int rc = f.methods().xRead(f.file(), tail, 2, 20);
             return rc == SQLITE_OK && QByteArray(tail, 2) == "dd" ? rc : SQLITE_ERROR;
         }},
        {"truncate", [](JournalFile& f) { return f.methods().xTruncate(f.file(), 22); }},
        {"lock", [](JournalFile& f) { return f.methods().xLock(f.file(), SQLITE_LOCK_SHARED); }},
        {"unlock", [](JournalFile& f) { return f.methods().xUnlock(f.file(), SQLITE_LOCK_NONE); }},
        {"control",
         [](JournalFile& f) {
             // A negative value only asks for the setting and does not change it.
             int persist = -1;
             return f.methods().xFileControl(f.file(), SQLITE_FCNTL_PERSIST_WAL, &persist);
         }},
        {"close", [](JournalFile& f) { return f.close(); }},
    };
    for (const auto& use : uses) {
        SCOPED_TRACE(use.name);
        // A file for each use, so no bytes of an earlier case can satisfy the check.
        JournalFile journal(path(QLatin1String(use.name)));
        ASSERT_TRUE(journal.isOpen());
        ASSERT_EQ(journal.write("aaaa", 0), SQLITE_OK);
        ASSERT_EQ(journal.write("bbbb", 4), SQLITE_OK);
        ASSERT_EQ(journal.write("cc", 8), SQLITE_OK);
        EXPECT_EQ(journal.onDisk(), QByteArray()) << "pieces in a row wait";
        // The run ends at offset 10, so a write at 20 does not continue it: the ten bytes go out
        // and "dd" now waits in their place.
        ASSERT_EQ(journal.write("dd", 20), SQLITE_OK);
        EXPECT_EQ(journal.onDisk(), QByteArray("aaaabbbbcc"));
        EXPECT_EQ(use.use(journal), SQLITE_OK);
        EXPECT_EQ(journal.onDisk(), expected);
    }
}

// More than the buffer holds, in journal-sized records and in one piece larger than the buffer.
TEST_F(BufferedWritesTest, LongRunsArriveWholeAndInOrder) {
    JournalFile journal(path(QStringLiteral("long")));
    ASSERT_TRUE(journal.isOpen());
    QByteArray expected;
    for (int i = 0; i < 200; ++i) {
        // Neighbouring records differ in their letter, so swapped or misplaced ones show up in the
        // comparison.
        const QByteArray record(1036, char('A' + i % 26));
        ASSERT_EQ(journal.write(record, expected.size()), SQLITE_OK);
        expected += record;
    }
    const QByteArray large(70 * 1024, 'z');
    ASSERT_EQ(journal.write(large, expected.size()), SQLITE_OK);
    expected += large;
    // A small piece after the large one must still land behind it, at 200 * 1036 + 71680 = 278880.
    ASSERT_EQ(journal.write("end", expected.size()), SQLITE_OK);
    expected += "end";
    ASSERT_EQ(journal.methods().xSync(journal.file(), SQLITE_SYNC_NORMAL), SQLITE_OK);
    EXPECT_EQ(journal.onDisk(), expected);
}

} // namespace
