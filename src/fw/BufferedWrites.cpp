/*
 * Puts a layer between SQLite and its default file layer that gathers adjoining small writes to
 * the main database and its rollback journal into larger ones. Bytes wait in a buffer of each file
 * until a write does not continue them or no longer fits, or until a call such as read, sync or
 * unlock sends them out first. InstallBufferedWrites must run before the connections that are to
 * use the layer open. SetWriteFault makes writes fail on purpose.
 */
#include "fw/BufferedWrites.h"

#include "fw/Log.h"

#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace fw {
namespace {

// The main database and its rollback journal take the many small writes; other files (temporary
// ones, statement journals) are passed on unchanged.
constexpr int kBuffered = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL;
// The default layer writes at most 128 KB less one byte in one call.
constexpr int kBufferBytes = 64 * 1024;

// SQLite allocates szOsFile bytes for each file: this struct and, right behind it, the default
// layer's own file object, to which real points.
struct File {
    sqlite3_file base; // first, so SQLite's pointer is ours
    sqlite3_file* real;
    bool buffered;
    char* buffer; // made at the first write
    sqlite3_int64 start;
    int used;
};

sqlite3_vfs gVfs;
sqlite3_vfs* gDefault = nullptr;
std::atomic<WriteFault> gFault{WriteFault::None};

File* own(sqlite3_file* file) {
    return reinterpret_cast<File*>(file);
}

const sqlite3_io_methods& realMethods(File* file) {
    return *file->real->pMethods;
}

// Every write that reaches the default layer passes here. A fault strikes the files beside the
// database, not temporary ones.
int writeOut(File* file, const void* data, int amount, sqlite3_int64 offset) {
    switch (file->buffered ? gFault.load() : WriteFault::None) {
    case WriteFault::DiskFull:
        return SQLITE_FULL;
    case WriteFault::NotWritable:
        return SQLITE_IOERR_WRITE;
    case WriteFault::None:
        break;
    }
    return realMethods(file).xWrite(file->real, data, amount, offset);
}

int flush(File* file) {
    if (file->used == 0)
        return SQLITE_OK;
    const int used = file->used;
    // Emptied before the write, so a failed write drops the bytes: the call that caused the flush
    // gets the error, and a later flush does not try them again.
    file->used = 0;
    return writeOut(file, file->buffer, used, file->start);
}

int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    File* file = own(f);
    if (!file->buffered)
        return writeOut(file, data, amount, offset);
    // With start 4096 and used 4096, a write at 8192 follows; one at 4096 or 12288 does not and
    // sends the buffer out first.
    const bool follows = offset == file->start + file->used;
    if (file->used > 0 && (!follows || file->used + amount > kBufferBytes)) {
        if (const int rc = flush(file); rc != SQLITE_OK)
            return rc;
    }
    // The buffer is empty here: held bytes plus such an amount exceeded the limit above and were
    // flushed, so the direct write cannot overtake older ones.
    if (amount > kBufferBytes)
        return writeOut(file, data, amount, offset);
    if (!file->buffer) {
        file->buffer = static_cast<char*>(sqlite3_malloc(kBufferBytes));
        if (!file->buffer)
            return writeOut(file, data, amount, offset);
    }
    if (file->used == 0)
        file->start = offset;
    std::memcpy(file->buffer + file->used, data, size_t(amount));
    file->used += amount;
    // Success means only that the bytes are held; an error in writing them surfaces at the call
    // that flushes.
    return SQLITE_OK;
}

// Writes the buffer out, then hands the call to the default layer.
template <typename Method, typename... Args>
int flushedThen(sqlite3_file* f, Method method, Args... args) {
    File* file = own(f);
    // When the flush fails, the call itself is not made and SQLite gets the write's error in its
    // place.
    if (const int rc = flush(file); rc != SQLITE_OK)
        return rc;
    return (realMethods(file).*method)(file->real, args...);
}

int close(sqlite3_file* f) {
    File* file = own(f);
    const int flushed = flush(file);
    // The real file is closed even after a failed flush, or its handle would leak; the flush error
    // then outranks the result of closing, since it means lost data.
    const int closed = realMethods(file).xClose(file->real);
    sqlite3_free(file->buffer);
    file->buffer = nullptr;
    if (flushed != SQLITE_OK)
        qCWarning(lcFw) << "a database file could not be written before it was closed:" << flushed;
    return flushed != SQLITE_OK ? flushed : closed;
}

int read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return flushedThen(f, &sqlite3_io_methods::xRead, data, amount, offset);
}

int truncate(sqlite3_file* f, sqlite3_int64 size) {
    return flushedThen(f, &sqlite3_io_methods::xTruncate, size);
}

int sync(sqlite3_file* f, int flags) {
    return flushedThen(f, &sqlite3_io_methods::xSync, flags);
}

int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return flushedThen(f, &sqlite3_io_methods::xFileSize, size);
}

int lock(sqlite3_file* f, int level) {
    return flushedThen(f, &sqlite3_io_methods::xLock, level);
}

int unlock(sqlite3_file* f, int level) {
    // Other connections may read the file once the lock drops, so the held bytes must be out
    // before.
    return flushedThen(f, &sqlite3_io_methods::xUnlock, level);
}

