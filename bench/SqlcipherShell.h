#pragma once
// The sqlcipher shell as a benchmark's baseline: it writes the result of one statement on the
// program's database as CSV into a file, reading its script from its input (the key, the page
// size, then the statement).
#include "db/mdlMain_database.h"
#include "fw/Database.h"

#include <QProcess>
#include <QString>

inline void sqlcipherCsv(const QString& statement, const QString& outFile) {
    QProcess process;
    process.setStandardOutputFile(outFile);
    process.start(QStringLiteral("sqlcipher"),
                  {QStringLiteral("-csv"), QStringLiteral("-separator"), QStringLiteral(";"),
                   mdlMain::sgDatabasePath + QStringLiteral("HortalProjects.ht")});
    process.write(QStringLiteral("PRAGMA key = '%1';\nPRAGMA cipher_page_size = 4096;\n%2;\n")
                      .arg(fw::Database::defaultKey(), statement)
                      .toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(-1);
}
