#include "app/frmSound.h"

#include <QPointer>
#include <QSoundEffect>

namespace {
QPointer<frmSound>& current() {
    static QPointer<frmSound> window;
    return window;
}
} // namespace

frmSound& frmSound::instance() {
    if (!current())
        current() = new frmSound;
    return *current();
}

bool frmSound::exists() {
    return !current().isNull();
}

frmSound::frmSound() : qtSound(new QSoundEffect(this)) {
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Namenlos"));
    resize(300, 300);
    qtSound->setLoopCount(1);
}
