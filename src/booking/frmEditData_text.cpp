#include "booking/frmEditData.h"

#include "calc/TextCompletion.h"
#include "fw/KeyCodes.h"

namespace Keys = fw::KeyCodes;

QString frmEditData::bookingText() const {
    return m_completion->Text();
}

void frmEditData::setBookingText(const QString& text) {
    m_completion->setText(text);
}

// Templates first (all of them for an empty filter), then, for a word, the dictionary's words
// that begin with it; no row selected.
void frmEditData::FillTemplates(const QString& filter) {
    m_completion->FillTemplates(filter);
}

bool frmEditData::txtProgram_KeyDown(int code) {
    switch (code) {
    case Keys::kPageUp:
        PreviousEntryInActionLog();
        return true;
    case Keys::kPageDown:
        NextEntryInActionLog();
        return true;
    case Keys::kReturn:
        // Consumed: the next booking does not start with a line break.
        cmdAddAction();
        return true;
    default:
        return false;
    }
}

void frmEditData::cmdSaveTemplate_Action() {
    m_completion->SaveTemplate();
}

void frmEditData::cmdDeleteTemplate_Action() {
    m_completion->DeleteTemplate();
}
