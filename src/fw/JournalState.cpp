#include "fw/JournalState.h"

#include "fw/Log.h"

#include <QFile>
#include <QUrl>
#include <QtEndian>
#include <cstring>
#include <memory>
#include <mutex>
#include <sqlcipher/sqlite3.h>

namespace fw {
namespace {

const QByteArray kMagic = QByteArray::fromHex("d9d505f920a163d7");
// SQLite never keeps the page that holds the byte at 1 GiB; a record of it ends the rollback.
constexpr qint64 kPendingByte = 0x40000000;
// A header's number of records that means: as many as the journal holds.
constexpr quint32 kAllRecords = 0xffffffff;

quint32 number(const char* bytes) {
    return qFromBigEndian<quint32>(bytes);
}

bool powerOfTwoIn(quint32 value, quint32 least, quint32 most) {
    return value >= least && value <= most && (value & (value - 1)) == 0;
}

// The sum that SQLite keeps with each record: the nonce of its header and every 200th byte from
// the end of the page.
quint32 checksum(quint32 nonce, const QByteArray& page) {
    quint32 sum = nonce;
    for (int i = int(page.size()) - 200; i > 0; i -= 200)
        sum += quint8(page[i]);
    return sum;
}

const char* kLayerName = "kvht-journal-state";

struct File {
    sqlite3_file base; // first, so SQLite's pointer is ours
    sqlite3_file* real;
    JournalState* state;
    QFile* journal;
};

sqlite3_vfs gVfs;
sqlite3_vfs* gBeneath = nullptr;

File* own(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

int close(sqlite3_file* f) {
    File* file = own(f);
    const int rc = file->real->pMethods ? file->real->pMethods->xClose(file->real) : SQLITE_OK;
    delete file->journal;
    delete file->state;
    return rc;
}

// One page's part of a read: from the journal where it restores the page, else from the file;
// what lies past the file's end reads as zeros, as the rollback leaves it.
int readPart(File* file, char* data, int amount, sqlite3_int64 offset) {
    const int pageSize = file->state->pageSize();
    const auto pageNumber = quint32(offset / pageSize + 1);
    const qint64 inJournal = file->state->offsetOf(pageNumber);
    if (inJournal >= 0) {
        if (!file->journal->seek(inJournal + offset % pageSize) ||
            file->journal->read(data, amount) != amount)
            return SQLITE_IOERR_READ;
        return SQLITE_OK;
    }
    const int rc = file->real->pMethods->xRead(file->real, data, amount, offset);
    return rc == SQLITE_IOERR_SHORT_READ ? SQLITE_OK : rc;
}

int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    File* file = own(f);
    char* data = static_cast<char*>(buffer);
    const int pageSize = file->state->pageSize();
    while (amount > 0) {
        if (offset >= file->state->size()) {
            std::memset(data, 0, size_t(amount));
            return SQLITE_IOERR_SHORT_READ;
        }
        const int part = int(qMin<qint64>(amount, pageSize - offset % pageSize));
        if (const int rc = readPart(file, data, part, offset); rc != SQLITE_OK)
            return rc;
        data += part;
        offset += part;
        amount -= part;
    }
    return SQLITE_OK;
}

int refuse(sqlite3_file*, const void*, int, sqlite3_int64) {
    return SQLITE_READONLY;
}

int refuseTruncate(sqlite3_file*, sqlite3_int64) {
    return SQLITE_READONLY;
}

int sync(sqlite3_file*, int) {
    return SQLITE_OK;
}

int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    *size = own(f)->state->size();
    return SQLITE_OK;
}

int noLock(sqlite3_file*, int) {
    return SQLITE_OK;
}

int noneReserved(sqlite3_file*, int* held) {
    *held = 0;
    return SQLITE_OK;
}

int fileControl(sqlite3_file*, int, void*) {
    return SQLITE_NOTFOUND;
}

int sectorSize(sqlite3_file*) {
    return 512;
}

int deviceCharacteristics(sqlite3_file*) {
    return SQLITE_IOCAP_IMMUTABLE;
}

const sqlite3_io_methods kMethods = {1,
                                     close,
                                     read,
                                     refuse,
                                     refuseTruncate,
                                     sync,
                                     fileSize,
                                     noLock,
                                     noLock,
                                     noneReserved,
                                     fileControl,
                                     sectorSize,
                                     deviceCharacteristics,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};

// The main database is the file under its journal's pages; anything else SQLite opens (a
// temporary file for a sort) is the layer's beneath.
int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    if ((flags & SQLITE_OPEN_MAIN_DB) == 0 || !name)
        return gBeneath->xOpen(gBeneath, name, f, flags, outFlags);
    File* file = own(f);
    f->pMethods = nullptr;
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->real->pMethods = nullptr;
    auto state = std::make_unique<JournalState>(QString::fromUtf8(name));
    auto journal = std::make_unique<QFile>(state->journal());
    if (!state->parsed() || !journal->open(QIODevice::ReadOnly))
        return SQLITE_CANTOPEN;
    const int readOnly =
        (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = gBeneath->xOpen(gBeneath, name, file->real, readOnly, outFlags);
    if (rc != SQLITE_OK) {
        if (file->real->pMethods)
            file->real->pMethods->xClose(file->real);
        return rc;
    }
    file->state = state.release();
    file->journal = journal.release();
    f->pMethods = &kMethods;
    return SQLITE_OK;
}

void install() {
    static std::once_flag once;
    std::call_once(once, [] {
        gBeneath = sqlite3_vfs_find(nullptr);
        if (!gBeneath) {
            qCWarning(lcFw) << "no database file layer to read a journal's state through";
            return;
        }
        gVfs = *gBeneath;
        gVfs.pNext = nullptr;
        gVfs.szOsFile = int(sizeof(File)) + gBeneath->szOsFile;
        gVfs.zName = kLayerName;
        gVfs.xOpen = open;
        if (sqlite3_vfs_register(&gVfs, 0) != SQLITE_OK)
            qCWarning(lcFw) << "the layer that reads a journal's state could not be registered";
    });
}

} // namespace

