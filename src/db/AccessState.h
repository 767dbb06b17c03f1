#pragma once

// Whether amounts are hidden now: the one answer that every mask reads. Silent mode (the option
// "SilentMode" -1, read afresh at each question) hides them; where the access password guards a
// window, the right password lets that window show them.
class AccessState {
public:
    static bool SilentMode();
    // The amounts of the main list and its totals, the budget field and the printed totals:
    // hidden in silent mode, password or not.
    static bool AmountsHidden();
    // The statistics figures: hidden in silent mode unless a password is set, for then the window
    // opens only after the right one.
    static bool FiguresHidden();
    // The hourly rates of the project settings window and of its rate window: hidden in silent
    // mode until the password prompt unlocks them, for as long as the settings window is open.
    static bool RatesHidden();
    static void UnlockRates();
    static void LockRates();
    // The amounts written into a booking file: hidden in silent mode while a password is set.
    static bool ExportedAmountsHidden();

private:
    static bool s_ratesUnlocked;
};
