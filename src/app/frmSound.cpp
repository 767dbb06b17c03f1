/*
 * Makes the sound window on demand through fw::OneWindow and sets its player to play a sound once
 * per start.
 */
#include "app/frmSound.h"

#include "fw/OneWindow.h"
#include <QSoundEffect>

frmSound& frmSound::instance() {
    return fw::OneWindow<frmSound>::get([] { return new frmSound; });
}

bool frmSound::exists() {
    return fw::OneWindow<frmSound>::exists();
}

frmSound::frmSound() : qtSound(new QSoundEffect(this)) {
    // Keeps this window out of Qt's decision to quit when the last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Namenlos"));
    resize(300, 300);
    qtSound->setLoopCount(1);
}
