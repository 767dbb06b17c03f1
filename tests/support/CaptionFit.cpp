/*
 * Finds captions that are cut off or run into a neighbour by comparing rectangles, without looking
 * at drawn pixels. clippedCaptions visits the window's visible descendants, and textOf picks the
 * way to measure by class and returns a TextPlace: the room against the need. A need that leaves
 * its room is reported, then checkNeighbours holds the text against the ink of each visible
 * sibling, which inkOf derives through the same textOf. TextPlace rectangles are in the control's
 * own coordinates and must be moved into the parent's before two controls are compared. Findings
 * of all checks gather in one list of strings.
 */
#include "support/CaptionFit.h"

#include "fw/Canvas.h"
#include "fw/ElidedComboBox.h"
#include "fw/ElidedLabel.h"
#include "fw/FittingLabel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

namespace {

// Where a control's text stands, in its own coordinates; null when it has none to measure.
struct TextPlace {
    QRect room;         // where the control may draw it
    QRect needed;       // what the text takes there
    // Filled for plain label text only; when it is empty, the readers fall back to "needed" as a
    // single block.
    QList<QRect> lines; // each of its lines, where a neighbour may cover it
};

// The lines of a plain text as the label lays them out in its room.
QList<QRect> lineRects(const QFont& font, QString text, const QRect& room, Qt::Alignment alignment,
                       bool wrap) {
    // QTextLayout does not break at '\n', only at the Unicode line separator.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QRectF> lines;
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line is measured: it decides where the text wraps and
        // thus what is left for the next createLine(), which returns an invalid line once the text
        // is used up.
        line.setLineWidth(room.width());
        // The natural width, not the room's, so that the space after a short line stays free for
        // neighbours.
        lines << QRectF(0, height, line.naturalTextWidth(), line.height());
        height += line.height();
    }
    layout.endLayout();
    qreal top = room.top();
    // Two lines of 15 in a room 40 high start 5 below its top when centred, 10 when at the bottom.
    // Text higher than the room gets a negative offset and sticks out above.
    if (alignment & Qt::AlignVCenter)
        top += (room.height() - height) / 2;
    else if (alignment & Qt::AlignBottom)
        top += room.height() - height;
    QList<QRect> placed;
    for (const QRectF& line : lines) {
        qreal left = room.left();
        if (alignment & Qt::AlignHCenter)
            left += (room.width() - line.width()) / 2;
        else if (alignment & Qt::AlignRight)
            left += room.width() - line.width();
        // Rounded outwards, so that no fraction of a line is lost: 2.4 to 12.6 becomes 2 to 13.
        placed << line.translated(left, top).toAlignedRect();
    }
    return placed;
}

