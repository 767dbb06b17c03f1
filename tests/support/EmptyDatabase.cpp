#include "support/EmptyDatabase.h"

#include "db/mdlMain_options.h"
#include "fw/Database.h"

void EmptyDatabase::SetUp() {
    FreshDatabase::SetUp();
    for (const char* table : {"T_SysProjects", "T_SysActionLog", "T_SysProjectGroups",
                              "T_SysTemplates", "T_SysDictionary", "T_SysPrograms"})
        db().execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    // Still a new database: the start begins its invoice and offer numbers at 1.
    db().execute(QStringLiteral("DELETE FROM T_SysDynOptions WHERE sOption <> ?"),
                 {QString::fromLatin1(mdlMain::kCountersToBegin)});
    db().commit();
}
