/*
 * Registers PrintActualView in the report chooser's hooks; install must run before the chooser
 * prints.
 */
#include "print/PrintAnswers.h"

#include "print/mdlMain_printview.h"
#include "report/authoring/ReportChooserHooks.h"

namespace PrintAnswers {

void install() {
    ReportChooserHooks::hooks().PrintActualView.set(mdlMain::PrintActualView);
}

} // namespace PrintAnswers