JournalState::JournalState(const QString& file) : m_journal(file + QStringLiteral("-journal")) {
    QFile journal(m_journal);
    if (!journal.open(QIODevice::ReadOnly))
        return;
    const qint64 end = journal.size();
    const QByteArray first = journal.read(28);
    if (first.size() < 28 || !first.startsWith(kMagic))
        return;
    const quint32 sectorSize = number(first.constData() + 20);
    const quint32 pageSize = number(first.constData() + 24);
    if (!powerOfTwoIn(pageSize, 512, 65536) || !powerOfTwoIn(sectorSize, 32, 65536))
        return;
    m_parsed = true;
    m_pageSize = int(pageSize);
    m_pages = number(first.constData() + 16);
    const qint64 pendingPage = kPendingByte / pageSize + 1;
    // Segment after segment, each after a header at a sector's start, as the rollback plays
    // them: it stops at a header or a record that does not check out, or at the journal's end.
    qint64 at = 0;
    while (at + sectorSize <= end && journal.seek(at)) {
        const QByteArray header = journal.read(16);
        if (header.size() < 16 || !header.startsWith(kMagic))
            return;
        quint32 records = number(header.constData() + 8);
        const quint32 nonce = number(header.constData() + 12);
        const qint64 recordSize = qint64(pageSize) + 8;
        if (records == kAllRecords)
            records = quint32((end - at - sectorSize) / recordSize);
        at += sectorSize;
        for (quint32 r = 0; r < records; ++r, at += recordSize) {
            if (at + recordSize > end || !journal.seek(at))
                return;
            const QByteArray record = journal.read(recordSize);
            if (record.size() != recordSize)
                return;
            const quint32 page = number(record.constData());
            if (page == 0 || page == pendingPage)
                return;
            // A page past the file's size before the commit goes with the truncation.
            if (page > m_pages)
                continue;
            const QByteArray bytes = record.mid(4, int(pageSize));
            if (checksum(nonce, bytes) != number(record.constData() + 4 + pageSize))
                return;
            m_offsets.insert(page, at + 4);
        }
        at = (at + sectorSize - 1) / sectorSize * sectorSize;
    }
}

QByteArray JournalState::page(quint32 number) const {
    const qint64 at = offsetOf(number);
    QFile journal(m_journal);
    if (at < 0 || !journal.open(QIODevice::ReadOnly) || !journal.seek(at))
        return {};
    return journal.read(m_pageSize);
}

QString JournalState::uriOf(const QString& file) {
    install();
    return QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) +
           QStringLiteral("?immutable=1&vfs=") + QLatin1String(kLayerName);
}

} // namespace fw
