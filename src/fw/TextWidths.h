#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <optional>

namespace fw {

// Widths of texts in one font, kept once measured: a report measures the same texts again and
// again (its footer on every page, a fill run checked against the text it pads), and laying out
// a long text costs. A new font, or more kept characters than a bound, starts afresh.
class TextWidths {
public:
    std::optional<double> find(const QFont& font, const QString& text) const;
    void keep(const QFont& font, const QString& text, double width);

private:
    QFont m_font;
    QHash<QString, double> m_widths;
    qsizetype m_characters = 0;
};

} // namespace fw
