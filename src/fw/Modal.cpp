/*
 * Handles each dialog in one of three ways: refused at once, run in its own event loop, or shown
 * and handed to the installed answerer.
 */
#include "fw/Modal.h"

#include "fw/Log.h"
#include "fw/QuitRequest.h"

#include <QDialog>

namespace fw {
namespace {
Modal::Answerer& answerer() {
    static Modal::Answerer instance;
    return instance;
}

bool refusing = false;
} // namespace

int Modal::exec(QDialog& dialog) {
    if (refusing || QuitRequest::raised()) {
        qCInfo(lcFw) << "not asked while the program ends:" << dialog.windowTitle();
        // The result is set as well, so result() agrees with the returned code.
        dialog.setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    if (!answerer())
        return dialog.exec();
    dialog.setModal(true);
    // show() returns at once, which lets the answerer work on the visible dialog.
    dialog.show();
    answerer()(dialog);
    if (dialog.isVisible())
        dialog.hide();
    return dialog.result();
}

void Modal::setAnswerer(Answerer a) {
    answerer() = std::move(a);
}

bool Modal::hasAnswerer() {
    return bool(answerer());
}

void Modal::setRefusing(bool refuse) {
    refusing = refuse;
}

} // namespace fw
