/*
 * Checks what the log views list and total against expectations worked out here from the stored
 * bookings of the sample database. Bookings are read with a plain select, predicates pick those a
 * view should show, and after a fill its list rows and labels are compared with the result; the
 * paging test compares keys with an ordered select instead. Amounts are compared in whole cents,
 * which doubles hold exactly. Flags and view fields keep their values between the fills of a test,
 * so each pass sets what its tables vary before it fills.
 */
#include "log/LogFixture.h"

#include "common/CCast.h"
#include "db/CProjects.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "log/ActionLog.h"
#include "log/LogQuery.h"
#include "log/mdlMain_fills.h"

#include <QDate>
#include <QMap>
#include <QSet>

#include <functional>
#include <gtest/gtest.h>

namespace {

// A booking of the sample database as stored.
struct Stored {
    qint64 key = 0;
    double project = 0;
    QString text;
    // ISO text such as 2007-12-14, so comparing strings also compares dates, and left() or mid()
    // cut out year and month.
    QString date;
    QString end;
    qint64 seconds = 0;
    double amount = 0;
    bool action = false;

    // An end time of "-" marks a booking of money rather than of time.
    bool money() const { return end == u"-"; }
    // An amount of zero counts as a cost, so every money booking is either cost or revenue.
    bool cost() const { return money() && amount >= 0; }
    bool revenue() const { return money() && amount < 0; }
    bool program() const { return !money() && !action; }
};

// The set of a customer with two sub-projects of program time and activities, a cost project
// and a revenue project, and the bank data set of costs and revenues at several VAT rates.
const QString kCustomerSet = QStringLiteral("Kunde1 (Teilprojekte mit automatischer Erfassung und "
                                            "Rechnungspositionen an den Kunden)! Der Kunde hat "
                                            "eine Rechnung gezahlt");
// Keys of the projects the set should resolve to. The fill gets only the set's name, so these
// supply the expected side on their own.
const QList<double> kCustomerMembers = {2, 3, 6, 7};
const QString kBankSet = QStringLiteral("Kontodaten aus einem anderen System wie z. B. Bank X nach "
                                        "Kategorie (Die Eingänge negativ abgebildet. s. "
                                        "Buchungssystem im Handbuch unter Hilfe)");
const QList<double> kBankMembers = {12, 13, 14, 15, 16, 17, 18};

// The views on the action log of the sample database, checked against what its stored
// bookings say.
class SampleViews : public LogFixture {
protected:
    // Set in the constructor because gtest runs that before SetUp.
    SampleViews() { withSampleData = true; }

    // Reads the whole table and picks the projects here, so the expectation does not lean on the
    // view's own query. The select has no ORDER BY; callers may only build sets and sums from the
    // result.
    QList<Stored> stored(const QList<double>& projects) {
        QList<Stored> rows;
        fw::RecordSet rs = db().select("SELECT TKey, dProjectKey, sProgram, daStartDate, sEndTime, "
                                       "sTime, dAmount, bAction FROM T_SysActionLog");
        for (; !rs.eof(); rs.moveNext()) {
            if (!projects.contains(rs.number("dProjectKey")))
                continue;
            // "01:30:00" gives 5400 seconds. Text that is no time of day, which includes 24 hours
            // and more, gives 0.
            const QTime time = QTime::fromString(rs.text("sTime"), "HH:mm:ss");
            rows << Stored{rs.integer("TKey"),
                           rs.number("dProjectKey"),
                           CCast::CastFromDB(rs.text("sProgram")),
                           rs.text("daStartDate"),
                           rs.text("sEndTime"),
                           time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0,
                           rs.number("dAmount"),
                           rs.integer("bAction") == 1};
        }
        return rows;
    }

    // The set goes in twice, as a field of the view and as an argument. Kind flags and the view's
    // filter fields must be set before the call.
    void fill(const QString& set) {
        view.activeProjectSet = set;
        mdlMain::FillRecordedPrograms(targets, view, set, false, "", "", "");
    }

    // Column 6 of the list holds the booking's key as text. A set is returned because the order of
    // rows does not matter to the caller.
    QSet<qint64> listedKeys() const {
        QSet<qint64> keys;
        for (const QString& key : column(6))
            keys << key.toLongLong();
        return keys;
    }

    // The thousands dots must go before the comma becomes the decimal point: "€-1.234,50" turns
    // into "-1234,50" and then -1234.5. The other way round the decimal point would be removed
    // too.
    static double amountOf(QString text) {
        text.remove(QStringLiteral("€")).remove('.').replace(',', '.');
        return text.toDouble();
    }

