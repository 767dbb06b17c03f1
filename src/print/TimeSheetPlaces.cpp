#include "print/TimeSheetPlaces.h"

#include "common/mdlMain_text.h"

#include <array>

namespace {

// Left edges without the rate column, by length 0 to 14; longer texts are cut. An amount of
// 11 characters, which the list never shows, keeps the same right edge as its neighbours.
constexpr std::array<int, 15> kWide{724, 724, 724, 724, 724, 716, 708, 700,
                                    696, 688, 680, 672, 668, 659, 651};
// With the rate column, by length 0 to 9.
constexpr std::array<int, 10> kNarrow{647, 647, 647, 647, 647, 639, 631, 623, 619, 611};

constexpr int kWideKeeps = 11;
constexpr int kNarrowKeeps = 6;

QString cut(const QString& text, int keep) {
    return text.left(keep) + QStringLiteral("###");
}

} // namespace

namespace TimeSheetPlaces {

Placed amount(const QString& text, bool withRate) {
    const qsizetype length = text.size();
    if (withRate) {
        if (length < qsizetype(kNarrow.size()))
            return {text, kNarrow[length]};
        return {cut(text, kNarrowKeeps), kNarrow.back()};
    }
    if (length < qsizetype(kWide.size()))
        return {text, kWide[length]};
    return {cut(text, kWideKeeps), kWide.back()};
}

Placed signedAmount(const QString& text, bool withRate) {
    if (!text.startsWith(QLatin1Char('-')))
        return amount(text, withRate);
    Placed placed = amount(text.mid(1), withRate);
    placed.text.prepend(QLatin1Char('-'));
    placed.x -= 8;
    return placed;
}

// A long rate keeps the right edge of the amounts beside it; it is never cut.
int rate(const QString& text) {
    const qsizetype length = text.size();
    if (length < qsizetype(kWide.size()))
        return kWide[length];
    return kWide.back() - 8 * int(length - (kWide.size() - 1));
}

QString title(const QString& heading) {
    if (heading.size() < 34 || (!heading.contains(QStringLiteral("Tätigkeiten")) &&
                                !heading.contains(QLatin1String("Programme"))))
        return heading;
    QString abbreviated =
        mdlMain::Replace(true, heading, QStringLiteral("Tätigkeiten"), QStringLiteral("Tätigk."));
    return mdlMain::Replace(true, abbreviated, QStringLiteral("Programme"),
                            QStringLiteral("Progr."));
}

QString headingLine(const QString& title, bool withRate) {
    int blanks = 2;
    if (title == QLatin1String("Kosten") || title == QStringLiteral("Erträge"))
        blanks = 38;
    else if (title == QLatin1String("Programme") || title == QStringLiteral("Tätigkeiten"))
        blanks = 31;
    else if (title == QStringLiteral("Tätigkeiten/Kosten"))
        blanks = 19;
    else if (title == QStringLiteral("Tätigkeiten/Erträge") ||
             title == QLatin1String("Programme/Kosten") ||
             title == QStringLiteral("Programme/Erträge"))
        blanks = 18;
    using mdlMain::Space;
    QString line = title + Space(blanks) + QStringLiteral("Datum") + Space(withRate ? 13 : 33) +
                   QStringLiteral("Start") + Space(22) + QStringLiteral("Ende") + Space(19) +
                   QStringLiteral("Zeit") + Space(29) + QStringLiteral("Betrag");
    if (withRate)
        line += Space(12) + QStringLiteral("Stundens.");
    return line;
}

} // namespace TimeSheetPlaces
