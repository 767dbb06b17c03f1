#include "fw/TextWidths.h"

namespace fw {
namespace {

// The texts kept hold no more characters than this together (some megabytes).
constexpr qsizetype kMaxCharacters = 2 * 1024 * 1024;

} // namespace

std::optional<double> TextWidths::find(const QFont& font, const QString& text) const {
    if (font != m_font)
        return std::nullopt;
    const auto known = m_widths.constFind(text);
    if (known == m_widths.constEnd())
        return std::nullopt;
    return *known;
}

void TextWidths::keep(const QFont& font, const QString& text, double width) {
    if (font != m_font || m_characters + text.size() > kMaxCharacters) {
        m_widths.clear();
        m_characters = 0;
        m_font = font;
    }
    if (text.size() > kMaxCharacters)
        return;
    m_widths.insert(text, width);
    m_characters += text.size();
}

} // namespace fw
