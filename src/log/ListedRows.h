#pragma once

#include "log/ViewRows.h"

namespace fw {
class ListBox;
}

// The rows a list holds, read as they stand: the cumulated views, whose list holds every group.
class ListedRows final : public ViewRows {
public:
    explicit ListedRows(const fw::ListBox& list) : m_list(list) {}

    int count(int atMost = INT_MAX) override;
    const LogRow& row(int index) override;

private:
    const fw::ListBox& m_list;
    LogRow m_row;
};
