/*
 * Answers each masking question from the stored SilentMode option, partly combined with whether a
 * password is set or with an unlock flag shared by the whole process.
 */
#include "db/AccessState.h"

#include "db/AccessPassword.h"
#include "db/mdlMain_options.h"

#include <QString>

// Starts locked: silent mode hides the rates until UnlockRates runs.
bool AccessState::s_ratesUnlocked = false;

bool AccessState::SilentMode() {
    return mdlMain::LoadOptionInteger(0, QStringLiteral("SilentMode")) == -1;
}

bool AccessState::AmountsHidden() {
    return SilentMode();
}

bool AccessState::FiguresHidden() {
    return SilentMode() && !AccessPassword::IsSet();
}

bool AccessState::RatesHidden() {
    return SilentMode() && !s_ratesUnlocked;
}

void AccessState::UnlockRates() {
    s_ratesUnlocked = true;
}

void AccessState::LockRates() {
    s_ratesUnlocked = false;
}

bool AccessState::ExportedAmountsHidden() {
    return SilentMode() && AccessPassword::IsSet();
}
