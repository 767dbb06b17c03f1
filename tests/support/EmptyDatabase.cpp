#include "support/EmptyDatabase.h"

#include "fw/Database.h"

void EmptyDatabase::SetUp() {
    FreshDatabase::SetUp();
    for (const char* table :
         {"T_SysProjects", "T_SysActionLog", "T_SysProjectGroups", "T_SysTemplates",
          "T_SysDictionary", "T_SysPrograms", "T_SysDynOptions"})
        db().execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    db().commit();
}
