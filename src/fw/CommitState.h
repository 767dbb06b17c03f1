#pragma once

#include "fw/RecordSet.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace fw {

// The state a database's last commit left, as the layer that counts the commits tells it: kept
// changes are matched by it to the state they were made for, at the cost of a few rows read
// instead of every row of the database. Unset, or where a database does not tell it, they are
// matched by what the database holds (ContentDigest).
class CommitState {
public:
    using Select = std::function<RecordSet(const QString&)>;
    // How the state a database holds now stands to the one changes were kept for.
    enum class Match {
        Same,         // the very state
        ChangedSince, // that state and commits made since
        Other,        // another state: an older one, one that went on apart, another database
    };
    using Of = std::function<QByteArray(const Select&)>;
    using Judge = std::function<Match(const QByteArray& kept, const QByteArray& now)>;

    static void set(Of of, Judge judge);
    // The state of the database that select reads; empty where it does not tell it.
    static QByteArray of(const Select& select);
    // Other where either state is empty.
    static Match judge(const QByteArray& kept, const QByteArray& now);
};

} // namespace fw
