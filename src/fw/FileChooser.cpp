#include "fw/FileChooser.h"

#include "fw/Folders.h"
#include "fw/Modal.h"

#include <QDir>
#include <QFileDialog>

namespace fw {
namespace {

// Qt's own dialog on every desktop: the same dialog for people and for the tests that answer it.
void prepare(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(Folders::documents());
}

QString chosen(QFileDialog& dialog) {
    if (Modal::exec(dialog) != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

} // namespace

QString FileChooser::saveFile(const QString& name, const QString& filter, const QString& suffix) {
    QFileDialog dialog;
    prepare(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(name);
    return chosen(dialog);
}

QString FileChooser::folder() {
    QFileDialog dialog;
    prepare(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosen(dialog);
}

} // namespace fw
