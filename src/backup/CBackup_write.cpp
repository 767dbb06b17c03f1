#include "backup/CBackup.h"

#include "backup/BackupError.h"
#include "backup/BackupFile.h"
#include "backup/BackupLine.h"
#include "backup/BackupManifest.h"
#include "backup/BackupRowBytes.h"
#include "backup/BackupSet.h"
#include "backup/Log.h"
#include "db/DatabaseFiles.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"

#include <QFile>
#include <filesystem>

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

// The list of the set first, then its files, in the order they replace the old ones.
QStringList namesInPlacingOrder() {
    return QStringList{BackupManifest::kName} + BackupSet::fileNames();
}

} // namespace

void CBackup::Backup(bool allOptions) {
    try {
        BackupManifest manifest;
        for (int i = 0; i < BackupSet::files().size(); ++i)
            writeFile(i, allOptions, manifest);
        manifest.write(oBackupFolder + BackupManifest::kName + kTemporarySuffix);
    } catch (...) {
        removeTemporaryFiles();
        throw;
    }
    CopyBackupFiles();
    moveSetIntoPlace();
    oBackupFolder.clear();
}

void CBackup::writeFile(int index, bool allOptions, BackupManifest& manifest) {
    const BackupSet::File& file = BackupSet::files()[index];
    BackupFile out(oBackupFolder + file.name + kTemporarySuffix);
    BackupRowBytes bytes(file);
    QByteArray line;
    QVariantList params;
    try {
        oRealDB->forEachRow(query(file, allOptions, params), params, [&](const fw::Row& row) {
            line.resize(0);
            if (bytes.append(row, line))
                out.writeLine(QByteArrayView(line));
            else
                out.writeLine(BackupLine::of(file, row));
        });
    } catch (const fw::DatabaseError& error) {
        throw BackupError(QStringLiteral("Die Tabelle %1 kann nicht gelesen werden (%2).")
                              .arg(file.table, error.message()));
    }
    out.close();
    manifest.add(file.name, out.size(), out.checksum());
}

// The list goes first: from then on until the last file is in place the folder's files do not
// match it, and a restore refuses them.
void CBackup::moveSetIntoPlace() {
    QStringList placed;
    for (const QString& name : namesInPlacingOrder()) {
        if (!DatabaseFiles::moveIntoPlace(oBackupFolder + name + kTemporarySuffix,
                                          oBackupFolder + name)) {
            removeTemporaryFiles();
            restoreEarlierSet(placed);
            throw BackupError(
                QStringLiteral("Die Datei \"%1\" kann nicht ersetzt werden.").arg(name));
        }
        placed.prepend(name);
    }
}

// The files of the earlier set come back from the version folder that keeps them, the list
// last; a file the earlier set did not have goes. What cannot come back stays refused by the
// list.
void CBackup::restoreEarlierSet(const QStringList& placed) {
    if (m_keptIn.isEmpty()) {
        qCWarning(lcBackup) << "the earlier backup set was not kept: the cut-off set stays";
        return;
    }
    for (const QString& name : placed) {
        const QString target = oBackupFolder + name;
        const bool back = QFile::exists(m_keptIn + name)
                              ? keepFile(m_keptIn + name, target + kTemporarySuffix) &&
                                    DatabaseFiles::moveIntoPlace(target + kTemporarySuffix, target)
                              : QFile::remove(target);
        if (!back)
            qCWarning(lcBackup) << "backup file of the earlier set not put back:" << name;
    }
}

bool CBackup::keepFile(const QString& from, const QString& to) {
    std::error_code error;
    // A second name of the same file costs no copy: a set's files are replaced, never changed.
    std::filesystem::create_hard_link(QFile::encodeName(from).toStdString(),
                                      QFile::encodeName(to).toStdString(), error);
    if (!error)
        return true;
    return DatabaseFiles::copyBytes(from, to);
}

void CBackup::removeTemporaryFiles() {
    for (const QString& name : namesInPlacingOrder()) {
        const QString path = oBackupFolder + name + kTemporarySuffix;
        if (QFile::exists(path) && !QFile::remove(path))
            qCWarning(lcBackup) << "temporary backup file not removed:" << path;
    }
}
