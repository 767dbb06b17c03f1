/*
 * Exports bookings as CSV and activities as calendar files, and opens the import and converter
 * windows. A CSV export writes the view of the active project or project set, which is global
 * state: the export of all projects switches the active project for each file and puts the user's
 * selection back at the end. A single export asks for a name and reports by message box, while the
 * run over all projects collects failure text and counts and reports them at its end. Calendar
 * exports read the action log project by project and gather the events in one writer before a file
 * is made.
 */
#include "exchange/mdlMain_exchange.h"

#include "calc/mdlKernelExtensionsDesktop_budget.h"
#include "common/mdlMain_display.h"
#include "common/mdlMain_messages.h"
#include "confirm/mdlKernelExtensionsDesktop_confirm.h"
#include "db/AccessState.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "exchange/BookingFile.h"
#include "exchange/CGenerateICS.h"
#include "exchange/Log.h"
#include "exchange/MessageText.h"
#include "exchange/ViewFile.h"
#include "exchange/frmImport.h"
#include "exchange/frmMainKVHTConvert.h"
#include "fw/Cursor.h"
#include "fw/Database.h"
#include "fw/FileChooser.h"
#include "fw/RecordSet.h"
#include "fw/Regional.h"
#include "fw/SafeFile.h"
#include "log/ActionLog.h"
#include "log/LogQuery.h"
#include "projects/mdlMain_projects.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <QSet>

