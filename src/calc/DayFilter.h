#pragma once

#include "mainwindow/mdlMain_view.h"

#include <QString>

// A recalculation of one day: that day alone, every text, whatever the view filters; the
// filters are given back afterwards. An activity depends only on the bookings of its own day.
class DayFilter {
public:
    explicit DayFilter(const QString& day)
        : m_value(mdlMain::sgFilterValue), m_date1(mdlMain::sgFilterDate1),
          m_date2(mdlMain::sgFilterDate2) {
        mdlMain::sgFilterValue.clear();
        mdlMain::sgFilterDate1 = day;
        mdlMain::sgFilterDate2.clear();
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
