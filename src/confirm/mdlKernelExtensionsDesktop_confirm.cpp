#include "confirm/mdlKernelExtensionsDesktop_confirm.h"

#include "fw/Modal.h"
#include "projects/mdlMain_navigator.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mdlKernelExtensionsDesktop {
namespace {

// The question until the confirmation window is built: the message, OK and "Abbrechen".
bool ask(const QString& message, const QString& title) {
    QDialog dialog;
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(message, &dialog);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return fw::Modal::exec(dialog) == QDialog::Accepted;
}

void runConfirmed(const QString& mode, const QString& /*parameter*/) {
    if (mode == QLatin1String("DeleteProject") || mode == QLatin1String("DeleteProjectSet"))
        mdlMain::ArchiveSelectedEntry();
}

} // namespace

void DisplayMessageYesNo(const QString& message, const QString& title, const QString& mode,
                         const QString& parameter) {
    if (ask(message, title))
        runConfirmed(mode, parameter);
}

} // namespace mdlKernelExtensionsDesktop