    static double cents(double amount) { return std::round(amount * 100); }

    LogView view;
};

// A choice of kind flags with the bookings it should list. Kinds chosen together show the union of
// their bookings, and no chosen kind shows everything.
struct Kinds {
    bool costs, revenues, actions, programs;
    std::function<bool(const Stored&)> shows;
};

const Kinds kKinds[] = {
    {false, false, false, false, [](const Stored&) { return true; }},
    {true, false, false, false, [](const Stored& s) { return s.cost(); }},
    {false, true, false, false, [](const Stored& s) { return s.revenue(); }},
    {false, false, true, false, [](const Stored& s) { return s.action; }},
    {false, false, false, true, [](const Stored& s) { return s.program(); }},
    {true, true, false, false, [](const Stored& s) { return s.money(); }},
    {true, false, true, false, [](const Stored& s) { return s.cost() || s.action; }},
    {false, true, true, false, [](const Stored& s) { return s.revenue() || s.action; }},
    {true, false, false, true, [](const Stored& s) { return s.cost() || s.program(); }},
    {false, true, false, true, [](const Stored& s) { return s.revenue() || s.program(); }},
    {true, true, true, false, [](const Stored& s) { return s.money() || s.action; }},
    {true, true, false, true, [](const Stored& s) { return s.money() || !s.action; }},
};

// Filter texts as the view takes them, with dates in German notation, and a predicate that judges
// the same booking by its stored ISO date.
struct Filter {
    const char* value;
    const char* date1;
    const char* date2;
    std::function<bool(const Stored&)> keeps;
};

// "finder" has to match "Finder", so case is ignored. A first date alone means that one day, two
// dates a range including both ends, and a star for the year means December of any year.
const Filter kFilters[] = {
    {"", "", "", [](const Stored&) { return true; }},
    {"finder", "", "", [](const Stored& s) { return s.text.contains("Finder"); }},
    {"Unterkunftb&Zahlung*", "", "",
     [](const Stored& s) { return s.text.contains("Unterkunft") || s.text.startsWith("Zahlung"); }},
    {"", "14.12.2007", "", [](const Stored& s) { return s.date == u"2007-12-14"; }},
    {"", "15.12.2007", "31.12.2007",
     [](const Stored& s) { return s.date >= u"2007-12-15" && s.date <= u"2007-12-31"; }},
    {"", "01.12.*", "31.12.*", [](const Stored& s) { return s.date.mid(5, 2) == u"12"; }},
};

TEST_F(SampleViews, EveryKindAndFilterListsItsBookingsAndSumsThem) {
    const QList<Stored> all = stored(kCustomerMembers);
    for (const Kinds& kinds : kKinds) {
        // All four flags are written on every pass, false ones too, or a kind switched on by the
        // previous row would stay on.
        setFlag("FilterViewCosts", kinds.costs);
        setFlag("FilterViewExchanges", kinds.revenues);
        setFlag("FilterActionsOnly", kinds.actions);
        setFlag("FilterProgramsOnly", kinds.programs);
        for (const Filter& filter : kFilters) {
            view.filterValue = filter.value;
            view.filterDate1 = filter.date1;
            view.filterDate2 = filter.date2;
            QSet<qint64> keys;
            QList<Stored> shown;
            for (const Stored& s : all)
                if (kinds.shows(s) && filter.keeps(s)) {
                    keys << s.key;
                    shown << s;
                }
            // Activities stand for the program time of the same work unless only program time
            // is shown; costs and revenues always count.
            const bool actionsWin =
                !kinds.programs &&
                std::any_of(shown.begin(), shown.end(), [](const Stored& s) { return s.action; });
            double net = 0;
            qint64 seconds = 0;
            for (const Stored& s : shown) {
                // Skipped bookings are still listed, they just do not count. With one hour of
                // program time and a half-hour activity shown, both keys are expected but the time
                // is 00:30:00.
                if (!s.money() && s.action != actionsWin)
                    continue;
                // Each amount is rounded before it is added: two bookings of 0.005 make 2 cents,
                // not 1.
                net += cents(s.amount);
                seconds += s.money() ? 0 : s.seconds;
            }
            fill(kCustomerSet);
            const std::string what = std::to_string(&kinds - kKinds) + " " + filter.value + " " +
                                     filter.date1 + " " + filter.date2;
            EXPECT_EQ(listedKeys(), keys) << what;
            EXPECT_DOUBLE_EQ(cents(amountOf(lblCosts.text())), net) << what;
            EXPECT_EQ(lblCompleteTime.text(), QString("%1:%2:%3 Std")
                                                  .arg(seconds / 3600, 2, 10, QChar('0'))
                                                  .arg(seconds / 60 % 60, 2, 10, QChar('0'))
                                                  .arg(seconds % 60, 2, 10, QChar('0')))
                << what;
            // Days are counted over all shown bookings, including program time left out of the
            // sums. The count takes no arguments, so it is asked for after the fill.
            QSet<QString> days;
            for (const Stored& s : shown)
                days << s.date;
            EXPECT_EQ(ActionLog::CountDaysInLog(), days.size()) << what;
        }
    }
}

} // namespace

