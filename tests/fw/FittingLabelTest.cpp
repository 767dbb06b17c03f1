#include "fw/FittingLabel.h"
#include "support/PaintedTexts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <gtest/gtest.h>

// What the label paints, at every width from far too narrow to roomy: its whole text, once,
// inside its field, whichever way it is aligned; in the label's own font where the text fits
// the field, else in a smaller one, only as small as it must be. Its text and font stay as set.
TEST(FittingLabel, PaintsTheWholeTextInsideItsFieldAtEveryWidth) {
    const char* const texts[] = {"€1.190.003.876,56", "€113,21", "12.345:59:59",
                                 "2147483647% vom Budget"};
    for (const char* text : texts) {
        for (const Qt::Alignment alignment : {Qt::AlignRight, Qt::AlignLeft, Qt::AlignHCenter}) {
            fw::FittingLabel label(QString::fromUtf8(text));
            QFont font = label.font();
            font.setPointSize(12);
            label.setFont(font);
            label.setAlignment(alignment | Qt::AlignVCenter);
            const int ownSize = QFontInfo(font).pixelSize();
            const qreal ownWidth = QFontMetricsF(font).horizontalAdvance(label.text());
            for (int width = 20; width <= 200; ++width) {
                SCOPED_TRACE(QStringLiteral("\"%1\" aligned %2 in %3 px")
                                 .arg(text)
                                 .arg(int(alignment))
                                 .arg(width)
                                 .toStdString());
                label.resize(width, 20);
                const QList<PaintedText> painted = paintedTexts(label);
                ASSERT_EQ(painted.size(), 1);
                const PaintedText& shown = painted.first();
                EXPECT_EQ(shown.text, QString::fromUtf8(text));
                EXPECT_GE(shown.extent.left(), 0);
                EXPECT_LE(shown.extent.right(), width);
                const int shownSize = QFontInfo(shown.font).pixelSize();
                if (ownWidth <= width) {
                    EXPECT_EQ(shownSize, ownSize);
                    continue;
                }
                EXPECT_LT(shownSize, ownSize);
                // A pixel larger would no longer fit.
                QFont larger = shown.font;
                larger.setPixelSize(shownSize + 1);
                EXPECT_GT(QFontMetricsF(larger).horizontalAdvance(shown.text), width)
                    << "painted in " << shownSize << " px";
            }
            EXPECT_EQ(label.text(), QString::fromUtf8(text));
            EXPECT_EQ(label.font(), font);
        }
    }
}