namespace mdlMain {

namespace {

const QString kTitle = QStringLiteral("KV-Horatally");
const QString kHintTitle = QStringLiteral("KV-Horatallee");
const QString kNoData = QStringLiteral("Bei diesem Projekt sind keine Daten für einen Export "
                                       "vorhanden!");
const QString kWriteFailed = QStringLiteral("Es gab ein Problem beim Export! Möglicherweise ist "
                                            "die alte Datei geöffnet! Bitte schließen Sie diese!");

// The program's own text, then which file and why.
QString writeFailed(const QString& file, const QString& reason) {
    // Both values go into one arg() call, which replaces the markers in a single pass. Chained
    // calls would put the reason into a file name such as "50%2.csv" as well.
    return kWriteFailed +
           QStringLiteral("\n\n„%1“: %2.").arg(QDir::toNativeSeparators(file), reason);
}

void tellWriteFailed(const QString& file, const QString& reason) {
    MsgBox(false, writeFailed(file, reason), QString(), QString());
}

QString quotedList(const QStringList& names) {
    // The separator closes one quotation and opens the next, so A and B read „A“, „B“; an empty
    // list reads "keines".
    return names.isEmpty()
               ? QStringLiteral("keines")
               : QStringLiteral("„") + names.join(QStringLiteral("“, „")) + QStringLiteral("“");
}

// The export of all projects stopped at a file: a folder that mixes today's files with those of
// an earlier export must not pass for today's export.
void tellExportStopped(const QString& failure, const QStringList& written,
                       const QStringList& notWritten, int earlierFiles) {
    // arg() belongs to the appended literal alone, so a percent sign in failure stays as it is.
    // With earlierFiles at 0 no sentence about old files follows.
    QString message =
        failure + QStringLiteral("\n\nDer Export aller Projekte wurde dort abgebrochen.\n"
                                 "Geschrieben: %1\nNicht geschrieben: %2")
                      .arg(quotedList(written), quotedList(notWritten));
    if (earlierFiles == 1)
        message += QStringLiteral("\nVon einem dieser Projekte liegt im Ordner noch die Datei "
                                  "eines früheren Exports.");
    else if (earlierFiles > 1)
        message += QStringLiteral("\nVon %1 dieser Projekte liegen im Ordner noch die Dateien "
                                  "eines früheren Exports.")
                       .arg(earlierFiles);
    MsgBox(false, message, QString(), QString());
}

bool optionOn(const char* name) {
    // Only the stored number -1 means on; 1 counts as off, just like 0.
    return LoadOptionInteger(0, QString::fromLatin1(name)) == -1;
}

QString activeName() {
    // The project set goes first; the project's name serves only while no set is active.
    return sgActiveProjectSet.isEmpty() ? sgActiveProject : sgActiveProjectSet;
}

void showHints(bool horacounter, bool windows) {
    // True only while all four filters are off; a single active one is enough to silence the first
    // hint.
    const bool mixed = !optionOn("FilterActionsOnly") && !optionOn("FilterProgramsOnly") &&
                       !optionOn("FilterViewCosts") && !optionOn("FilterViewExchanges");
    if (mixed && !horacounter)
        MsgBox(true,
               QStringLiteral("Hinweis: Beim Export sollten Sie entweder nur Tätigkeiten bzw. "
                              "Programme exportieren um eine sinnvolle Datei (bei der "
                              "Gesamtsumme) zu erhalten. Es wird nun exportiert und Sie können in "
                              "Ihrer Zielanwendung über den Buchungstyp filtern."),
               QString(), kHintTitle);
    const QString form = sgTimeFormat.trimmed();
    // "hh:mm" brings the hint for every target, "Industriestunden" only when windows is false.
    // Both hints merely inform, and the export goes on after them.
    if (form == QLatin1String("hh:mm") || (form == QLatin1String("Industriestunden") && !windows))
        MsgBox(true,
               QStringLiteral("Hinweis: Bei diesen Zeiteinstellungen verlieren Sie bei einen "
                              "erneutem Import die genauen Zeiten!"),
               QString(), kHintTitle);
}

// The user learns before taking the files as a copy of the bookings which texts came out changed.
void tellTextsNotHeld(int count, const QString& first, bool severalFiles) {
    if (count == 0)
        return;
    // The sentence is put together for one or several texts and for one or several files, so a
    // change of wording has to read correctly in all four combinations.
    const bool one = count == 1;
    const QString message =
        (one ? QStringLiteral("Ein Buchungstext enthält")
             : fw::Regional::formatNumber(count, QStringLiteral("###,##0")) +
                   QStringLiteral(" Buchungstexte enthalten")) +
        QStringLiteral(" Zeichen, die der Zeichensatz ") +
        (severalFiles ? QStringLiteral("dieser Dateien") : QStringLiteral("dieser Datei")) +
        (one ? QStringLiteral(" nicht kennt: „") : QStringLiteral(" nicht kennt, der erste: „")) +
        MessageText::named(first) + QStringLiteral("“. In ") +
        (severalFiles ? QStringLiteral("den Dateien") : QStringLiteral("der Datei")) +
        QStringLiteral(" steht dafür „?“, ein Import bringt ") +
        (one ? QStringLiteral("den Text verändert zurück. Die Datensicherung behält ihn genau.")
             : QStringLiteral("diese Texte verändert zurück. Die Datensicherung behält sie "
                              "genau."));
    MsgBox(true, message, QString(), kTitle);
}

// Every file name a run of the export of all projects has used, so no two projects share one.
QString uniqueFileName(const QString& name, QSet<QString>& used) {
    // Names are compared in lower case, because a file system may take "Haus" and "haus" for one
    // file; the second becomes "haus (2)". This also separates names that only FileNameOf() makes
    // equal, such as "A/B" and "A_B". Numbered names enter the set too, so a project really called
    // "Haus (2)" can't collide with one.
    const QString base = FileNameOf(name);
    QString candidate = base;
    for (int n = 2; used.contains(candidate.toLower()); ++n)
        candidate = QStringLiteral("%1 (%2)").arg(base).arg(n);
    used.insert(candidate.toLower());
    return candidate;
}

// The UID of each activity of the project by its key. Every activity counts for its place of
// the day, whatever the view's filter admits; a restore writes "1.2.2009" as "01.02.2009", so
// the day is read, not compared as written.
QHash<qint64, QString> calendarUids(qint64 projectKey) {
    QHash<qint64, QString> uids;
    QHash<QDate, int> booked; // day -> its activities so far
    for (fw::RecordSet rs = ActiveConnection().select(
             QStringLiteral("SELECT TKey, sStartDate FROM T_SysActionLog WHERE dProjectKey = ? "
                            "AND bAction = 1 ORDER BY TKey"),
             {projectKey});
         !rs.eof(); rs.moveNext()) {
        const QDate day =
            QDate::fromString(rs.text(QStringLiteral("sStartDate")), QStringLiteral("d.M.yyyy"));
        // A new day starts at 0 and is raised after use, so three activities of one day get the
        // places 0, 1 and 2. The order by TKey keeps these places the same from one export to the
        // next while the bookings stay unchanged.
        uids.insert(qint64(rs.number(QStringLiteral("TKey"))),
                    CGenerateICS::uidOf(projectKey, day, booked[day]++));
    }
    return uids;
}

} // namespace

// Keeps a name from being read as a path: "Kunde/2009" becomes "Kunde_2009". Apart from the slash
// and the null character the name stays as it is. Different names can become equal here, which
// uniqueFileName() resolves for the export of all projects.
QString FileNameOf(const QString& name) {
    QString component = name;
    component.replace(QLatin1Char('/'), QLatin1Char('_'));
    component.remove(QChar(0));
    return component;
}

void ExportActualView(const QString& kind, bool horacounter, bool windows) {
    if (kind == QLatin1String("Excel")) {
        showHints(horacounter, windows);
        fw::Cursor::setWatch();
        ExportToExcel(true, QString(), horacounter, windows);
    } else if (kind == QLatin1String("ICS")) {
        // Rows of the view need not be activities, so ExportToICS() checks once more whether any
        // event came out.
        if (MainView::RowCount() > 0) {
            fw::Cursor::setWatch();
            ExportToICS(sgActiveProject, sgActiveProjectSet);
        } else {
            MsgBox(true, kNoData, QString(), kTitle);
        }
    }
    // Placed after both branches, so an early return inside an export, such as a cancelled dialog,
    // leaves no watch cursor. A kind other than the two above exports nothing and only gets here.
    fw::Cursor::setArrow();
}

// The name is asked first, once the view is known to give a row, and the rows then go straight
// into a temporary file that replaces an earlier one only when every byte is on disk.
std::optional<ViewFile> ExportToExcel(bool askFile, const QString& path, bool horacounter,
                                      bool windows, QString* failure) {
    // An empty result means that nothing was exported: no rows at the start, no file name or a
    // failure. A ViewFile with 0 rows means that the view gave nothing and no file was made. A
    // caller that passes failure gets the text there and no message box; without it the user is
    // told here.
    const BookingFile::Flavour flavour = BookingFile::flavourOf(horacounter, windows);
    const QString noData = horacounter ? kNoData + QStringLiteral(" Für KV-Horacounter werden nur "
                                                                  "Aktionen oder Kosten "
                                                                  "exportiert!")
                                       : kNoData;
    if (askFile && !ViewFile::hasRows(flavour)) {
        MsgBox(true, noData, QString(), kTitle);
        return {};
    }
    const QString file =
        askFile ? fw::FileChooser::saveFile(QStringLiteral("Ansicht als CSV-Datei exportieren"),
                                            FileNameOf(activeName()) + QStringLiteral(".csv"),
                                            QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"))
                : path;
    if (file.isEmpty())
        return {};
    fw::Cursor::setWatch();
    const auto failed = [&](const QString& reason) {
        if (failure)
            *failure = writeFailed(file, reason);
        else
            tellWriteFailed(file, reason);
        return std::nullopt;
    };
    fw::SafeFile out(file);
    if (!out.open())
        return failed(out.reason());
    const ViewFile view =
        ViewFile::write(out.device(), flavour, AccessState::ExportedAmountsHidden());
    if (view.rows == 0) {
        // No row, no file (a view asked above has lost its rows meanwhile).
        out.cancel();
        if (askFile)
            MsgBox(true, noData, QString(), kTitle);
        return ViewFile();
    }
    // Only a completely written view is committed; otherwise the output is abandoned. Either
    // call's failure is reported with the reason that out gives.
    if (!(view.written ? out.commit() : out.abandon()))
        return failed(out.reason());
    // In the run over all projects the counts go back to the caller, which adds them up and tells
    // them once.
    if (askFile)
        tellTextsNotHeld(view.textsNotHeld, view.firstNotHeld, false);
    return view;
}

void ExportAllProjects(bool horacounter, bool windows) {
    // The flag is up for the whole run; the guard takes it down on every way out, a cancelled
    // folder dialog included.
    bgExportComplete = true;
    const auto done = qScopeGuard([] {
        bgExportComplete = false;
        fw::Cursor::setArrow();
    });
    const QString folder =
        fw::FileChooser::folder(QStringLiteral("Ordner für den Export aller Projekte wählen"));
    if (folder.isEmpty())
        return;
    fw::Cursor::setWatch();
    CProjects projects;
    projects.GetAvailibleProjects();
    // Remembered before hasFile() switches the active project for the first time.
    const QString project = sgActiveProject;
    const QString projectSet = sgActiveProjectSet;
    const BookingFile::Flavour flavour = BookingFile::flavourOf(horacounter, windows);
    QSet<QString> used;
    QStringList files;
    // sProjects is read from index 1 but files starts at 0, so files[at] belongs to sProjects[at +
    // 1]. All names are fixed before the first file is written, so whether a project gets "(2)"
    // doesn't depend on which others have rows today.
    for (int i = 1; i < projects.sProjects.size(); ++i)
        files << QDir(folder).filePath(uniqueFileName(projects.sProjects[i], used) +
                                       QStringLiteral(".csv"));
    // A project without a row of the flavour gets no file, and the folder is not touched for it.
    const auto hasFile = [&](qsizetype at) {
        // hasRows() is given no project, so the switch has to come first. It stays in force, and
        // the ExportToExcel() call that follows relies on it.
        SetActiveProject(projects.sProjects[at + 1], QString());
        return ViewFile::hasRows(flavour);
    };
    QStringList written;
    QString failure;
    int textsNotHeld = 0;
    QString firstNotHeld;
    qsizetype next = 0;
    // Declared outside the loop, next still marks the project where the run stopped when the
    // report is put together.
    for (; next < files.size(); ++next) {
        if (!hasFile(next))
            continue;
        const std::optional<ViewFile> view =
            ExportToExcel(false, files[next], horacounter, windows, &failure);
        // The next files would fail alike.
        if (!view)
            break;
        // The view can have lost its rows since hasFile(); then no file was made and the project
        // isn't listed as written.
        if (view->rows > 0)
            written << projects.sProjects[next + 1];
        // Taken over until a project has counted texts, then kept. With counts of 0, 3 and 2 the
        // total is 5 and the quoted text comes from the second project.
        if (textsNotHeld == 0)
            firstNotHeld = view->firstNotHeld;
        textsNotHeld += view->textsNotHeld;
    }
    // The projects whose files the export would have written after it stopped, the first the
    // one it stopped at, and how many of them have an earlier export's file in the folder.
    QStringList notWritten;
    int earlier = 0;
    // Runs only after a failure. The project at next has passed hasFile() already, so the check
    // begins with the one after it. hasFile() switches the active project here too, so this loop
    // must stay ahead of the restoring below.
    for (qsizetype at = next; !failure.isEmpty() && at < files.size(); ++at) {
        if (at > next && !hasFile(at))
            continue;
        notWritten << projects.sProjects[at + 1];
        earlier += QFile::exists(files[at]) ? 1 : 0;
    }
    // Comes before the messages, so the user's own selection is back when they appear. One
    // argument is always empty: either the project or the set is made active.
    if (!project.isEmpty())
        SetActiveProject(project, QString());
    else
        SetActiveProject(QString(), projectSet);
    if (!failure.isEmpty())
        tellExportStopped(failure, written, notWritten, earlier);
    // Told after a stopped run as well, because the files written before the stop remain in the
    // folder.
    tellTextsNotHeld(textsNotHeld, firstNotHeld, true);
}

void ExportICSAddTo(CGenerateICS& writer, const QString& project) {
    LogQuery query;
    const qint64 projectKey = qint64(CProjects().GetProjectKey(project));
    query.projectKeys = {projectKey};
    query.kinds.actions = true;
    // The calendar follows the value, dates and exactness of the view's filter, but the project
    // comes from the parameter and not from the active selection.
    query.filter = {sgFilterValue, sgFilterDate1, sgFilterDate2, bgFilterExact};
    query.dateASC = true;
    CProjects result;
    ActionLog::GetProgramLogValues(result, query, 0, -1);
    // Built from the whole project and not from the filtered result: when the filter admits only
    // the second activity of a day, it still has place 1 and keeps its UID.
    const QHash<qint64, QString> uids = calendarUids(projectKey);
    // The lists of result run in step from index 1, one index for one booking. Rows that are no
    // activities are passed over; calendarUids() has no UID for them.
    for (int i = 1; i < result.sPrograms.size(); ++i) {
        if (!result.bActions[i])
            continue;
        writer.add(result.sPrograms[i], result.sStartDates[i], result.sStartTimes[i],
                   result.sEndTimes[i], result.sTimes[i], uids.value(qint64(result.TKey[i])));
    }
}

void ExportToICS(const QString& project, const QString& projectSet) {
    CGenerateICS writer;
    // The project wins when both names are given. oFolder below holds the full path of the chosen
    // file, which is also handed to the question at the end.
    writer.sProject = project.isEmpty() ? projectSet : project;
    writer.oFolder =
        fw::FileChooser::saveFile(QStringLiteral("Kalender als ICS-Datei exportieren"),
                                  FileNameOf(writer.sProject) + QStringLiteral(".ics"),
                                  QStringLiteral("ICS (*.ics)"), QStringLiteral("ics"));
    if (writer.oFolder.isEmpty())
        return;
    if (!project.isEmpty()) {
        ExportICSAddTo(writer, project);
    } else {
        // The projects of the set all add to the same writer, so a set becomes one calendar file.
        CProjectSets sets;
        sets.GetAvailableProjectSets(projectSet);
        for (int i = 1; i < sets.sProjectNames.size(); ++i)
            ExportICSAddTo(writer, sets.sProjectNames[i]);
    }
    fw::Cursor::setArrow();
    // Only now is it known whether the filter left any activity; without an event the method ends
    // before GenerateICSFile().
    if (writer.sEvent.isEmpty()) {
        MsgBox(true, kNoData, QString(), kTitle);
        return;
    }
    QString reason;
    if (!writer.GenerateICSFile(&reason)) {
        tellWriteFailed(writer.oFolder, reason);
        return;
    }
    mdlKernelExtensionsDesktop::DisplayMessageYesNo(
        QStringLiteral("Die ICS-Datei wurde erfolgreich generiert. Möchten Sie diese mit der "
                       "Anwendung starten, die innerhalb des Betriebssystems hinterlegt ist?"),
        QStringLiteral("Standard ICal Anwendung starten?"), QStringLiteral("StartICal"),
        writer.oFolder);
}

void ShowImport() {
    // An import window that is already open is brought to the front, which show() alone would not
    // do. The converter relies on this show() after hiding the window to change its modality.
    frmImport& window = frmImport::instance();
    window.show();
    window.raise();
    window.activateWindow();
}

void ShowKVHTConvert() {
    // A window newly built by instance() has its lists filled and is modal before it is shown
    // here.
    frmMainKVHTConvert& window = frmMainKVHTConvert::instance();
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace mdlMain