TEST_F(SampleViews, EachGroupingSortedEitherWayHoldsEveryShownBookingOnce) {
    const QList<Stored> all = stored(kCustomerMembers);
    // Indexed by the value of view.aggregate: text, kind, day, week, month, year. Only the number
    // of distinct keys is compared, so their wording is free.
    const std::function<QString(const Stored&)> keys[] = {
        [](const Stored& s) { return s.text; },
        [](const Stored& s) {
            return QString(s.action      ? "Action"
                           : s.program() ? "Program"
                           : s.cost()    ? "Cost"
                                         : "Exchange");
        },
        [](const Stored& s) { return s.date; },
        [](const Stored& s) {
            // weekNumber also returns the year the ISO week belongs to, which can differ from the
            // date's own: 2007-12-31 lies in week 1 of 2008 and gives 200801.
            int year = 0;
            const int week = QDate::fromString(s.date, Qt::ISODate).weekNumber(&year);
            return QString::number(year * 100 + week);
        },
        [](const Stored& s) { return s.date.left(7); },
        [](const Stored& s) { return s.date.left(4); },
    };
    // Parsed by hand because a group's time can pass 24 hours, which QTime rejects: "26:15:00"
    // gives 94500.
    const auto secondsOf = [](const QString& cell) {
        const QStringList parts = cell.split(':');
        return parts.value(0).toInt() * 3600 + parts.value(1).toInt() * 60 + parts.value(2).toInt();
    };
    // Each sort column comes with a reader for the list cell it orders. The empty function of the
    // first entry tests false, so unsorted lists skip the order check.
    const std::pair<const char*, std::function<double(int)>> sorts[] = {
        {"", {}},
        {"daStartDate",
         [&](int row) {
             // Compared as day numbers, since dd.MM.yyyy text would order by day of the month
             // first.
             return double(QDate::fromString(list.Cell(row, 1), "dd.MM.yyyy").toJulianDay());
         }},
        {"sTime", [&](int row) { return double(secondsOf(list.Cell(row, 4))); }},
        {"dAmount", [&](int row) { return amountOf(list.Cell(row, 5)); }},
    };
    for (int aggregate = 0; aggregate <= 5; ++aggregate) {
        // By day, week, month and year a view without a chosen kind shows costs, revenues and
        // the activities.
        QSet<QString> groups;
        // Program time and activities both add their amounts here, because the sum is compared
        // with the list's rows and not with the total label.
        double sum = 0;
        for (const Stored& s : all)
            if (aggregate < 2 || s.money() || s.action) {
                groups << keys[aggregate](s);
                sum += cents(s.amount);
            }
        for (const auto& [column, value] : sorts)
            for (const char* direction : {" ASC", " DESC"}) {
                view.aggregate = aggregate;
                view.orderBy = *column ? QString(column) + direction : QString();
                mdlMain::FillRecordedProgramsAggregate(targets, view, kCustomerSet, "", "", "");
                const std::string what =
                    std::to_string(aggregate) + " " + view.orderBy.toStdString();
                EXPECT_EQ(list.ListCount(), groups.size()) << what;
                double listed = 0;
                for (int row = 0; row < list.ListCount(); ++row) {
                    listed += cents(amountOf(list.Cell(row, 5)));
                    if (value && row > 0) {
                        const bool ascending = direction == std::string(" ASC");
                        // Neighbours may be equal, as several groups can share a date, time or
                        // amount.
                        EXPECT_TRUE(ascending ? value(row - 1) <= value(row)
                                              : value(row - 1) >= value(row))
                            << what << " row " << row;
                    }
                }
                EXPECT_DOUBLE_EQ(listed, sum) << what;
            }
    }
}

