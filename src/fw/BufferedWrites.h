#pragma once

namespace fw {

// Makes every database file that opens from now on write through a buffer of its own: the pieces
// SQLite writes one after another at neighbouring places (a rollback journal's records, the pages
// of a commit) reach the disk as one write instead of one each. Before the file is read, synced,
// measured, truncated, locked, unlocked, mapped or closed, the buffer is written out, so whatever
// reads or syncs the file finds exactly what SQLite wrote, in its order. Safe to call again.
void InstallBufferedWrites();
// The name of the file layer beneath the buffer, for a file that is to bypass it.
const char* UnbufferedLayer();

// What the layer makes every database file refuse from now on, for tests of the program's
// answer to a disk that fills up or a folder that loses its write access while the program runs:
// DiskFull fails every write as a full disk does; NotWritable also refuses to create a file, as
// a folder without write access does with the journal. None ends it.
enum class WriteFault { None, DiskFull, NotWritable };
void SetWriteFault(WriteFault fault);

} // namespace fw
