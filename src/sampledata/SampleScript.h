#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace fw {
class Database;
}

// The statements that fill a new project database with the sample data, built in full before
// any of them runs and run as one unit: either every statement is in, or none.
class SampleScript {
public:
    struct Statement {
        QString sql;
        QVariantList values; // bound to the "?" of sql, in order
    };

    // Builds every statement; the booking dates are converted here, before anything is written.
    static SampleScript build();

    // Runs the statements inside the connection's open transaction, under a savepoint. On the
    // first refused statement everything the script wrote is undone, earlier changes of the
    // transaction stay, and false is returned with the statement's number and the engine's
    // message in failure.
    bool run(fw::Database& db, QString& failure) const;

private:
    void addProjects();
    void addBookings();
    void addProjectSets();
    void addTemplates();
    void addWords();
    void addPrograms();
    void addOptions();

    QList<Statement> m_statements;
};
