#include "db/mdlMain_rollback.h"

#include "common/mdlMain_amounts.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/Row.h"

namespace mdlMain {

bool bgCalculatedValues = false;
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

// The step that the saved options belong to: every new step gets the next number; 0 is none.
struct SavedFor {
    int step = 0;
    double project = 0;
};
int gStepNumber = 0;
SavedFor gSavedFor;
// The project of the recorded step, and whether its undo and redo swap the project's calculation
// options even when the step holds no booking (a reset of a project without activities).
double gStepProject = 0;
bool gStepSwapsOptions = false;

bool calcOptionsSaved() {
    return dgCalcProjectPrice != 0 || bgCalcWithTimes || bgLinkedTimesSimple ||
           bgLinkedTimesComplex;
}

void dropSavedOptions() {
    dgCalcProjectPrice = 0;
    bgCalcWithTimes = bgLinkedTimesSimple = bgLinkedTimesComplex = false;
    gSavedFor = {};
}

// The project of the recorded step's bookings.
double stepProject() {
    return ActiveConnection()
        .scalar(QStringLiteral("SELECT dProjectKey FROM T_SysRollbackTable ORDER BY TKey LIMIT 1"))
        .toDouble();
}

void saveCalcOptions(double project, double price, bool withTimes, bool simple, bool complex) {
    const QString priceText = FormatAmount(price, "0.00");
    SaveOption(project, kCalcProjectPrice, kNull, kNull, priceText);
    const auto flag = [](bool on) { return on ? QStringLiteral("-1") : QStringLiteral("0"); };
    SaveOption(project, kCalcWithTimes, kNull, flag(withTimes), kNull);
    SaveOption(project, kLinkedTimesSimple, kNull, flag(simple), kNull);
    SaveOption(project, kLinkedTimesComplex, kNull, flag(complex), kNull);
}

bool optionOn(double project, const QString& option) {
    return LoadOptionInteger(project, option) == -1;
}

// Undo of a calculation: its options are kept for the redo, and the project calculates nothing.
bool setAsideCalcOptions() {
    const double project = gStepProject;
    dgCalcProjectPrice = LoadOptionDouble(project, kCalcProjectPrice);
    bgCalcWithTimes = optionOn(project, kCalcWithTimes);
    bgLinkedTimesSimple = optionOn(project, kLinkedTimesSimple);
    bgLinkedTimesComplex = optionOn(project, kLinkedTimesComplex);
    gSavedFor = {gStepNumber, project};
    saveCalcOptions(project, 0, false, false, false);
    bgCalculatedValues = false;
    return true;
}

// Redo of a calculation, or undo of a reset of calculated activities: the options saved for
// this step come back to its project. Any other step leaves the project's options as they are.
bool restoreCalcOptions() {
    if (!calcOptionsSaved() || gSavedFor.step != gStepNumber)
        return false;
    saveCalcOptions(gSavedFor.project, dgCalcProjectPrice, bgCalcWithTimes, bgLinkedTimesSimple,
                    bgLinkedTimesComplex);
    dropSavedOptions();
    bgCalculatedValues = true;
    return true;
}

bool startsStep(const QString& action) {
    return action == u"ins" || action == u"upd" || action == u"del" || action == u"cle";
}

// A new step: options saved without a step (just before it was recorded) belong to this one;
// options of an earlier step have lost their step.
void beginStep(const QString& action) {
    ++gStepNumber;
    gStepProject = stepProject();
    gStepSwapsOptions = false;
    if (calcOptionsSaved() && gSavedFor.step == 0 && action != u"cle")
        gSavedFor = {gStepNumber, gStepProject};
    else
        dropSavedOptions();
}

} // namespace

void SetRollback(double key, const QString& action) {
    bgCalculatedValues = false;
    CProjects().SetRollbackTable(key, action);
    if (startsStep(action))
        beginStep(action);
}

void SetRollbackFor(const QString& keySelect, const QString& action) {
    bgCalculatedValues = false;
    CProjects().SetRollbackTableFor(keySelect, action);
    if (startsStep(action))
        beginStep(action);
}

void SetRollbackOfCalcReset(double project, const QString& keySelect) {
    SetRollbackFor(keySelect, QStringLiteral("upd"));
    dgCalcProjectPrice = LoadOptionDouble(project, kCalcProjectPrice);
    bgCalcWithTimes = optionOn(project, kCalcWithTimes);
    bgLinkedTimesSimple = optionOn(project, kLinkedTimesSimple);
    bgLinkedTimesComplex = optionOn(project, kLinkedTimesComplex);
    gSavedFor = {gStepNumber, project};
    gStepProject = project;
    gStepSwapsOptions = true;
}

bool RollbackStep() {
    CProjects projects;
    bool optionsChanged = false;
    if (projects.IsRollbackAvailable() || gStepSwapsOptions)
        optionsChanged = bgCalculatedValues ? setAsideCalcOptions() : restoreCalcOptions();
    projects.Rollback();
    return optionsChanged;
}

std::optional<QStringList> StepDays() {
    QStringList days;
    bool dayless = false;
    ActiveConnection().forEachRow(
        QStringLiteral("SELECT daStartDate FROM T_SysRollbackTable WHERE %1 UNION SELECT "
                       "daStartDate FROM T_SysActionLog WHERE TKey IN (SELECT TKey FROM "
                       "T_SysRollbackTable) AND %1")
            .arg(QStringLiteral("(sEndTime IS NOT '-' OR bAction <> 0)")),
        {}, [&](const fw::Row& row) {
            const QString day = row.text(1);
            dayless = dayless || day.isEmpty();
            days << day;
        });
    if (dayless)
        return std::nullopt;
    return days;
}

} // namespace mdlMain
