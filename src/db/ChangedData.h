#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace fw {
struct Change;
}

// What a statement that changed the database touches, read from its text and its values: the
// table, and which of the user's data that table holds.
class ChangedData {
public:
    // The user's data a table holds, in the order in which they are named.
    enum class Kind {
        Bookings,
        Projects,
        ProjectGroups,
        Programs,
        Settings,
        Addresses,
        Archive,
        Watch,
        Templates,
        Other
    };
    struct Target {
        QString table;
        bool insert = false;
    };

    // The table a statement changes; none for a statement that changes no table (a savepoint, a
    // table made) or a table of the scratch schema.
    static std::optional<Target> targetOf(const QString& sql);
    // What of the user's data a table holds; none for the tables that only help the program (the
    // word list, the undo step, the version, the lineage, an import under way) and for the tables
    // a run makes for itself.
    static std::optional<Kind> kindOf(const QString& table);
    // The values an INSERT with a column list gives its columns, by column name in lower case.
    static QHash<QString, QVariant> insertedValues(const fw::Change& change);

    // Whether the changes touch the user's data: anything but what the program keeps for itself
    // (the tables above that only help it, its settings and window places, the active project,
    // the clean-ups of a start). A statement whose table cannot be read counts as one that
    // touches it.
    static bool touchUserData(const QList<fw::Change>& changes);
};
