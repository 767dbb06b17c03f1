#include "confirm/SelectedBookings.h"

#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "common/mdlMain_amounts.h"
#include "db/CDictionary.h"
#include "db/CPrefs.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "recording/mdlMain_recording.h"

#include <optional>

namespace SelectedBookings {
namespace {

// The bookings of one run form one rollback step: the first starts it, the others join it.
class RollbackStep {
public:
    explicit RollbackStep(const char* action) : m_action(QString::fromLatin1(action)) {}
    void mark(double key) {
        mdlMain::SetRollback(key, m_started ? m_action + QStringLiteral("All") : m_action);
        m_started = true;
    }

private:
    QString m_action;
    bool m_started = false;
};

// The stored booking behind a list row.
struct Booking {
    double key = 0;
    double projectKey = 0;
    QString endTime;
    double amount = 0;
    bool isAction = false;
};

std::optional<Booking> storedBooking(const fw::ListBox& list, int row) {
    const double key = list.Cell(row, 6).toDouble();
    CProjects projects;
    projects.GetProgramLogValue(key);
    if (projects.TKey.size() < 2)
        return std::nullopt;
    return Booking{key, projects.dProjectKeys[1], projects.sEndTimes[1], projects.dAmounts[1],
                   projects.bActions[1]};
}

bool isActivityRow(const fw::ListBox& list, int row) {
    const QString kind = list.RowTag(row).toString();
    return kind == QLatin1String("Action") || kind == QLatin1String("CalcAction");
}

void deleteBooking(const fw::ListBox& list, int row, RollbackStep& step) {
    const bool isActivity = isActivityRow(list, row);
    const std::optional<Booking> booking = storedBooking(list, row);
    // Only a booking of the kind its row shows is deleted; another is neither marked nor touched.
    if (!booking || booking->isAction != isActivity)
        return;
    step.mark(booking->key);
    CDictionary().ParseAndAddWords(list.Cell(row, 0), true);
    const QString project = mdlMain::sgActiveProject.isEmpty()
                                ? CProjects().GetProjectName(booking->key)
                                : mdlMain::sgActiveProject;
    CProjects().DeleteInProgramLog(project, int(booking->key), isActivity);
}

// The VAT rate of the booking's own project: its "ProjectTaxes"; 0 follows the rate of the active
// project or set, -1 takes the global rate of the display options.
double taxRate(double projectKey) {
    const double rate = mdlMain::LoadOptionDouble(projectKey, QStringLiteral("ProjectTaxes"));
    if (rate == 0)
        return mdlMain::dgTaxes;
    if (rate == -1) {
        CPrefs prefs;
        prefs.GetProgramOptions();
        return prefs.dTaxes;
    }
    return rate;
}

// The new amount of a booking; none when the change leaves it alone.
std::optional<double> newAmount(AmountChange change, const Booking& booking) {
    const double amount = mdlMain::ComRound(booking.amount);
    if (change == AmountChange::SwitchCostAndRevenue) {
        if (booking.endTime != QLatin1String("-"))
            return std::nullopt;
        return amount * -1;
    }
    if (amount == 0)
        return std::nullopt;
    const double rate = taxRate(booking.projectKey);
    if (change == AmountChange::AddTax)
        return mdlMain::ComRound(amount / 100 * (rate + 100));
    return mdlMain::ComRound(amount / (rate + 100) * 100);
}

} // namespace

void Delete(const fw::ListBox& list) {
    RollbackStep step("del");
    for (const int row : list.selectedRows())
        deleteBooking(list, row, step);
    mdlKernelExtensionsDesktop::CalculateActionTimes(true);
    mdlMain::ActiveConnection().commit();
}

void ChangeAmounts(const fw::ListBox& list, AmountChange change) {
    RollbackStep step("upd");
    for (const int row : list.selectedRows()) {
        const std::optional<Booking> booking = storedBooking(list, row);
        if (!booking)
            continue;
        const std::optional<double> amount = newAmount(change, *booking);
        if (!amount)
            continue;
        step.mark(booking->key);
        CProjects().UpdateAmountInProgramLog(booking->key, *amount);
    }
    mdlMain::ActiveConnection().commit();
}

} // namespace SelectedBookings
