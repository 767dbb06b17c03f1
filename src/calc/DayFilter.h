#pragma once

#include "view/mdlMain_view.h"

#include <QString>
#include <utility>

// A recalculation of one day, or of the days from first to last: those days alone, every text,
// whatever the view filters; the filters are given back afterwards. An activity depends only on
// the bookings of its own day.
class DayFilter {
public:
    explicit DayFilter(QString first, QString last = QString())
        : m_value(mdlMain::sgFilterValue), m_date1(mdlMain::sgFilterDate1),
          m_date2(mdlMain::sgFilterDate2) {
        mdlMain::sgFilterValue.clear();
        mdlMain::sgFilterDate1 = std::move(first);
        mdlMain::sgFilterDate2 = std::move(last);
    }
    ~DayFilter() {
        mdlMain::sgFilterValue = m_value;
        mdlMain::sgFilterDate1 = m_date1;
        mdlMain::sgFilterDate2 = m_date2;
    }
    DayFilter(const DayFilter&) = delete;
    DayFilter& operator=(const DayFilter&) = delete;

private:
    QString m_value, m_date1, m_date2;
};
