/*
 * Moves report templates between the editor and the files that ReportFiles manages: it loads,
 * saves, names and deletes them, and offers to save before changes are lost. Text read from a file
 * goes into the source and is coloured, and then becomes the base for undo and for measuring typed
 * growth. A save checks the text first, asks for a name if the report has none, and only then
 * writes. A sActiveReport equal to kNewReport, or empty, is what marks a report as unnamed.
 */
#include "report/authoring/frmReportEditor.h"

#include "common/mdlMain_messages.h"
#include "confirm/mdlKernelExtensionsDesktop_confirm.h"
#include "fw/Modal.h"
#include "report/authoring/Log.h"
#include "report/authoring/ReportFiles.h"
#include "report/authoring/frmInputBox.h"

#include <QDir>
#include <QPlainTextEdit>

namespace {

const QString kNewReport = QStringLiteral("Ohne Titel.krpt");

void tell(const QString& message) {
    mdlMain::MsgBox(true, message, QString(), QStringLiteral("KV-Horatally"));
}

} // namespace

// A template that cannot be read leaves the editor as it was; a missing one gives an empty
// report under its name.
void frmReportEditor::LoadReport(const QString& name) {
    QString text;
    // An invalid name is never read and counts as a failed read.
    const ReportFiles::Read read =
        ReportFiles::validName(name) ? ReportFiles::read(name, text) : ReportFiles::Read::Failed;
    if (read == ReportFiles::Read::Failed) {
        tell(QStringLiteral("Der Bericht „%1“ konnte nicht gelesen werden.").arg(name));
        return;
    }
    // Init empties the editor, so it has to run before the text and name are set.
    Init();
    setSourceText(text);
    sActiveReport = name;
    setWindowTitle(name);
    SyntaxHighlighting();
    // With this, grown() starts at 0. Otherwise a loaded text of 500 characters could count as 500
    // typed ones, and the first key press would take no undo snapshot.
    sLastSource = sourceText();
    bReload = false;
    // The loaded text is the first snapshot, so undo cannot bring back the text of the report
    // shown before.
    HandleRollbackFiles(false, false);
}

void frmReportEditor::SaveReport() {
    if (bSaved)
        return;
    const QString text = sourceText();
    // Checked before a name is asked for, so a refused text creates neither a name nor a resource
    // folder.
    const QString refused = ReportFiles::refusedCharacter(text);
    if (!refused.isEmpty()) {
        tellNotSaved(
            QStringLiteral("Das Zeichen „%1“ kann in einem Bericht nicht gespeichert werden.")
                .arg(refused));
        return;
    }
    const bool isNew = sActiveReport == kNewReport || sActiveReport.isEmpty();
    if (isNew && !nameNewReport())
        return;
    QString reason;
    if (!ReportFiles::write(sActiveReport, text, &reason)) {
        // The message quotes sActiveReport, so it comes before the name is reset. After the reset
        // the next save asks for a name again.
        tellNotSaved(reason + QLatin1Char('.'));
        if (isNew)
            sActiveReport = kNewReport;
        return;
    }
    markSaved(true);
    setWindowTitle(sActiveReport);
}

// Asks for the name; a free, valid one becomes sActiveReport and gets its resource folder.
bool frmReportEditor::nameNewReport() {
    frmInputBox& prompt = frmInputBox::instance();
    prompt.sMode = QStringLiteral("ReportName");
    fw::Modal::exec(prompt);
    // The prompt's answer is read from sActiveReport, which goes straight back to kNewReport, so
    // each refusal below leaves the report unnamed.
    const QString typed = sActiveReport;
    sActiveReport = kNewReport;
    if (typed.isEmpty())
        return false;
    if (!ReportFiles::validName(typed)) {
        tell(QStringLiteral("Bitte geben Sie einen gültigen Namen für den Bericht an."));
        return false;
    }
    const QString name = ReportFiles::withExtension(typed);
    if (IsReportAvailable(name)) {
        tell(QStringLiteral(
            "Dieser Bericht ist bereits vorhanden. Bitte vergeben Sie einen anderen Namen."));
        return false;
    }
    // A folder that cannot be made is only logged; the name still stands and the save goes on.
    const QString resources = ReportFiles::resourceFolder(name);
    if (!QDir(resources).exists() && !QDir().mkpath(resources))
        qCWarning(lcAuthoring) << "the resource folder cannot be made:" << resources;
    sActiveReport = name;
    return true;
}

void frmReportEditor::tellNotSaved(const QString& why) const {
    tell(QStringLiteral("Der Bericht „%1“ konnte nicht gespeichert werden. %2")
             .arg(sActiveReport, why));
}

void frmReportEditor::DeleteReport(const QString& name) {
    if (!ReportFiles::validName(name)) {
        qCWarning(lcAuthoring) << "no report of that name to delete:" << name;
        return;
    }
    ReportFiles::remove(name);
    if (name == sActiveReport)
        Init();
}

// The answer "OK" saves (asking for a name first for a new report) before the question returns.
void frmReportEditor::NotSaved() {
    if (bSaved)
        return;
    mdlKernelExtensionsDesktop::DisplayMessageYesNo(
        QStringLiteral("Der aktuelle Bericht wurde noch nicht gespeichert. Wollen Sie die "
                       "Änderungen speichern?"),
        QStringLiteral("Bericht speichern?"), QStringLiteral("SaveReport"), QString());
}

bool frmReportEditor::IsReportAvailable(const QString& name) const {
    return ReportFiles::exists(name);
}
