#include "exchange/mdlMain_import.h"

#include "common/CTime.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_readamount.h"
#include "db/BookingBatch.h"
#include "db/BookingRules.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "exchange/CConvert.h"
#include "exchange/HeldBookings.h"
#include "exchange/ImportChange.h"
#include "exchange/ImportFile.h"
#include "exchange/ImportProgress.h"
#include "exchange/ImportTable.h"
#include "exchange/Log.h"
#include "fw/Clock.h"
#include "fw/Cursor.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/Encoding.h"
#include "log/ActionLog.h"
#include "log/LogSumsTable.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

#include <optional>

namespace mdlMain {

bool bgImportError = false;
bool bgImportCancelled = false;
QString sgImportNote;

namespace {

const QString kCr = QStringLiteral("\r");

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

// A booking that the project's prices would price beyond the largest amount: the import stops
// with nothing written.
struct AmountBeyondLimit {};

// Whether the booking, written as the writer writes it, would be priced beyond the largest amount.
bool pricedBeyondLimit(const BookingRules::Prices& prices, const ImportFile::Booking& b) {
    const QString time =
        b.duration.isEmpty() ? CTime::GetDifferencesFromTimes(b.start, b.end) : b.duration;
    return prices.of(b.text, b.end, CTime::GetSecondsFromFormatedTime(time), b.amount).held;
}

// A cancel gives up the whole change, whatever files it holds.
void giveUpCancelled(ImportChange& change) {
    change.giveUp();
    change.tell(QStringLiteral("Der Import wurde abgebrochen, es wurde nichts importiert."));
}

// A row of a converted calendar is named by its event and the calendar's line where the event
// begins: the converted file is never seen by the user.
ImportFile::RowName eventNames(const QList<CConvert::EventRow>& events) {
    return [&events](qsizetype row, int line) {
        if (row < 0 || row >= events.size())
            return ImportFile::lineOf(row, line);
        return events.at(row).name();
    };
}

// A calendar's rules without end, each with the number of its starts that the import booked:
// booked says of each row whether it was booked, and is empty where every row was.
QString bookedNote(QList<CConvert::EndlessRule> rules, const QList<CConvert::EventRow>& rows,
                   const QList<bool>& booked) {
    for (CConvert::EndlessRule& rule : rules) {
        QSet<int> starts;
        for (qsizetype row = 0; row < rows.size(); ++row)
            if (rows[row].line == rule.event.line && (booked.isEmpty() || booked.value(row)))
                starts.insert(rows[row].start);
        rule.starts = int(starts.size());
    }
    return CConvert::untilTodayNote(rules);
}

// eventRows: for a calendar, the event of each row of the booking file made of it; endless, its
// rules without end; clock, the zone its rows' times are of (none: the desktop's).
std::optional<QByteArray> bookingBytes(const QString& path, ImportProgress& progress,
                                       ImportChange& change, QList<CConvert::EventRow>& eventRows,
                                       QList<CConvert::EndlessRule>& endless,
                                       std::optional<QTimeZone>& clock) {
    if (!isCalendar(path)) {
        std::optional<QByteArray> bytes = readAll(path);
        if (!bytes)
            change.tell(
                QStringLiteral("Diese Datei kann nicht gelesen werden! Bitte prüfen Sie die "
                               "Datei:") +
                kCr + path);
        return bytes;
    }
    const QTemporaryDir folder;
    const QString converted = folder.filePath(QStringLiteral("KV-HT.csv"));
    progress.stage(QStringLiteral("Der Kalender wird gelesen …"));
    const CConvert::Outcome outcome =
        folder.isValid()
            ? CConvert().ConvertICalToKVHT(path, converted, progress.callback(), &eventRows)
            : CConvert::Outcome{CConvert::Outcome::Failure::OutputUnwritable};
    if (progress.cancelled())
        return std::nullopt;
    if (outcome.failure == CConvert::Outcome::Failure::EventUnreadable) {
        change.tell(
            ImportFile::refusalOf(outcome.unreadable, path, outcome.value, outcome.event.name()));
        return std::nullopt;
    }
    if (!outcome.ok()) {
        change.tell(
            QStringLiteral("Diese Kalenderdatei kann nicht gelesen werden! Bitte prüfen Sie "
                           "die Datei:") +
            kCr + path);
        return std::nullopt;
    }
    endless = outcome.endless;
    clock = outcome.clock;
    return readAll(converted);
}

void writeTemplates(const QStringList& templates, bool sync) {
    if (!sync && !templates.isEmpty())
        CProjects().DeleteTemplates();
    for (const QString& text : templates)
        if (!sync || !CProjects().IsTemplateAvailable(text))
            CProjects().AddNewTemplate(text);
}

// Replacing: the project's bookings give way to the file's, each written once, finished; the
// kept sums follow all of them in one pass instead of through their triggers row by row.
void replaceBookings(const QString& project, const QList<ImportFile::Booking>& bookings,
                     ImportProgress& progress, qsizetype& at) {
    fw::Database& db = ActiveConnection();
    LogSumsTable::drop(db);
    CProjects().ClearProgramLog(project);
    BookingBatch batch(project, int(bookings.size()));
    for (qsizetype row = 0; row < bookings.size(); ++row) {
        if (!progress.at(row, bookings.size()))
            throw Cancelled();
        const ImportFile::Booking& b = bookings[row];
        at = row;
        if (batch.add(b.text, b.date, b.start, b.end, b.duration, b.amount, b.isAction))
            throw AmountBeyondLimit();
    }
    batch.finish();
    LogSumsTable::rebuild(db);
}

// Writes the bookings, whose times are of clock; the place of the row the writer refused,
// raising, is kept in at. The rows booked: for each whether it was, none where each was.
QList<bool> writeBookings(const QString& project, const QList<ImportFile::Booking>& bookings,
                          const std::optional<QTimeZone>& clock, bool sync, bool toImportTable,
                          ImportProgress& progress, qsizetype& at) {
    if (!sync && !toImportTable && !bookings.isEmpty()) {
        replaceBookings(project, bookings, progress, at);
        return {};
    }
    if (!sync && !bookings.isEmpty())
        CProjects().ClearProgramLog(project);
    if (sync)
        ActionLog::EnsureViewIndex();
    // Synchronising books what the project lacked before the import.
    const QList<bool> fresh =
        sync && !toImportTable ? HeldBookings::NewRows(project, bookings, clock) : QList<bool>();
    const BookingRules::Prices prices(CProjects().GetProjectKey(project));
    for (qsizetype row = 0; row < bookings.size(); ++row) {
        if (!progress.at(row, bookings.size()))
            throw Cancelled();
        const ImportFile::Booking& b = bookings[row];
        at = row;
        if (toImportTable) {
            ImportTable::AddInImportTable(b.text, b.date, b.start, b.end, b.duration, b.amount,
                                          b.isAction);
            continue;
        }
        if (sync && !fresh[row])
            continue;
        CProjects writer;
        if (pricedBeyondLimit(prices, b))
            throw AmountBeyondLimit();
        writer.WriteInProgramLog(project, 0, b.text, b.date, b.start, QString(), QString(), 0,
                                 b.isAction, false);
        writer.WriteInProgramLog(project, 0, b.text, QString(), QString(), b.end, b.duration,
                                 b.amount, b.isAction, true);
    }
    return fresh;
}

// The project's calculation starts afresh with the imported bookings.
void resetCalculation(const QString& project) {
    const double key = CProjects().GetProjectKey(project);
    const QString null = QStringLiteral("Null");
    SaveOption(key, QStringLiteral("CalcProjectPrice"), null, null,
               FormatAmountToGerman(QStringLiteral("0.00")));
    SaveOption(key, QStringLiteral("CalcWithTimes"), null, QStringLiteral("0"), null);
}

// Why the database refused to write the file: where the database file takes no writes, that,
// and that the file can be imported once it does; else the file's row, as row names it.
QString refusal(const std::exception& error, const QString& path, const QString& row) {
    const auto* database = dynamic_cast<const fw::DatabaseError*>(&error);
    const QString notWritten =
        database ? ImportChange::notWritten(database->code(), {path}) : QString();
    if (!notWritten.isEmpty())
        return notWritten;
    return QStringLiteral("Mit dieser Datei gibt es ein Problem beim Import! Eine Buchung konnte "
                          "nicht gespeichert werden, es wurde nichts importiert. Bitte prüfen Sie "
                          "die Datei:") +
           kCr + path + kCr + row;
}

// Writes what the file holds into the change, the project made first by makeProject where given;
// false, with the whole change given up, when the database refused a write (a row of the file,
// which rowName names), and false where makeProject made none. booked
// gets whether each row was booked, none where each was. A savepoint around each file would keep a
// copy of every page each booking changes until the end, in memory: the transaction's journal
// keeps each page once. clock: the zone the file's times are of, none for the desktop's.
bool write(ImportChange& change, const QString& project, const QString& path,
           const ImportFile& file, const std::optional<QTimeZone>& clock,
           const ImportFile::RowName& rowName, bool sync, bool toImportTable,
           const std::function<bool()>& makeProject, ImportProgress& progress,
           QList<bool>& booked) {
    qsizetype at = -1;
    progress.stage(QStringLiteral("Die Buchungen werden gespeichert …"));
    try {
        change.begin(path);
        if (makeProject && !makeProject())
            return false;
        if (file.layout == ImportFile::Layout::Template)
            writeTemplates(file.templates, sync);
        else
            booked =
                writeBookings(project, file.bookings, clock, sync, toImportTable, progress, at);
        resetCalculation(project);
        if (!progress.lastLook())
            throw Cancelled();
    } catch (const Cancelled&) {
        giveUpCancelled(change);
        return false;
    } catch (const AmountBeyondLimit&) {
        const int line = at < 0 ? 0 : file.bookings.at(at).line;
        qCWarning(lcExchange) << "import refused: an amount beyond the limit" << path << line;
        change.giveUp();
        change.tell(QStringLiteral("Mit dieser Datei gibt es ein Problem beim Import! Eine Buchung "
                                   "ergäbe mit den Stundensätzen des Projekts einen Betrag über "
                                   "%1, es wurde nichts importiert. Bitte prüfen Sie die Datei:")
                        .arg(LargestAmountText()) +
                    kCr + path + kCr + rowName(at, line));
        return false;
    } catch (const std::exception& error) {
        const int line = at < 0 ? 0 : file.bookings.at(at).line;
        qCWarning(lcExchange) << "import refused by the database:" << path << line << error.what();
        change.giveUp();
        change.tell(refusal(error, path, rowName(at, line)));
        return false;
    }
    return true;
}

// fileClock: the one a booking file's times are of.
void importInto(ImportChange& change, const QString& project, const QString& path, bool sync,
                bool toImportTable, const std::function<bool()>& makeProject,
                const std::optional<QTimeZone>& fileClock) {
    fw::Cursor::setWatch();
    const auto arrow = qScopeGuard([] { fw::Cursor::setArrow(); });
    bgImportError = true;
    bgImportCancelled = false;
    sgImportNote.clear();
    ImportProgress progress(QFileInfo(path).fileName());
    const auto cancelled = [&] {
        bgImportCancelled = progress.cancelled();
        if (bgImportCancelled)
            giveUpCancelled(change);
        return bgImportCancelled;
    };
    QList<CConvert::EventRow> eventRows;
    QList<CConvert::EndlessRule> endless;
    std::optional<QTimeZone> clock = fileClock;
    const std::optional<QByteArray> bytes =
        bookingBytes(path, progress, change, eventRows, endless, clock);
    if (cancelled() || !bytes)
        return;
    const ImportFile::RowName rowName =
        isCalendar(path) ? eventNames(eventRows) : ImportFile::RowName(&ImportFile::lineOf);
    progress.stage(QStringLiteral("Die Datei wird geprüft …"));
    const fw::Progress checked = progress.callback();
    const std::optional<QString> text = fw::decodeGuessed(*bytes, fw::partOf(checked, 0, 2));
    if (cancelled() || !text)
        return;
    const ImportFile file =
        ImportFile::read(*text, path, fw::Clock::now().time(), fw::partOf(checked, 1, 2), rowName);
    if (cancelled())
        return;
    if (!file.refusal.isEmpty()) {
        change.tell(file.refusal);
        return;
    }
    // Any file may end in ".ics"; one without a single event is no calendar to import. A rule
    // without end that begins later is one, though it gives no start yet.
    if (isCalendar(path) && file.bookings.isEmpty() && endless.isEmpty()) {
        change.tell(QStringLiteral("Diese Kalenderdatei enthält keinen Termin, es wurde nichts "
                                   "importiert! Bitte prüfen Sie die Datei:") +
                    kCr + path);
        return;
    }
    QList<bool> booked;
    bgImportError = !write(change, project, path, file, clock, rowName, sync, toImportTable,
                           makeProject, progress, booked);
    bgImportCancelled = progress.cancelled();
    if (!bgImportError)
        sgImportNote = bookedNote(endless, eventRows, booked);
}

} // namespace

void Import(const QString& project, const QString& path, bool sync, bool toImportTable,
            const std::function<bool()>& makeProject, const std::optional<QTimeZone>& clock) {
    ImportChange change;
    importInto(change, project, path, sync, toImportTable, makeProject, clock);
    if (!change.end())
        bgImportError = true;
}

void Import(ImportChange& change, const QString& project, const QString& path, bool sync,
            const std::function<bool()>& makeProject, const std::optional<QTimeZone>& clock) {
    importInto(change, project, path, sync, false, makeProject, clock);
}

} // namespace mdlMain
