/*
 * Lays out controls by hand in a window that is never shown and checks which of them
 * clippedCaptions reports. Controls that must be reported stand beside similar ones that must not,
 * so the test catches both missed cuts and false alarms. Sizes that decide a close case come from
 * the font's own metrics and hold whatever font the machine has.
 */
#include "support/CaptionFit.h"
#include "fw/Canvas.h"
#include "fw/ElidedLabel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The measure the window test relies on: it finds what a user would see cut, and only that.
TEST(CaptionFit, FindsTextsAndPicturesCutByTheirControlOrTouchedByANeighbour) {
    QWidget window;
    window.resize(400, 300);
    const QString text = QStringLiteral("Neue Projektgruppe");
    const int width = QLabel(text).fontMetrics().horizontalAdvance(text);
    auto* fits = new QLabel(text, &window);
    fits->setGeometry(0, 0, width + 2, 20);
    auto* cut = new QLabel(QStringLiteral("Projekteinstellungen"), &window);
    cut->setGeometry(0, 30, width / 2, 20);
    auto* wrapped = new QLabel(text + QLatin1Char(' ') + text, &window);
    wrapped->setWordWrap(true);
    wrapped->setGeometry(0, 60, width + 2, 40);
    // Twice the text in the width of one: a label that shortens its own text is not reported.
    auto* elided = new fw::ElidedLabel(text + text, &window);
    elided->setGeometry(0, 110, width, 20);
    auto* box = new QCheckBox(QStringLiteral("Als Master verwenden"), &window);
    box->setGeometry(0, 140, 60, 20);
    auto* button = new QPushButton(QStringLiteral("OK"), &window);
    button->setGeometry(0, 170, 94, 20);
    auto* covered = new QLabel(QStringLiteral("Stundensatz:"), &window);
    covered->setGeometry(200, 0, 150, 20);
    auto* field = new QLineEdit(&window);
    // Starts 10 pixels into the label and so lies over its text, though the label itself is wide
    // enough.
    field->setGeometry(210, 0, 80, 20);
    auto* group = new QGroupBox(QStringLiteral("Tätigkeiten verknüpfen"), &window);
    group->setGeometry(200, 100, 40, 60);
    auto* hidden = new QLabel(QStringLiteral("nicht zu sehen, also nicht gemessen"), &window);
    hidden->setGeometry(200, 200, 10, 10);
    hidden->hide();
    // A text whose last letter meets a neighbour reads as cut; a pixel between them does not.
    const QString sum = QStringLiteral("Summe:");
    const int sumWidth = QLabel(sum).fontMetrics().horizontalAdvance(sum);
    auto* touched = new QLabel(sum, &window);
    // The label's spare 10 pixels lie under the field in both pairs; only the text's end counts.
    // With a text 50 wide, it fills 200 to 249: a field at 250 touches it, one at 251 leaves pixel
    // 250 free.
    touched->setGeometry(200, 230, sumWidth + 10, 20);
    (new QLineEdit(&window))->setGeometry(200 + sumWidth, 230, 30, 20);
    auto* apart = new QLabel(sum, &window);
    apart->setGeometry(200, 260, sumWidth + 10, 20);
    (new QLineEdit(&window))->setGeometry(200 + sumWidth + 1, 260, 30, 20);

    // A picture wider than its canvas is cut.
    QPixmap picture(16, 16);
    auto* canvas = new fw::Canvas(&window);
    canvas->setBackdrop(&picture);
    // High enough for the 16 pixels but 5 too narrow, so the width alone makes the cut.
    canvas->setGeometry(300, 230, 11, 17);

    const QStringList clipped = clippedCaptions(window);
    const QString all = clipped.join(QLatin1Char('\n'));
    // The exact count keeps the fitting, wrapped, elided, hidden and separated controls out of the
    // report; the loop below then finds the six expected entries, in whatever order they come.
    EXPECT_EQ(clipped.size(), 6) << all.toStdString();
    for (const char* text :
         {"QLabel \"Projekteinstellungen\" needs", "QCheckBox \"Als Master",
          "QLabel \"Stundensatz:\" is covered or touched by QLineEdit",
          "QLabel \"Summe:\" is covered or touched by QLineEdit",
          "picture of 16x16 is cut to 11x17", "QGroupBox \"Tätigkeiten verknüpfen\""})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text << "\n" << all.toStdString();
}

} // namespace
