/*
 * Keeps the main list's columns in step with the view boxes and display options. DisplayColumns
 * reads the four boxes, lets ColumnHeading build the text from them, and then sets the widths of
 * the two time columns.
 */
#include "mainwindow/mdlKernelExtensionsDesktop_columns.h"

#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/ListBox.h"
#include "mainwindow/frmMainMenu.h"

#include <QCheckBox>

namespace mdlKernelExtensionsDesktop {

QString ColumnHeading(bool actions, bool programs, bool costs, bool exchanges) {
    QString heading;
    if (actions) {
        heading = QStringLiteral("Tätigkeiten");
    } else if (programs) {
        heading = QStringLiteral("Programme");
    } else {
        // With no box ticked this grows to "Programme/Tätigkeiten/Kosten/Erträge".
        heading = QStringLiteral("Programme/Tätigkeiten");
        if (!costs)
            heading += QStringLiteral("/Kosten");
        if (!exchanges)
            heading += QStringLiteral("/Erträge");
    }
    // Under activities or programs a ticked kind is appended, as in "Tätigkeiten/Kosten";
    // otherwise it replaces the long heading, so costs alone give "Kosten". If both narrowing
    // boxes are set, activities win.
    const bool narrowed = actions || programs;
    if (costs)
        heading = narrowed ? heading + QStringLiteral("/Kosten") : QStringLiteral("Kosten");
    if (exchanges)
        heading = narrowed ? heading + QStringLiteral("/Erträge") : QStringLiteral("Erträge");
    return heading;
}

void DisplayColumns() {
    frmMainMenu& window = frmMainMenu::instance();
    fw::ListBox& list = *window.lstPrograms;
    list.setHeading(
        0, ColumnHeading(window.chkActionsOnly->isChecked(), window.chkProgramsOnly->isChecked(),
                         window.chkViewCosts->isChecked(), window.chkViewExchanges->isChecked()));
    // Width 0 hides the column; its stored width stays in the options and returns when the column
    // is switched on again.
    list.setColumnWidth(2, mdlMain::bgStartTimeCol ? mdlMain::LoadOptionInteger(
                                                         0, QStringLiteral("sStartTimeColumnWidth"))
                                                   : 0);
    list.setColumnWidth(3, mdlMain::bgEndTimeCol ? mdlMain::LoadOptionInteger(
                                                       0, QStringLiteral("sEndTimeColumnWidth"))
                                                 : 0);
}

} // namespace mdlKernelExtensionsDesktop
