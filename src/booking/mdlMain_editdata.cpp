/*
 * Connects the main list with the booking editor: it fills the editor from the selected row and
 * saves what was typed there. Loading sets mode, key and fields before the window is shown; saving
 * goes through AddData, whose result decides whether the editor is shown again. The flag
 * bTextChanged chooses between the two.
 */
#include "booking/mdlMain_editdata.h"

#include "booking/BookingFields.h"
#include "booking/frmEditData.h"
#include "booking/mdlMain_bookingwindows.h"
#include "calc/TextCompletion.h"
#include "db/CProjects.h"
#include "fw/ListBox.h"
#include "log/mdlMain_listedbookings.h"
#include "view/MainView.h"

#include <QLineEdit>

namespace mdlMain {

bool SaveEditDataChanges() {
    frmEditData& editor = frmEditData::instance();
    TextCompletion& completion = editor.completion();
    if (completion.bInsertedFromDic) {
        completion.bInsertedFromDic = false;
        QString text = editor.bookingText();
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        editor.setBookingText(text);
    }
    // Finishes the field still being edited, so that AddData reads completed input.
    editor.completeTyping();
    if (editor.AddData())
        return true;
    editor.show();
    return false;
}

void EditSelectedBooking() {
    if (frmEditData::exists() && frmEditData::instance().bTextChanged) {
        // The selected booking is not opened in this call, even after a successful save; AddData
        // has then cleared bTextChanged, so the next call opens it.
        SaveEditDataChanges();
        return;
    }
    if (const fw::ListBox* list = MainView::List())
        OpenEditData(*list, true);
}

bool OpenEditData(const fw::ListBox& list, bool modal) {
    CloseEditData();
    const EditValues values = SetEditWindowFromActionLog(list);
    if (!values.found)
        return false;
    CProjects booking;
    booking.GetProgramLogValue(values.dTKey);
    frmEditData& editor = frmEditData::instance();
    editor.sMode = QStringLiteral("Edit");
    editor.dTKey = values.dTKey;
    editor.setBookingText(values.txtProgram);
    editor.txtStartDate->setText(values.txtStartDate);
    editor.txtStartTime->setText(values.txtStartTime);
    editor.txtEndTime->setText(values.txtEndTime);
    editor.txtTime->setText(values.txtTime);
    // German separators whatever the region, as the save reads them back.
    editor.txtAmount->setText(BookingFields::AmountText(booking.dAmounts.value(1)));
    // Needs all fields filled: AddData writes nothing while asOpened finds the booking unchanged.
    editor.keepOpened();
    editor.bTextChanged = false;
    editor.setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    editor.show();
    return true;
}

void SetEditDataStartDate(const QString& date) {
    if (frmEditData::exists())
        frmEditData::instance().setStartDate(date);
}

} // namespace mdlMain
