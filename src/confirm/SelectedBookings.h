#pragma once

#include <QString>

namespace fw {
class ListBox;
}

// The confirmed operations on the bookings selected in a list of the main list's layout: cell 0
// the text, cell 6 the booking key, each row tagged with the kind its fill gave it ("Action",
// "CalcAction", "Program", "Cost", "Exchange"). Each run is one rollback step; a key that names
// no booking changes nothing.
namespace SelectedBookings {

// Deletes the selected bookings of the kind their rows show, each from its own project, takes
// their words out of the dictionary, and recalculates the active project's activities on the
// days the deletion touched.
void Delete(const fw::ListBox& list);

enum class AmountChange {
    SwitchCostAndRevenue, // negates costs and revenues, whatever their amount
    AddTax,               // puts the VAT of the booking's project into every amount but 0
    RemoveTax,            // takes it out
};
struct ChangedAmounts {
    // How many selected activities with an amount the change left as they are.
    int keptActivities = 0;
    // The text of the first booking whose VAT change would go beyond the largest amount; then no
    // booking was changed.
    QString beyondLimit;
};
// Rewrites the amount alone of the selected bookings that the change takes, from the stored
// amount rounded as the list shows it. An activity's amount is worked out anew from its
// programs and prices at every recalculation, so VAT booked onto or off it would not last: the
// VAT changes leave activities as they are. A booking that the VAT change would take beyond the
// largest amount refuses the whole change.
ChangedAmounts ChangeAmounts(const fw::ListBox& list, AmountChange change);

} // namespace SelectedBookings
