#include "confirm/SelectedBookings.h"

#include "calc/DayFilter.h"
#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "common/CCast.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_readamount.h"
#include "db/CDictionary.h"
#include "db/CPrefs.h"
#include "db/CProjects.h"
#include "db/KeySet.h"
#include "db/ProcessingStamp.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "fw/Savepoint.h"
#include "log/ActionLog.h"
#include "log/mdlMain_fills.h"
#include "recording/mdlMain_recording.h"
#include "view/mdlMain_view.h"

#include <QDate>
#include <QHash>
#include <optional>

namespace SelectedBookings {
namespace {

// The stored booking behind a list row.
struct Booking {
    double key = 0;
    double projectKey = 0;
    QString text;
    QString endTime;
    double amount = 0;
    bool activity = false;
};

bool isActivityRow(const fw::ListBox& list, int row) {
    const QString kind = list.RowTag(row).toString();
    return kind == QLatin1String("Action") || kind == QLatin1String("CalcAction");
}

// The bookings of the selected rows, kind 1 for an activity row. A cumulated row names no
// booking: its cell 6 holds a price.
QList<KeySet::Entry> selectedBookings(const fw::ListBox& list) {
    QList<KeySet::Entry> entries;
    for (const int row : list.selectedRows()) {
        const qint64 key = mdlMain::BookingKeyOfRow(list, row);
        if (key != 0)
            entries << KeySet::Entry{key, isActivityRow(list, row) ? 1 : 0, 0};
    }
    return entries;
}

// Only a booking of the kind its row shows is deleted, and while a single project is active
// only one of that project; the others leave the set.
void keepDeletable(fw::Database& db) {
    const qint64 project = mdlMain::sgActiveProject.isEmpty()
                               ? 0
                               : qint64(CProjects().GetProjectKey(mdlMain::sgActiveProject));
    db.execute(QStringLiteral("DELETE FROM temp.kvht_KeySet WHERE NOT EXISTS (SELECT 1 FROM "
                              "T_SysActionLog a WHERE a.TKey = kvht_KeySet.TKey AND "
                              "(IFNULL(a.bAction, 0) <> 0) = kvht_KeySet.iKind AND "
                              "(? = 0 OR a.dProjectKey = ?))"),
               {project, project});
}

QStringList storedTexts(fw::Database& db) {
    QStringList texts;
    fw::RecordSet rs = db.select(QStringLiteral("SELECT sProgram FROM T_SysActionLog WHERE TKey "
                                                "IN (%1)")
                                     .arg(KeySet::keys()));
    for (; !rs.eof(); rs.moveNext())
        texts << CCast::CastFromDB(rs.text(QStringLiteral("sProgram")));
    return texts;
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

// The rates of the projects met so far: one read per project, not per booking.
class TaxRates {
public:
    double of(double projectKey) {
        auto it = m_rates.constFind(projectKey);
        if (it == m_rates.cend())
            it = m_rates.insert(projectKey, taxRate(projectKey));
        return it.value();
    }

private:
    QHash<double, double> m_rates;
};

// The new amount of a booking; none when the change leaves it alone.
std::optional<double> newAmount(AmountChange change, const Booking& booking, TaxRates& rates) {
    const double amount = mdlMain::ComRound(booking.amount);
    if (change == AmountChange::SwitchCostAndRevenue) {
        if (booking.endTime != QLatin1String("-"))
            return std::nullopt;
        return amount * -1;
    }
    if (amount == 0)
        return std::nullopt;
    const double rate = rates.of(booking.projectKey);
    if (change == AmountChange::AddTax)
        return mdlMain::ComRound(amount / 100 * (rate + 100));
    return mdlMain::ComRound(amount / (rate + 100) * 100);
}

// An activity's amount follows from its programs and prices: a VAT change would not last.
bool keptAsCalculated(AmountChange change, const Booking& booking) {
    return change != AmountChange::SwitchCostAndRevenue && booking.activity &&
           mdlMain::ComRound(booking.amount) != 0;
}

// A VAT change that would take the booking beyond what a booking takes.
bool beyondLimit(AmountChange change, double amount) {
    return change != AmountChange::SwitchCostAndRevenue && !mdlMain::IsWithinLargestAmount(amount);
}

struct NewAmounts {
    QList<KeySet::Entry> changed; // in the order of their rows
    ChangedAmounts result;
};

// Stops at the first booking beyond the limit, which the result then names.
NewAmounts newAmounts(fw::Database& db, AmountChange change) {
    NewAmounts amounts;
    TaxRates rates;
    fw::RecordSet rs = db.select(
        QStringLiteral("SELECT a.TKey, a.dProjectKey, a.sProgram, a.sEndTime, a.dAmount, "
                       "IFNULL(a.bAction, 0) <> 0 AS bActivity FROM T_SysActionLog a JOIN "
                       "temp.kvht_KeySet k ON a.TKey = k.TKey ORDER BY k.iOrder"));
    for (; !rs.eof(); rs.moveNext()) {
        const Booking booking{rs.number(QStringLiteral("TKey")),
                              rs.number(QStringLiteral("dProjectKey")),
                              CCast::CastFromDB(rs.text(QStringLiteral("sProgram"))),
                              rs.text(QStringLiteral("sEndTime")),
                              rs.number(QStringLiteral("dAmount")),
                              rs.number(QStringLiteral("bActivity")) != 0};
        if (keptAsCalculated(change, booking)) {
            ++amounts.result.keptActivities;
            continue;
        }
        const std::optional<double> amount = newAmount(change, booking, rates);
        if (!amount)
            continue;
        if (beyondLimit(change, *amount)) {
            amounts.result.beyondLimit = booking.text;
            return amounts;
        }
        amounts.changed << KeySet::Entry{qint64(booking.key), 0, *amount};
    }
    return amounts;
}

// The active project's activities that a deletion can change. An activity depends only on the
// program bookings and activities of its own day (costs and revenues never count) and on the
// project's kind (activities only or not). While the kind stays, the days from the first to the
// last deleted booking that counts are recalculated, each whole, or none when those days hold no
// activity; when the kind changes, or a booking that counts has no date, every activity of the
// view's days.
class DeletedDays {
public:
    // Read before the deletion, from the bookings in the set.
    explicit DeletedDays(fw::Database& db) : m_db(db) {
        if (mdlMain::sgActiveProject.isEmpty())
            return;
        m_project = CProjects().GetProjectKey(mdlMain::sgActiveProject);
        m_actionsOnly = ActionLog::IsActionsOnlyInProject(mdlMain::sgActiveProject);
        fw::RecordSet rs = db.select(
            QStringLiteral("SELECT COUNT(*) AS iCount, COUNT(daStartDate) AS iDated, "
                           "MIN(daStartDate) AS dFirst, MAX(daStartDate) AS dLast FROM "
                           "T_SysActionLog WHERE TKey IN (%1) AND (IFNULL(sEndTime, '') <> '-' "
                           "OR IFNULL(bAction, 0) <> 0)")
                .arg(KeySet::keys()));
        m_counting = rs.number(QStringLiteral("iCount")) > 0;
        m_first = QDate::fromString(rs.text(QStringLiteral("dFirst")), Qt::ISODate);
        m_last = QDate::fromString(rs.text(QStringLiteral("dLast")), Qt::ISODate);
        m_dated = rs.number(QStringLiteral("iCount")) == rs.number(QStringLiteral("iDated")) &&
                  (!m_counting || (m_first.isValid() && m_last.isValid()));
    }

    // After the deletion.
    void recalculate() const {
        if (mdlMain::sgActiveProject.isEmpty())
            return;
        if (ActionLog::IsActionsOnlyInProject(mdlMain::sgActiveProject) != m_actionsOnly ||
            !m_dated) {
            const DayFilter viewDays(mdlMain::sgFilterDate1, mdlMain::sgFilterDate2);
            mdlKernelExtensionsDesktop::CalculateActionTimes(true);
            return;
        }
        if (!m_counting || !activityOnTheDays())
            return;
        const QString form = QStringLiteral("dd.MM.yyyy");
        const DayFilter days(m_first.toString(form), m_last.toString(form));
        mdlKernelExtensionsDesktop::CalculateActionTimes(true);
    }

private:
    bool activityOnTheDays() const {
        return m_db
            .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM T_SysActionLog WHERE "
                                   "dProjectKey = ? AND daStartDate BETWEEN ? AND ? AND "
                                   "+IFNULL(bAction, 0) <> 0)"),
                    {m_project, m_first.toString(Qt::ISODate), m_last.toString(Qt::ISODate)})
            .toBool();
    }

