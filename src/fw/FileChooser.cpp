/*
 * Asks the user for a file to save, a file to open or a folder, and returns the chosen path as a
 * string. Each request builds a fresh dialog on the stack, applies the shared start settings, then
 * its modes, then the German texts, and runs the dialog last. No state outlives a call.
 */
#include "fw/FileChooser.h"

#include "fw/Folders.h"
#include "fw/Modal.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace fw {
namespace {

// Qt's own dialog on every desktop: the same dialog for people and for the tests that answer it.
void prepare(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(Folders::documents());
}

// After the modes, which set texts of their own.
void germanTexts(QFileDialog& dialog, const QString& title, const QString& accept) {
    dialog.setWindowTitle(title);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Name:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
}

QString chosen(QFileDialog& dialog) {
    if (Modal::exec(dialog) != QDialog::Accepted)
        return QString();
    // The modes set by the callers let one entry be selected, so the first is the answer; an
    // accepted dialog without a selection gives the same empty result as a cancelled one.
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

} // namespace

QString FileChooser::saveFile(const QString& title, const QString& name, const QString& filter,
                              const QString& suffix) {
    QFileDialog dialog;
    prepare(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    // A bare name is proposed in the directory that prepare() has already set.
    dialog.selectFile(name);
    germanTexts(dialog, title, QStringLiteral("Speichern"));
    return chosen(dialog);
}

QString FileChooser::openFile(const QString& title, const QString& filter) {
    QFileDialog dialog;
    prepare(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    germanTexts(dialog, title, QStringLiteral("Öffnen"));
    return chosen(dialog);
}

QString FileChooser::folder(const QString& title, const QString& start) {
    QFileDialog dialog;
    prepare(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // isDir() is false for a missing path and for a plain file, so either leaves the dialog in the
    // folder set by prepare().
    if (!start.isEmpty() && QFileInfo(start).isDir())
        dialog.setDirectory(start);
    germanTexts(dialog, title, QStringLiteral("Auswählen"));
    return chosen(dialog);
}

} // namespace fw
