#pragma once

#include "fw/Database.h"
#include "fw/RecordSet.h"

#include <QString>
#include <QStringList>

// The bookings of a project as another program reads them from the file: "program start-end"
// a row, in the order they were written; "nicht lesbar" when the file does not open.
inline QStringList bookedInFile(const QString& databaseFile, const QString& project) {
    fw::Database file;
    file.databaseFile = databaseFile;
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
