#include "calc/mdlMain_undo.h"

#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "common/mdlMain_amounts.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "fw/Regional.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recording.h"

namespace mdlMain {

double dgCalcProjectPrice = 0;
bool bgCalcWithTimes = false;
bool bgLinkedTimesSimple = false;
bool bgLinkedTimesComplex = false;

namespace {

const QString kNull = QStringLiteral("Null");
const QString kCalcProjectPrice = QStringLiteral("CalcProjectPrice");
const QString kCalcWithTimes = QStringLiteral("CalcWithTimes");
const QString kLinkedTimesSimple = QStringLiteral("LinkedTimesSimple");
const QString kLinkedTimesComplex = QStringLiteral("LinkedTimesComplex");

double activeProjectKey() {
    return GetProjectKey(sgActiveProject);
}

void saveCalcOptions(double price, bool withTimes, bool simple, bool complex) {
    const double key = activeProjectKey();
    const QString priceText = FormatAmountToGerman(fw::Regional::formatNumber(price, "0.00"));
    SaveOption(key, kCalcProjectPrice, kNull, kNull, priceText);
    const auto flag = [](bool on) { return on ? QStringLiteral("-1") : QStringLiteral("0"); };
    SaveOption(key, kCalcWithTimes, kNull, flag(withTimes), kNull);
    SaveOption(key, kLinkedTimesSimple, kNull, flag(simple), kNull);
    SaveOption(key, kLinkedTimesComplex, kNull, flag(complex), kNull);
}

bool optionOn(double key, const QString& option) {
    return LoadOptionInteger(key, option) == -1;
}

// Undo of a calculation: its options are kept for the redo, and the project calculates nothing.
void setAsideCalcOptions() {
    const double key = activeProjectKey();
    dgCalcProjectPrice = LoadOptionDouble(key, kCalcProjectPrice);
    bgCalcWithTimes = optionOn(key, kCalcWithTimes);
    bgLinkedTimesSimple = optionOn(key, kLinkedTimesSimple);
    bgLinkedTimesComplex = optionOn(key, kLinkedTimesComplex);
    saveCalcOptions(0, false, false, false);
    bgCalculatedValues = false;
}

bool calcOptionsSetAside() {
    return dgCalcProjectPrice != 0 || bgCalcWithTimes || bgLinkedTimesSimple ||
           bgLinkedTimesComplex;
}

// Redo of a calculation, or undo of a reset of calculated activities: the options set aside
// come back. A step that set nothing aside leaves the project's options as they are.
void restoreCalcOptions() {
    if (!calcOptionsSetAside())
        return;
    saveCalcOptions(dgCalcProjectPrice, bgCalcWithTimes, bgLinkedTimesSimple, bgLinkedTimesComplex);
    dgCalcProjectPrice = 0;
    bgCalcWithTimes = bgLinkedTimesSimple = bgLinkedTimesComplex = false;
    bgCalculatedValues = true;
}

} // namespace

void Rollback() {
    CProjects projects;
    if (projects.IsRollbackAvailable()) {
        if (bgCalculatedValues)
            setAsideCalcOptions();
        else
            restoreCalcOptions();
    }
    projects.Rollback();
    mdlKernelExtensionsDesktop::CalculateActionTimes(true);
}

} // namespace mdlMain
