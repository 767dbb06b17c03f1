/*
 * Lets a user's click change the box when no guard is set or the guard returns true; otherwise the
 * state stays as it is.
 */
#include "settings/GuardedCheckBox.h"

void GuardedCheckBox::nextCheckState() {
    if (!m_guard || m_guard())
        QCheckBox::nextCheckState();
}