// The text without its mnemonic marks. Doubled ampersands are parked as \x01 first, or the removal
// of the single ones would take them too: "Save && &Quit" becomes "Save & Quit".
QString shown(const QString& text) {
    QString plain = text;
    return plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

QRect richTextNeeds(const QLabel& label, const QRect& room) {
    QTextDocument document;
    document.setDefaultFont(label.font());
    // A document has a margin of its own by default, which would count as text.
    document.setDocumentMargin(0);
    document.setHtml(label.text());
    if (label.wordWrap())
        document.setTextWidth(room.width());
    // Once a text width is set, size() reports at least that width, so a wrapped text is measured
    // by idealWidth(), the width its lines really use.
    const QSizeF size(label.wordWrap() ? document.idealWidth() : document.size().width(),
                      document.size().height());
    return QStyle::alignedRect(label.layoutDirection(), label.alignment(), size.toSize(), room);
}

TextPlace labelText(const QLabel& label) {
    // A picture or blank text leaves nothing to measure; the null rectangles tell the callers so.
    if (!label.pixmap().isNull() || label.text().trimmed().isEmpty())
        return {};
    const int margin = label.margin();
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    // With AutoText the label itself decides by the look of the text, so the same test is asked
    // here.
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (rich)
        return {room, richTextNeeds(label, room)};
    // These labels shorten their text or change their font to fit. What they show is measured; the
    // full text in the set font would be reported as cut although it is not drawn that way.
    const auto* elided = qobject_cast<const fw::ElidedLabel*>(&label);
    const QString text = elided ? elided->shownText() : label.text();
    const auto* fitting = qobject_cast<const fw::FittingLabel*>(&label);
    const QFont font = fitting ? fitting->shownFont() : label.font();
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    return {room, QFontMetrics(font).boundingRect(room, flags, text),
            lineRects(font, text, room, label.alignment(), label.wordWrap())};
}

// The text beside the indicator or icon of a button, as its style lays it out.
TextPlace buttonText(const QAbstractButton& button) {
    const QString text = shown(button.text());
    if (text.trimmed().isEmpty())
        return {};
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button))
        contents = QStyle::SE_RadioButtonContents;
    else if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
        // The style may reserve space for these features, which changes the room left for the
        // contents.
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
    } else {
        // Other buttons, such as QToolButton, are not measured; as neighbours they still count
        // with their whole area.
        return {};
    }
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    // An icon of 16 pixels beside a text of 50 makes a need of 16 + 4 + 50 = 70.
    const int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
    const QSize size(button.fontMetrics().horizontalAdvance(text) + icon,
                     button.fontMetrics().height());
    const Qt::Alignment alignment = contents == QStyle::SE_PushButtonContents
                                        ? Qt::AlignCenter
                                        : Qt::AlignLeft | Qt::AlignVCenter;
    // alignedRect() does not clip: a need of 80 centred in a room of 60 begins 10 left of it,
    // which the containment test then finds.
    return {room, QStyle::alignedRect(button.layoutDirection(), alignment, size, room)};
}

TextPlace groupTitle(const QGroupBox& box) {
    if (box.title().trimmed().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // The indicator takes space beside the title, so the style has to know of it to place the
    // label.
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    return {box.rect(), label};
}

TextPlace textOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return labelText(*label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return buttonText(*button);
    if (const auto* box = qobject_cast<const QGroupBox*>(&control))
        return groupTitle(*box);
    // A null "needed" makes clippedCaptions skip the control, while inkOf takes its whole area.
    return {};
}

// The raw text, mnemonic marks and markup included; it serves the messages only and is never
// measured.
QString textIn(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(&control))
        return box->title();
    return {};
}

// Reads like: QPushButton okButton "&OK". Long captions are cut to 60 characters and line breaks
// become blanks, which keeps each finding on one line.
QString name(const QWidget& control) {
    const QString object = control.objectName();
    return QStringLiteral("%1%2 \"%3\"")
        .arg(QString::fromLatin1(control.metaObject()->className()),
             object.isEmpty() ? QString() : QLatin1Char(' ') + object,
             textIn(control).left(60).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

// What a neighbour draws, in its parent's coordinates: a label its text (or picture), a check box
// its box and text, a container and an empty canvas nothing, any other control its whole area.
QList<QRect> inkOf(const QWidget& sibling) {
    // The meta-object comparison matches plain QFrame and QWidget exactly. A cast would also match
    // every class derived from them, labels included, and hide their ink.
    if (qobject_cast<const QGroupBox*>(&sibling) ||
        sibling.metaObject() == &QFrame::staticMetaObject ||
        sibling.metaObject() == &QWidget::staticMetaObject)
        return {};
    if (const auto* canvas = qobject_cast<const fw::Canvas*>(&sibling);
        canvas && !canvas->Backdrop())
        return {};
    const TextPlace text = textOf(sibling);
    QList<QRect> ink;
    // A label without measurable text, such as one with a picture, falls through to its whole
    // area. For a check box, right() + 1 is the text's far edge; without text that is 0, and the
    // height stands in as the width of the indicator.
    if (qobject_cast<const QLabel*>(&sibling) && !text.needed.isNull())
        ink = text.lines.isEmpty() ? QList<QRect>{text.needed} : text.lines;
    else if (qobject_cast<const QCheckBox*>(&sibling) ||
             qobject_cast<const QRadioButton*>(&sibling))
        ink << QRect(0, 0, std::max(text.needed.right() + 1, sibling.height()), sibling.height());
    else
        ink << sibling.rect();
    // A widget cannot paint outside its geometry, so text that overhangs it is no ink.
    for (QRect& part : ink)
        part = part.translated(sibling.pos()).intersected(sibling.geometry());
    return ink;
}

// Judges only the text of this control; a sibling's own text has its turn when clippedCaptions
// reaches that sibling.
void checkNeighbours(const QWidget& control, const TextPlace& place, QStringList& clipped) {
    const QWidget* parent = control.parentWidget();
    if (!parent || control.isWindow())
        return;
    // A text whose first or last letter meets a neighbour's ink reads as cut as well, so each
    // line keeps a pixel free at either end.
    QList<QRect> parts;
    // Widened after the clipping, so that the free pixel may lie beyond the control's edge: a line
    // from 10 to 49 becomes 9 to 50, and ink that begins at 50 touches it while ink at 51 does
    // not.
    for (const QRect& part : place.lines.isEmpty() ? QList<QRect>{place.needed} : place.lines)
        parts
            << part.translated(control.pos()).intersected(control.geometry()).adjusted(-1, 0, 1, 0);
    for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling == &control || sibling->isWindow() || !sibling->isVisibleTo(parent))
            continue;
        const QList<QRect> ink = inkOf(*sibling);
        // One finding for each neighbour, however many lines it meets.
        const bool covered = std::any_of(parts.begin(), parts.end(), [&](const QRect& part) {
            return std::any_of(ink.begin(), ink.end(),
                               [&](const QRect& drawn) { return drawn.intersects(part); });
        });
        if (covered)
            clipped << name(control) + QStringLiteral(" is covered or touched by ") +
                           name(*sibling);
    }
}

