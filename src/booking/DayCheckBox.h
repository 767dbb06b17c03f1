#pragma once

#include <QCheckBox>

// One weekday box of the series window; its index is the day-of-week number, 1 Sunday to
// 7 Saturday.
class DayCheckBox : public QCheckBox {
    Q_OBJECT
public:
    DayCheckBox(int index, const QString& caption, QWidget* parent)
        : QCheckBox(caption, parent), m_index(index) {}

    int index() const { return m_index; }

private:
    int m_index;
};