    fw::Database& m_db;
    double m_project = 0;
    bool m_actionsOnly = false;
    bool m_counting = false; // a program booking or activity is among the deleted
    bool m_dated = true;
    QDate m_first, m_last;
};

} // namespace

void Delete(const fw::ListBox& list) {
    fw::Database& db = mdlMain::ActiveConnection();
    std::optional<DeletedDays> changed;
    {
        fw::Savepoint all(db);
        KeySet keys(db);
        keys.add(selectedBookings(list));
        keepDeletable(db);
        // Nothing to delete keeps the step recorded before.
        if (keys.count() > 0) {
            changed.emplace(db);
            CDictionary().RemoveWordsOfTexts(storedTexts(db));
            mdlMain::SetRollbackFor(KeySet::keys(), QStringLiteral("del"));
            db.execute(QStringLiteral("DELETE FROM T_SysActionLog WHERE TKey IN (%1)")
                           .arg(KeySet::keys()));
        }
        all.release();
    }
    // Without a deletion the activities of the view are worked out all the same.
    if (changed)
        changed->recalculate();
    else
        mdlKernelExtensionsDesktop::CalculateActionTimes(true);
    db.commit();
}

ChangedAmounts ChangeAmounts(const fw::ListBox& list, AmountChange change) {
    fw::Database& db = mdlMain::ActiveConnection();
    fw::Savepoint all(db);
    KeySet keys(db);
    keys.add(selectedBookings(list));
    const NewAmounts amounts = newAmounts(db, change);
    if (amounts.changed.isEmpty() || !amounts.result.beyondLimit.isEmpty())
        return amounts.result;
    keys.clear();
    keys.add(amounts.changed);
    mdlMain::SetRollbackFor(KeySet::keys(), QStringLiteral("upd"));
    const ProcessingStamp stamp = ProcessingStamp::now();
    db.execute(QStringLiteral("UPDATE T_SysActionLog SET sProcessingDate = ?, sProcessingTime = ?, "
                              "dAmount = (SELECT dValue FROM temp.kvht_KeySet k WHERE k.TKey = "
                              "T_SysActionLog.TKey) WHERE TKey IN (%1)")
                   .arg(KeySet::keys()),
               {stamp.date, stamp.time});
    all.release();
    db.commit();
    return amounts.result;
}

} // namespace SelectedBookings