// A canvas draws its picture from its top left corner and cuts what lies beyond its size.
void checkPicture(const QWidget& control, QStringList& clipped) {
    const auto* canvas = qobject_cast<const fw::Canvas*>(&control);
    if (!canvas || !canvas->Backdrop())
        return;
    // Widget sizes are device-independent, so the pixmap's must be too: 200x100 pixels at a ratio
    // of 2 take 100x50.
    const QSize picture = canvas->Backdrop()->deviceIndependentSize().toSize();
    if (picture.width() > canvas->width() || picture.height() > canvas->height())
        clipped << QStringLiteral("%1 picture of %2x%3 is cut to %4x%5")
                       .arg(name(control))
                       .arg(picture.width())
                       .arg(picture.height())
                       .arg(canvas->width())
                       .arg(canvas->height());
}

// A popup list that cuts a long entry with "…" must hold the whole of the entry shown in its tip.
// (Other lists hold the user's own data, such as project names, of any length.)
void checkEntries(const QWidget& control, QStringList& clipped) {
    const auto* box = qobject_cast<const fw::ElidedComboBox*>(&control);
    // Shown and current text differ only when the entry was shortened; an entry shown whole needs
    // no tip.
    if (box && box->shownText() != box->currentText() &&
        !box->toolTip().contains(box->currentText()))
        clipped << QStringLiteral("%1 entry \"%2\" is cut and not in its tip")
                       .arg(name(control), box->currentText());
}

} // namespace

QStringList clippedCaptions(const QWidget& window) {
    QStringList clipped;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        // Asks whether the control would show along with the window, so the window itself need not
        // be on screen. Controls on hidden pages are left out.
        if (!control->isVisibleTo(&window))
            continue;
        // These two come before the text test, since canvases and combo boxes have no measured
        // text and the "continue" below would skip them.
        checkPicture(*control, clipped);
        checkEntries(*control, clipped);
        const TextPlace place = textOf(*control);
        if (place.needed.isNull())
            continue;
        // Position counts as well as size: text small enough for its room is still reported when
        // it lies partly outside.
        if (!place.room.contains(place.needed))
            clipped << QStringLiteral("%1 needs %2x%3, has %4x%5")
                           .arg(name(*control))
                           .arg(place.needed.width())
                           .arg(place.needed.height())
                           .arg(place.room.width())
                           .arg(place.room.height());
        // Also runs for a caption just reported as too large, so one control can give several
        // findings.
        checkNeighbours(*control, place, clipped);
    }
    return clipped;
}
