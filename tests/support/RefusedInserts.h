/*
 * Registers a hook that SQLite runs on each connection opened later in the process; the hook
 * installs an authorizer that denies inserts into the named table when a statement is prepared.
 */
#pragma once

#include <sqlcipher/sqlite3.h>
#include <string>

// While it lives, every connection opened refuses inserts into one table, as the engine refuses a
// broken statement.
class RefusedInserts {
public:
    explicit RefusedInserts(const char* table) {
        s_table = table;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&install));
    }
    // Stops the hook for later connections only; those already open keep their authorizer and go
    // on refusing.
    ~RefusedInserts() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&install)); }
    RefusedInserts(const RefusedInserts&) = delete;
    RefusedInserts& operator=(const RefusedInserts&) = delete;

private:
    static int install(sqlite3* db, const char**, const sqlite3_api_routines*) {
        sqlite3_set_authorizer(db, &authorize, nullptr);
        return SQLITE_OK;
    }
    static int authorize(void*, int action, const char* table, const char*, const char*,
                         const char*) {
        return action == SQLITE_INSERT && table && s_table == table ? SQLITE_DENY : SQLITE_OK;
    }
    // Static because the C callbacks get no object, so instances share one name.
    static inline std::string s_table;
};
