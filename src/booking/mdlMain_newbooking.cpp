/*
 * Guards unsaved input in the booking editor and starts the editor on a new booking.
 * CloseEditDataAsking puts the question only while bTextChanged is set, and its result tells the
 * caller whether to go on. ShowNewBooking asks nothing, so a caller that must keep pending input
 * has to call CloseEditDataAsking first and stop on false.
 */
#include "booking/mdlMain_newbooking.h"

#include "booking/frmEditData.h"
#include "booking/mdlMain_bookingwindows.h"
#include "booking/mdlMain_editdata.h"
#include "fw/Modal.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace mdlMain {

namespace {

enum class Answer { Save, Discard, Cancel };

// "Speichern" is the default (Return), "Abbrechen" the escape.
Answer askToSaveTheBooking(frmEditData& editor) {
    QMessageBox box(&editor);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("Buchung speichern?"));
    box.setText(QStringLiteral("Die aktuelle Buchung wurde noch nicht gespeichert. Wollen Sie die "
                               "Änderungen speichern?"));
    QPushButton* save = box.addButton(QStringLiteral("Speichern"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("Nicht speichern"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    fw::Modal::exec(box);
    if (box.clickedButton() == save)
        return Answer::Save;
    if (box.clickedButton() == discard)
        return Answer::Discard;
    // Whatever is not a click on one of the other two buttons counts as a cancel, so input is
    // neither saved nor dropped without a clear choice.
    return Answer::Cancel;
}

void bringToFront(frmEditData& editor) {
    editor.show();
    editor.raise();
    editor.activateWindow();
}

} // namespace

bool CloseEditDataAsking() {
    if (!frmEditData::exists())
        return true;
    frmEditData& editor = frmEditData::instance();
    if (editor.bTextChanged) {
        switch (askToSaveTheBooking(editor)) {
        case Answer::Cancel:
            bringToFront(editor);
            return false;
        case Answer::Save:
            // A refused save has told the user why and keeps the editor with the input.
            if (!SaveEditDataChanges())
                return false;
            break;
        case Answer::Discard:
            break;
        }
    }
    CloseEditData();
    return true;
}

void ShowNewBooking(const NewBookingFields& fields) {
    CloseEditData();
    frmEditData& editor = frmEditData::instance();
    // Set before the window is shown, because activation takes the title and the arrangement from
    // the mode, and AddData later inserts a booking instead of updating one.
    editor.sMode = QStringLiteral("Add");
    if (fields.program)
        editor.setBookingText(*fields.program);
    editor.txtStartDate->setText(fields.startDate);
    editor.txtStartTime->setText(fields.startTime);
    editor.txtEndTime->setText(fields.endTime);
    if (fields.time)
        editor.txtTime->setText(*fields.time);
    // Cleared after the fields are filled, since prefilled values are not the user's changes;
    // otherwise CloseEditDataAsking would ask about a booking nobody has edited.
    editor.bTextChanged = false;
    bringToFront(editor);
}

} // namespace mdlMain