int checkReservedLock(sqlite3_file* f, int* held) {
    File* file = own(f);
    return realMethods(file).xCheckReservedLock(file->real, held);
}

int fileControl(sqlite3_file* f, int op, void* arg) {
    return flushedThen(f, &sqlite3_io_methods::xFileControl, op, arg);
}

int sectorSize(sqlite3_file* f) {
    File* file = own(f);
    return realMethods(file).xSectorSize(file->real);
}

int deviceCharacteristics(sqlite3_file* f) {
    File* file = own(f);
    return realMethods(file).xDeviceCharacteristics(file->real);
}

// Shared memory and mapping exist only where the default layer has them.
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** memory) {
    File* file = own(f);
    // kMethods claims version 3 whatever the default layer offers, so the shared memory and
    // mapping methods check the real table's version before they use members it may not have.
    if (realMethods(file).iVersion < 2)
        return SQLITE_IOERR;
    return realMethods(file).xShmMap(file->real, region, size, extend, memory);
}

int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    File* file = own(f);
    if (realMethods(file).iVersion < 2)
        return SQLITE_IOERR;
    return realMethods(file).xShmLock(file->real, offset, n, flags);
}

void shmBarrier(sqlite3_file* f) {
    File* file = own(f);
    if (realMethods(file).iVersion >= 2)
        realMethods(file).xShmBarrier(file->real);
}

int shmUnmap(sqlite3_file* f, int deleteFlag) {
    File* file = own(f);
    if (realMethods(file).iVersion < 2)
        return SQLITE_OK;
    return realMethods(file).xShmUnmap(file->real, deleteFlag);
}

int fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** page) {
    File* file = own(f);
    *page = nullptr;
    // A mapped page bypasses read(), so the buffer has to go out first here too.
    if (const int rc = flush(file); rc != SQLITE_OK)
        return rc;
    // Success with a null page tells SQLite to read through xRead instead.
    if (realMethods(file).iVersion < 3)
        return SQLITE_OK;
    return realMethods(file).xFetch(file->real, offset, amount, page);
}

int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    File* file = own(f);
    if (realMethods(file).iVersion < 3)
        return SQLITE_OK;
    return realMethods(file).xUnfetch(file->real, offset, page);
}

const sqlite3_io_methods kMethods = {3,
                                     close,
                                     read,
                                     write,
                                     truncate,
                                     sync,
                                     fileSize,
                                     lock,
                                     unlock,
                                     checkReservedLock,
                                     fileControl,
                                     sectorSize,
                                     deviceCharacteristics,
                                     shmMap,
                                     shmLock,
                                     shmBarrier,
                                     shmUnmap,
                                     fetch,
                                     unfetch};

// A folder without write access refuses to create a file in it; one that exists still opens.
bool refusedCreation(const char* name, int flags) {
    if (gFault.load() != WriteFault::NotWritable || !name || (flags & kBuffered) == 0 ||
        (flags & SQLITE_OPEN_CREATE) == 0)
        return false;
    int exists = 0;
    gDefault->xAccess(gDefault, name, SQLITE_ACCESS_EXISTS, &exists);
    return exists == 0;
}

int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = own(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // Cleared so that, after a failed xOpen, a set pMethods shows that the real file still needs
    // closing.
    file->real->pMethods = nullptr;
    file->buffered = (flags & kBuffered) != 0;
    file->buffer = nullptr;
    file->start = 0;
    file->used = 0;
    if (refusedCreation(name, flags)) {
        f->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    const int rc = gDefault->xOpen(gDefault, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (file->real->pMethods)
            file->real->pMethods->xClose(file->real);
        // SQLite calls xClose even after a failed open when pMethods is set; null keeps it from
        // closing the real file twice.
        f->pMethods = nullptr;
        return rc;
    }
    f->pMethods = &kMethods;
    return SQLITE_OK;
}

} // namespace

void InstallBufferedWrites() {
    static std::once_flag once;
    // A second run would find this layer as the default and make open() call itself without end.
    std::call_once(once, [] {
        gDefault = sqlite3_vfs_find(nullptr);
        if (!gDefault) {
            qCWarning(lcFw) << "no default database file layer to buffer";
            return;
        }
        // The copy keeps the default's other functions, such as deleting and access checks, so
        // only opening is replaced.
        gVfs = *gDefault;
        gVfs.pNext = nullptr;
        gVfs.szOsFile = int(sizeof(File)) + gDefault->szOsFile;
        gVfs.zName = "kvht-buffered";
        gVfs.xOpen = open;
        // The 1 makes this the default layer, used by connections opened from then on without
        // naming one.
        if (sqlite3_vfs_register(&gVfs, 1) != SQLITE_OK)
            qCWarning(lcFw) << "the buffered database file layer could not be registered";
    });
}

// Null until InstallBufferedWrites has found the default layer; the name is given even if
// registering the buffered one failed.
const char* UnbufferedLayer() {
    return gDefault ? gDefault->zName : nullptr;
}

// The fault stays in force until None is set. It also strikes bytes buffered earlier, as they meet
// it only when flushed.
void SetWriteFault(WriteFault fault) {
    gFault = fault;
}

} // namespace fw
