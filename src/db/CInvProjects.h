#pragma once

#include <QString>

namespace fw {
class Database;
}

// The invoice address store. So far it supplies the statements that create its tables.
class CInvProjects {
public:
    // Takes the global connection; every statement of the object runs on it.
    void Constructor();

    // 1: the address table, 2: the invoice options table; any other number: empty.
    QString GetStructureString(int number) const;

    // Creates the address table on the object's connection when the file lacks it.
    void StructureAvailableAndExecute();

private:
    fw::Database* m_db = nullptr;
};
