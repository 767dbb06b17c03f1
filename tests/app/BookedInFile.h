#pragma once

#include "fw/Database.h"
#include "fw/RecordSet.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The bookings of a project as another program reads them from the file: "program start-end"
// a row, in the order they were written; "nicht lesbar" when the file does not open. A journal
// that a refused commit left beside it is rolled back as the next start rolls it back, in a copy
// of both: in a folder that takes no writes, the file does not open in place while it is there.
inline QStringList bookedInFile(const QString& databaseFile, const QString& project) {
    fw::Database file;
    file.databaseFile = databaseFile;
    const QString journal = databaseFile + "-journal";
    const QTemporaryDir scratch;
    if (QFileInfo::exists(journal)) {
        file.databaseFile = scratch.filePath(QFileInfo(databaseFile).fileName());
        if (!QFile::copy(databaseFile, file.databaseFile) ||
            !QFile::copy(journal, file.databaseFile + "-journal"))
            return {"nicht lesbar"};
        QFile::setPermissions(file.databaseFile, QFile::ReadOwner | QFile::WriteOwner);
    }
    if (!file.connect())
        return {"nicht lesbar"};
    QStringList rows;
    for (fw::RecordSet rs = file.select("SELECT l.sProgram, l.sStartTime, l.sEndTime FROM "
                                        "T_SysActionLog l JOIN T_SysProjects p ON p.TKey = "
                                        "l.dProjectKey WHERE p.sProject = ? ORDER BY l.TKey",
                                        {project});
         !rs.eof(); rs.moveNext())
        rows << rs.idxField(1).toString() + " " + rs.idxField(2).toString() + "-" +
                    rs.idxField(3).toString();
    return rows;
}
