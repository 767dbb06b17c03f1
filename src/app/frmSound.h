#pragma once

#include <QWidget>

class QSoundEffect;

// The hidden window that holds the sound player. It is made on the first sound and kept, never
// shown, until the program quits.
class frmSound : public QWidget {
    Q_OBJECT
public:
    static frmSound& instance();
    static bool exists();

    QSoundEffect* qtSound;

private:
    frmSound();
};
