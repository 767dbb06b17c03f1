#include "exchange/mdlMain_import.h"

#include "common/mdlMain_amounts.h"
#include "common/mdlMain_messages.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "exchange/CConvert.h"
#include "exchange/ImportFile.h"
#include "exchange/ImportProgress.h"
#include "exchange/ImportTable.h"
#include "exchange/Log.h"
#include "fw/Clock.h"
#include "fw/Cursor.h"
#include "fw/Database.h"
#include "fw/Encoding.h"
#include "log/ActionLog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <optional>

namespace mdlMain {

bool bgImportError = false;
bool bgImportCancelled = false;

namespace {

const QString kTitle = QStringLiteral("KV-Horatally");
const QString kCr = QStringLiteral("\r");

void refuse(const QString& message) {
    MsgBox(true, message, QString(), kTitle);
}

std::optional<QByteArray> readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcExchange) << "import file not readable:" << path << file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

// The bytes of the booking file at path; a calendar is converted into one first, in a folder of
// its own that goes with the import.
bool isCalendar(const QString& path) {
    return path.endsWith(QLatin1String(".ics"), Qt::CaseInsensitive);
}

// The import stops with nothing written.
struct Cancelled {};

void tellCancelled() {
    MsgBox(true, QStringLiteral("Der Import wurde abgebrochen, es wurde nichts importiert."),
           QString(), kTitle);
}

std::optional<QByteArray> bookingBytes(const QString& path, ImportProgress& progress) {
    if (!isCalendar(path)) {
        std::optional<QByteArray> bytes = readAll(path);
        if (!bytes)
            refuse(QStringLiteral("Diese Datei kann nicht gelesen werden! Bitte prüfen Sie die "
                                  "Datei:") +
                   kCr + path);
        return bytes;
    }
    const QTemporaryDir folder;
    const QString converted = folder.filePath(QStringLiteral("KV-HT.csv"));
    progress.stage(QStringLiteral("Der Kalender wird gelesen …"));
    const bool ok =
        folder.isValid() && CConvert().ConvertICalToKVHT(path, converted, progress.callback()).ok();
    if (progress.cancelled())
        return std::nullopt;
    if (!ok) {
        refuse(QStringLiteral("Diese Kalenderdatei kann nicht gelesen werden! Bitte prüfen Sie "
                              "die Datei:") +
               kCr + path);
        return std::nullopt;
    }
    return readAll(converted);
}

void writeTemplates(const QStringList& templates, bool sync) {
    if (!sync && !templates.isEmpty())
        CProjects().DeleteTemplates();
    for (const QString& text : templates)
        if (!sync || !CProjects().IsTemplateAvailable(text))
            CProjects().AddNewTemplate(text);
}

// Writes the bookings; the number of the row the writer refused, raising, is kept in row.
void writeBookings(const QString& project, const QList<ImportFile::Booking>& bookings, bool sync,
                   bool toImportTable, ImportProgress& progress, int& row) {
    if (!sync && !bookings.isEmpty())
        CProjects().ClearProgramLog(project);
    if (sync)
        ActionLog::EnsureViewIndex();
    for (row = 1; row <= bookings.size(); ++row) {
        if (!progress.at(row - 1, bookings.size()))
            throw Cancelled();
        const ImportFile::Booking& b = bookings[row - 1];
        if (toImportTable) {
            ImportTable::AddInImportTable(b.text, b.date, b.start, b.end, b.duration, b.amount,
                                          b.isAction);
            continue;
        }
        CProjects writer;
        if (sync && writer.IsEntryAvailableInProgramLog(project, b.text, b.date, b.start, b.end,
                                                        b.duration, b.amount))
            continue;
        writer.WriteInProgramLog(project, 0, b.text, b.date, b.start, QString(), QString(), 0,
                                 b.isAction, false);
        writer.WriteInProgramLog(project, 0, b.text, QString(), QString(), b.end, b.duration,
                                 b.amount, b.isAction, true);
    }
}

// The project's calculation starts afresh with the imported bookings.
void resetCalculation(const QString& project) {
    const double key = CProjects().GetProjectKey(project);
    const QString null = QStringLiteral("Null");
    SaveOption(key, QStringLiteral("CalcProjectPrice"), null, null,
               FormatAmountToGerman(QStringLiteral("0.00")));
    SaveOption(key, QStringLiteral("CalcWithTimes"), null, QStringLiteral("0"), null);
}

// Writes what the file holds in one transaction of its own; false, with nothing written, when
// the database refused a row. A savepoint around the file would keep a copy of every page each
// booking changes until the end, in memory: the transaction's journal keeps each page once.
bool write(const QString& project, const QString& path, const ImportFile& file, bool sync,
           bool toImportTable, ImportProgress& progress) {
    fw::Database& db = ActiveConnection();
    db.commit();
    int row = 0;
    progress.stage(QStringLiteral("Die Buchungen werden gespeichert …"));
    try {
        if (file.layout == ImportFile::Layout::Template)
            writeTemplates(file.templates, sync);
        else
            writeBookings(project, file.bookings, sync, toImportTable, progress, row);
        resetCalculation(project);
    } catch (const Cancelled&) {
        db.rollback();
        tellCancelled();
        return false;
    } catch (const std::exception& error) {
        qCWarning(lcExchange) << "import refused by the database:" << path << row << error.what();
        db.rollback();
        refuse(QStringLiteral("Mit dieser Datei gibt es ein Problem beim Import! Eine Buchung "
                              "konnte nicht gespeichert werden, es wurde nichts importiert. Bitte "
                              "prüfen Sie die Datei:") +
               kCr + path + kCr + QStringLiteral("Zeile: ") + QString::number(row));
        return false;
    }
    db.commit();
    return true;
}

} // namespace

void Import(const QString& project, const QString& path, bool sync, bool toImportTable) {
    fw::Cursor::setWatch();
    const auto arrow = qScopeGuard([] { fw::Cursor::setArrow(); });
    bgImportError = true;
    bgImportCancelled = false;
    ImportProgress progress(QFileInfo(path).fileName());
    const auto cancelled = [&] {
        bgImportCancelled = progress.cancelled();
        if (bgImportCancelled)
            tellCancelled();
        return bgImportCancelled;
    };
    const std::optional<QByteArray> bytes = bookingBytes(path, progress);
    if (cancelled() || !bytes)
        return;
    progress.stage(QStringLiteral("Die Datei wird geprüft …"));
    const ImportFile file = ImportFile::read(fw::decodeGuessed(*bytes), path,
                                             fw::Clock::now().time(), progress.callback());
    if (cancelled())
        return;
    if (!file.refusal.isEmpty()) {
        refuse(file.refusal);
        return;
    }
    // Any file may end in ".ics"; one without a single event is no calendar to import.
    if (isCalendar(path) && file.bookings.isEmpty()) {
        refuse(QStringLiteral("Diese Kalenderdatei enthält keinen Termin, es wurde nichts "
                              "importiert! Bitte prüfen Sie die Datei:") +
               kCr + path);
        return;
    }
    bgImportError = !write(project, path, file, sync, toImportTable, progress);
    bgImportCancelled = progress.cancelled();
}

} // namespace mdlMain
