#pragma once

#include "log/ViewRows.h"

#include <functional>

namespace fw {
class ListBox;
}

// The rows a list holds, read as they stand: the cumulated views, whose list holds every group.
// selection, where given, makes the selection of the bookings the rows stand for.
class ListedRows final : public ViewRows {
public:
    explicit ListedRows(const fw::ListBox& list, std::function<LogQuery()> selection = {})
        : m_list(list), m_selection(std::move(selection)) {}

    int count(int atMost = INT_MAX) override;
    const LogRow& row(int index) override;
    std::optional<LogQuery> bookings() override;

private:
    const fw::ListBox& m_list;
    std::function<LogQuery()> m_selection;
    LogRow m_row;
};
