#pragma once

#include "support/EmptyDatabase.h"

#include <QByteArray>
#include <QString>

// An empty project database and a backup folder in the temporary home, with the regional
// settings of a German system.
class BackupFixture : public EmptyDatabase {
protected:
    void SetUp() override;
    void TearDown() override;

    // A backup into the folder, as the confirmed command runs it.
    void backUp();
    QString folder() const { return path("Backup/"); }
    QByteArray bytesOf(const QString& relative) const;
    // One row in each table that a small database fills, with the texts a set must carry.
    void fillSmallDatabase();
};
