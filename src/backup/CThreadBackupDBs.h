#pragma once

#include <QString>
#include <QThread>

// The background copy of the database files, started once per start.
class CThreadBackupDBs : public QThread {
public:
    QString sDatabasePath;
    bool bWithCompact = false;

protected:
    void run() override;
};
