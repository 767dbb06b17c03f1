#include "fw/Modal.h"

#include <QDialog>

namespace fw {
namespace {
Modal::Answerer& answerer() {
    static Modal::Answerer instance;
    return instance;
}
} // namespace

int Modal::exec(QDialog& dialog) {
    if (!answerer())
        return dialog.exec();
    dialog.setModal(true);
    dialog.show();
    answerer()(dialog);
    if (dialog.isVisible())
        dialog.hide();
    return dialog.result();
}

void Modal::setAnswerer(Answerer a) { answerer() = std::move(a); }

bool Modal::hasAnswerer() { return bool(answerer()); }

} // namespace fw
