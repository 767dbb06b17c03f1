#pragma once

#include <QRadioButton>

// One booking-type button of the series window: 0 activity, 1 cost, 2 revenue.
class TypeRadioButton : public QRadioButton {
    Q_OBJECT
public:
    TypeRadioButton(int index, const QString& caption, QWidget* parent)
        : QRadioButton(caption, parent), m_index(index) {}

    int index() const { return m_index; }

private:
    int m_index;
};
