#include "backup/CBackup.h"

#include "backup/BackupError.h"
#include "backup/BackupFile.h"
#include "backup/BackupLine.h"
#include "backup/BackupSet.h"
#include "backup/Log.h"
#include "db/DatabaseFiles.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"

#include <QFile>

namespace {

// The new files wait under this suffix until the whole set is written.
const QString kTemporarySuffix = QStringLiteral(".neu");

QString query(const BackupSet::File& file, bool allOptions, QVariantList& params) {
    QStringList columns;
    for (const BackupSet::Field& field : file.fields)
        columns.append(field.column);
    QString sql =
        QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), file.table);
    if (file.optionRows) {
        // The access password never leaves the database in the clear.
        params = {QStringLiteral("Password")};
        if (!allOptions)
            params << QStringLiteral("BackupPath") << QStringLiteral("AutomaticBackup");
        QStringList marks;
        for (qsizetype i = 0; i < params.size(); ++i)
            marks.append(QStringLiteral("?"));
        sql += QStringLiteral(" WHERE sOption IS NULL OR sOption NOT IN (%1)")
                   .arg(marks.join(QStringLiteral(", ")));
    }
    return sql + QStringLiteral(" ORDER BY TKey");
}

} // namespace

void CBackup::Backup(bool allOptions) {
    try {
        for (int i = 0; i < BackupSet::files().size(); ++i)
            writeFile(i, allOptions);
    } catch (...) {
        removeTemporaryFiles();
        throw;
    }
    CopyBackupFiles();
    moveSetIntoPlace();
    oBackupFolder.clear();
}

void CBackup::writeFile(int index, bool allOptions) {
    const BackupSet::File& file = BackupSet::files()[index];
    BackupFile out(oBackupFolder + file.name + kTemporarySuffix);
    QVariantList params;
    try {
        oRealDB->forEachRow(query(file, allOptions, params), params,
                            [&](const fw::Row& row) { out.writeLine(BackupLine::of(file, row)); });
    } catch (const fw::DatabaseError& error) {
        throw BackupError(QStringLiteral("Die Tabelle %1 kann nicht gelesen werden (%2).")
                              .arg(file.table, error.message()));
    }
    out.close();
}

void CBackup::moveSetIntoPlace() {
    for (const QString& name : BackupSet::fileNames()) {
        if (!DatabaseFiles::moveIntoPlace(oBackupFolder + name + kTemporarySuffix,
                                          oBackupFolder + name)) {
            removeTemporaryFiles();
            throw BackupError(
                QStringLiteral("Die Datei \"%1\" kann nicht ersetzt werden.").arg(name));
        }
    }
}

void CBackup::removeTemporaryFiles() {
    for (const QString& name : BackupSet::fileNames()) {
        const QString path = oBackupFolder + name + kTemporarySuffix;
        if (QFile::exists(path) && !QFile::remove(path))
            qCWarning(lcBackup) << "temporary backup file not removed:" << path;
    }
}
