#include "db/CDictionary.h"

QString CDictionary::ParseAndAddWords(const QString& text, bool) {
    return text;
}

QString CDictionary::GetStructureString(int type) {
    switch (type) {
    case 1:
        return QStringLiteral("CREATE TABLE T_SysDictionary (TKey Integer, sProcessingDate "
                              "VarChar, sProcessingTime VarChar, sWord VarChar, iCounter Integer)");
    case 2:
        return QStringLiteral("CREATE INDEX idx_sWord ON T_SysDictionary (sWord)");
    case 3:
        return QStringLiteral("CREATE INDEX idx_iCounter ON T_SysDictionary (iCounter DESC)");
    default:
        return {};
    }
}