TEST_F(SampleViews, PagesOfASetFollowItsWholeSelection) {
    QList<qint64> whole;
    // The closing rowid breaks ties, so the order is fully fixed and each window has exactly one
    // right content.
    fw::RecordSet rs =
        db().select("SELECT TKey FROM T_SysActionLog WHERE dProjectKey IN (2, 3, 6, 7) "
                    "ORDER BY daStartDate DESC, sEndTime DESC, bAction, rowid");
    for (; !rs.eof(); rs.moveNext())
        whole << rs.integer("TKey");
    ASSERT_GT(whole.size(), 10);
    LogQuery newest;
    newest.projectKeys = {2, 3, 6, 7};
    QList<std::pair<int, int>> windows;
    // Windows of six rows start four apart, so neighbours share two: 1 to 6, 5 to 10, 9 to 14. The
    // last ones run past the end and must come back short or empty.
    for (int from = 1; from <= whole.size() + 5; from += 4)
        windows.append({from, from + 5});
    // The same windows follow again in reverse, so pages are also fetched backwards.
    for (int i = int(windows.size()) - 1; i >= 0; --i)
        windows.append(windows[i]);
    for (const auto& [from, to] : windows) {
        CProjects page;
        ActionLog::GetProgramLogValues(page, newest, from, to);
        QList<qint64> keys;
        // The page's entries start at index 1.
        for (int i = 1; i < page.TKey.size(); ++i)
            keys << qint64(page.TKey[i]);
        // Both bounds are 1-based and inclusive: 5 to 10 is mid(4, 6).
        EXPECT_EQ(keys, whole.mid(from - 1, to - from + 1)) << from;
    }
}

TEST_F(SampleViews, ABankSetSumsEachMembersVatAtItsRate) {
    // Each member bills at the rate its name gives; the revenues at 0 % are booked without VAT.
    const QMap<double, double> rates{{12, 0}, {13, 7},  {14, 19}, {15, 16},
                                     {16, 0}, {17, 16}, {18, 19}};
    const QList<Stored> all = stored(kBankMembers);
    struct Case {
        const char* what;
        // 0 stands for no member, as no project of the set has that key.
        double inclusiveMember;
        const char* caption;
        bool bold;
    };
    // The caption names each rate once, in text order, hence 7% after 19%. The netto case must
    // stay first, because WithMwSt is not reset once the second case has set it.
    const Case cases[] = {{"netto", 0, "MwSt. 0% 16% 19% 7% :", false},
                          {"Kosten zu 19 % brutto", 14, "MwSt. 0% 16% 19% 7% : inkl.", true}};
    for (const Case& c : cases) {
        if (c.inclusiveMember != 0)
            setInteger(c.inclusiveMember, "WithMwSt", -1);
        // Each member's VAT at its rate, summed in cents and rounded once.
        QMap<double, double> memberNet;
        double net = 0, vat = 0, vatOnTop = 0;
        for (const Stored& s : all) {
            net += cents(s.amount);
            memberNet[s.project] += cents(s.amount);
        }
        for (auto it = memberNet.cbegin(); it != memberNet.cend(); ++it) {
            const double rate = rates.value(it.key());
            const bool inclusive = it.key() == c.inclusiveMember;
            // VAT contained in an amount is rate / (100 + rate) of it, VAT added to it rate / 100.
            // At 19 %, 11900 cents inclusive and 10000 cents net both give 1900.
            const double share = it.value() * rate / (inclusive ? rate + 100 : 100);
            vat += share;
            // VAT already inside a member's amounts must not be added again for the gross.
            vatOnTop += inclusive ? 0 : share;
        }
        // Rounded to whole cents, then turned into euros, which is why the checks below multiply
        // by 100 again.
        vat = std::round(vat) / 100;
        vatOnTop = std::round(vatOnTop) / 100;
        fill(kBankSet);
        EXPECT_EQ(lblTax.text(), c.caption) << c.what;
        EXPECT_EQ(lblTaxes.font().bold(), c.bold) << c.what;
        EXPECT_DOUBLE_EQ(cents(amountOf(lblCosts.text())), net) << c.what;
        EXPECT_DOUBLE_EQ(cents(amountOf(lblTaxes.text())), std::round(vat * 100)) << c.what;
        EXPECT_DOUBLE_EQ(cents(amountOf(lblProfit.text())), std::round(net + vatOnTop * 100))
            << c.what;
        // Revenues are stored as negative amounts, so a gross below zero is a gain; exactly zero
        // still reads "Umsatz".
        EXPECT_EQ(lblExchange.text(), net + vatOnTop * 100 < 0 ? "Gewinn" : "Umsatz") << c.what;
    }
}
