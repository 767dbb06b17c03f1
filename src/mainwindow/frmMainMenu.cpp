/*
 * Builds the main window: its frame, every control in its place, the starting texts and states,
 * and the hand-over of window activation. The constructor runs the steps in a fixed order: Layout
 * makes the content widget's Anchors, CreateControls uses them to place the controls and fills the
 * public pointers, and only then are events bound and Event_Open called. The small helpers make,
 * label, caption, canvas, tool, button, checkBox and separator each create one kind of control
 * from a rectangle in the 875 x 481 design. Until CreateControls has run, the control pointers
 * hold no valid value, so nothing before it may touch them.
 */
#include "mainwindow/frmMainMenu.h"

#include "common/MenuBar.h"
#include "common/Pictures.h"
#include "common/mdlMain_menus.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/Anchors.h"
#include "fw/Canvas.h"
#include "fw/Database.h"
#include "fw/FittingLabel.h"
#include "fw/ListBox.h"
#include "fw/OneWindow.h"
#include "log/LogRowWriter.h"
#include "mainwindow/BookingList.h"
#include "mainwindow/Log.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using fw::AnchorBottom;
using fw::AnchorLeft;
using fw::AnchorRight;
using fw::AnchorTop;

namespace {

// The edges handed to Anchors::place. Tools and captions hang on the top edge, the view switches
// on the lower left, the totals and buttons on the lower right; the list alone names all four
// edges, so it takes up the room when the window grows.
constexpr int kTopOnly = AnchorTop;
constexpr int kLowerLeft = AnchorLeft | AnchorBottom;
constexpr int kLowerRight = AnchorRight | AnchorBottom;

// Sizes are pixels, not points, because the design rectangles are pixels too: a point size would
// grow with the screen's resolution and outgrow its field. The weight is written on each call, so
// leaving out bold turns a bold control back to normal.
void setTextSize(QWidget* control, int size, bool bold = false) {
    QFont font = control->font();
    font.setPixelSize(size);
    font.setBold(bold);
    control->setFont(font);
}

// A plain child widget does not paint its palette's window colour by itself; without
// autoFillBackground the rectangle would stay see-through. NoFrame drops the border, so the colour
// reaches the edge.
void fill(QFrame* rectangle, const QColor& color) {
    QPalette palette = rectangle->palette();
    palette.setColor(QPalette::Window, color);
    rectangle->setPalette(palette);
    rectangle->setAutoFillBackground(true);
    rectangle->setFrameShape(QFrame::NoFrame);
}

// No amount, in the form the fills write amounts: the currency sign first.
QString noAmount() {
    // With no currency set yet, a fixed euro text stands in; otherwise amountText formats the
    // zero, so the start value looks like the amounts that later replace it.
    return mdlMain::sgCurrency.isEmpty() ? QStringLiteral("€0,00") : LogRowWriter::amountText(0);
}

} // namespace

const QString frmMainMenu::kListHelpTag = QStringLiteral(
    "Dies ist das Aktionslog. Sie können hier alle aufgezeichneten Programme, Dokumente, Erträge, "
    "Kosten und Tätigkeiten zu dem aktuellen Projekt bzw. der Projektgruppe finden. Tätigkeiten "
    "werden mit einen gelben Icon, Erträge mit einen grünen und Kosten mit einen roten Icon "
    "angezeigt");

// The constructor is private, so OneWindow cannot call it itself: the lambda, written inside a
// member, has the access and is passed as the way to create the window.
frmMainMenu& frmMainMenu::instance() {
    return fw::OneWindow<frmMainMenu>::get([] { return new frmMainMenu; });
}

bool frmMainMenu::exists() {
    return fw::OneWindow<frmMainMenu>::exists();
}

// The order of the calls matters: Layout sets m_anchors, which CreateControls needs, and the bind
// calls and Event_Open need the finished controls. WA_DeleteOnClose destroys the window and its
// child controls on closing, so a pointer kept from instance() must not be used after that.
frmMainMenu::frmMainMenu() : m_content(new QWidget(this)), m_savePlace(new QTimer(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A move or resize by the window manager comes as many events; the place is stored once they
    // have stopped.
    m_savePlace->setSingleShot(true);
    // Starting a running QTimer begins its interval again: starts at 0, 200 and 400 ms give a
    // single timeout, at about 900 ms.
    m_savePlace->setInterval(500);
    connect(m_savePlace, &QTimer::timeout, this, &frmMainMenu::SavePlace);
    Layout();
    CreateControls();
    bindEvents();
    bindOperations();
    Event_Open();
}

// Runs before any control exists. The background picture and the menu bar are both optional: where
// Pictures::Dummy or MenuBar::current gives null, the window is built without it.
void frmMainMenu::Layout() {
    setWindowTitle(QStringLiteral("KV-Horatally"));
    if (const QPixmap* dummy = Pictures::Dummy()) {
        QPalette palette = m_content->palette();
        palette.setBrush(QPalette::Window, *dummy);
        m_content->setPalette(palette);
        m_content->setAutoFillBackground(true);
    }
    setCentralWidget(m_content);
    if (const MenuBar* bar = MenuBar::current())
        bar->installOn(*this);
    // The window's size holds its menu bar: the content is that much lower than the design,
    // and the controls anchored to the bottom keep their distance to it.
    setMinimumSize(kDesignWidth, kDesignHeight);
    setMaximumSize(10000, 2000);
    resize(kDesignWidth, kDesignHeight);
    // The main window's own layout sizes the central widget later. Until then the content is held
    // at the design size, the same size Anchors is given, so the design rectangles and the content
    // agree while the controls are placed.
    m_content->resize(kDesignWidth, kDesignHeight);
    m_anchors = new fw::Anchors(*m_content, QSize(kDesignWidth, kDesignHeight));
}

// The order of creation is also Qt's default tab order and the stacking order of siblings, a later
// control lying above an earlier one. Moving a line within or between the two parts can change
// both.
void frmMainMenu::CreateControls() {
    _CreateControls0();
    _CreateControls1();
}

namespace {

// Creates a control as a child of parent, which then owns it, and has Anchors place it. A textSize
// of 0 leaves the inherited font alone, as for canvases and separators.
template <typename Control>
Control* make(QWidget* parent, fw::Anchors* anchors, QRect design, int anchoring,
              int textSize = 0) {
    auto* control = new Control(parent);
    if (textSize > 0)
        setTextSize(control, textSize);
    anchors->place(control, design, anchoring);
    return control;
}

// Label is fw::FittingLabel for the totals and the VAT caption: a time, amount or list of rates too
// wide for its field shows whole in a smaller font, never cut.
template <typename Label = QLabel>
QLabel* label(QWidget* parent, fw::Anchors* anchors, QRect design, int anchoring, int textSize,
              const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* l = make<Label>(parent, anchors, design, anchoring, textSize);
    l->setText(text);
    // Callers give the horizontal alignment only; the vertical centring is added here, so it need
    // not be repeated in each call.
    l->setAlignment(alignment | Qt::AlignVCenter);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

// A toolbar caption centred beneath its canvas, in a size that shows the whole word in the wide
// fonts of Linux desktops, and never narrower than its text.
QLabel* caption(QWidget* parent, fw::Anchors* anchors, int left, int width, const QString& text) {
    constexpr int kSize = 10;
    QFont font = parent->font();
    font.setPixelSize(kSize);
    // The text is measured in the parent's font at 10 pixels, the font the label itself gets from
    // setTextSize. With left 823, width 40 and a text 48 wide, wide is 50 and from is 823 - 5 =
    // 818, so the centre stays at 843. Near the left edge max holds from at 0, and a wide caption
    // then grows to the right only.
    const int wide = std::max(width, QFontMetrics(font).horizontalAdvance(text) + 2);
    const int from = std::max(0, left - (wide - width) / 2);
    return label(parent, anchors, QRect(from, 56, wide, 20), kTopOnly, kSize, text,
                 Qt::AlignHCenter);
}

// A null picture is passed on to setBackdrop as it is; canWuschel is created that way.
fw::Canvas* canvas(QWidget* parent, fw::Anchors* anchors, QRect design, int anchoring,
                   const QPixmap* picture, const QString& helpTag) {
    auto* c = make<fw::Canvas>(parent, anchors, design, anchoring);
    c->setBackdrop(picture);
    c->setToolTip(helpTag);
    return c;
}

// A toolbar tool: a 40 x 40 canvas anchored to the top edge.
fw::Canvas* tool(QWidget* parent, fw::Anchors* anchors, int left, int top, const QPixmap* picture,
                 const QString& helpTag) {
    return canvas(parent, anchors, QRect(left, top, 40, 40), kTopOnly, picture, helpTag);
}

QPushButton* button(QWidget* parent, fw::Anchors* anchors, QRect design, int textSize,
                    const QString& text, const QString& helpTag) {
    auto* b = make<QPushButton>(parent, anchors, design, kLowerRight, textSize);
    b->setText(text);
    b->setToolTip(helpTag);
    b->setAutoDefault(false);
    return b;
}

QCheckBox* checkBox(QWidget* parent, fw::Anchors* anchors, QRect design, const QString& text,
                    const QString& helpTag) {
    auto* c = make<QCheckBox>(parent, anchors, design, kLowerLeft, 12);
    c->setText(text);
    c->setToolTip(helpTag);
    return c;
}

QFrame* separator(QWidget* parent, fw::Anchors* anchors, QRect design) {
    auto* s = make<QFrame>(parent, anchors, design, kLowerRight);
    s->setFrameShape(QFrame::HLine);
    s->setFrameShadow(QFrame::Sunken);
    return s;
}

// Shared by the visible box for activities and by the two hidden boxes for calculated activities.
const QString kActionsHelpTag = QStringLiteral(
    "Hier können Sie nur Tätigkeiten im Aktionslog anzeigen. Programme oder Dokumente werden "
    "ausgeblendet!");

} // namespace

// First half of the controls: the list, most of the toolbar, and the net and budget part of the
// totals. All rectangles are relative to the content, not to the window with its menu bar.
void frmMainMenu::_CreateControls0() {
    QWidget* w = m_content;
    fw::Anchors* a = m_anchors;
    // From x = -1 and 877 wide, the list reaches one pixel past the 875-pixel content on each
    // side.
    auto* bookings = make<BookingList>(w, a, QRect(-1, 80, 877, 295),
                                       AnchorLeft | AnchorTop | AnchorRight | AnchorBottom, 10);
    // The handler fills the QMimeData through the reference, so it has to run while the signal is
    // being emitted; a queued connection would come too late. Its bool result is dropped here.
    connect(bookings, &BookingList::DragRow, this,
            [this](int row, QMimeData& data) { lstPrograms_DragRow(row, data); });
    // Both pointers name the same object: lstPrograms is the public view of it as a plain
    // fw::ListBox, m_bookings keeps the derived type for what only BookingList offers.
    lstPrograms = m_bookings = bookings;
    // Beyond the six shown columns the booking key (6) and its hourly rate (7).
    lstPrograms->setColumns(8, 6);
    // Six headings for columns 0 to 5; columns 6 and 7 carry data for the code and get none.
    const QStringList headings{"Programm", "Datum", "Start", "Ende", "Zeit", "Betrag"};
    for (int c = 0; c < headings.size(); ++c)
        lstPrograms->setHeading(c, headings[c]);
    lstPrograms->setHasHeading(true);
    lstPrograms->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstPrograms->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstPrograms->setToolTip(kListHelpTag);
    lblSum = label(w, a, QRect(576, 385, 52, 20), kLowerRight, 12, QStringLiteral("Summe:"));
    lblCompleteTime = label<fw::FittingLabel>(w, a, QRect(642, 385, 120, 20), kLowerRight, 12,
                                              QStringLiteral("00:00:00 Std"), Qt::AlignHCenter);
    lblCompleteTime->setToolTip(QStringLiteral("Dies ist die Arbeitszeit in dem Aktionslog"));
    lblCosts = label<fw::FittingLabel>(w, a, QRect(763, 385, 100, 20), kLowerRight, 12, noAmount(),
                                       Qt::AlignRight);
    lblCosts->setToolTip(QStringLiteral("Dies die Gesamtsumme (netto) in dem Aktionslog"));
    const QString budgetTag = QStringLiteral(
        "Prozentsatz der vom Budget des aktuellen Projektes bzw. der Projektgruppe erreicht wurde");
    lblPercent = label<fw::FittingLabel>(w, a, QRect(641, 446, 117, 20), kLowerRight, 12,
                                         QStringLiteral("0% vom Budget"));
    lblPercent->setToolTip(budgetTag);
    recProgress = make<QFrame>(w, a, QRect(762, 449, 100, 12), kLowerRight);
    fill(recProgress, QColor(14, 123, 23));
    // The inner bar has no help tag of its own; Qt passes the request on to the parent, so this
    // text also shows over the red part.
    recProgress->setToolTip(budgetTag);
    // Inside the frame: it moves with it, so its own place is relative to the frame.
    recProgressActual = new QFrame(recProgress);
    // Starts empty, with width 0. The frame is 100 pixels wide, so a bar of 40 pixels covers 40
    // percent of it, and anything beyond 100 is clipped by the frame.
    recProgressActual->setGeometry(0, 0, 0, 12);
    fill(recProgressActual, QColor(255, 0, 0));
    cmdBudget = button(w, a, QRect(454, 413, 69, 18), 10, QStringLiteral("Budget"),
                       QStringLiteral("Hier können Sie ein Budget für Ihr gewähltes Projekt "
                                      "erfassen. Ist das Projekt ein Bestandteil einer "
                                      "Projektgruppe, dann werden die Budgets summiert!"));
    chkAggregate =
        checkBox(w, a, QRect(18, 385, 175, 20), QStringLiteral("kumulierte Anzeige nach:"),
                 QStringLiteral("Hier können Sie bestimmen ob die Anzeige im Aktionslog "
                                "kumuliert erfolgen soll"));
    canNewProject = tool(w, a, 19, 18, Pictures::NeuesProjekt(),
                         QStringLiteral("Hier können Sie ein neues Projekt anlegen"));
    canNewProjectSet = tool(w, a, 115, 18, Pictures::Sammelmappe(),
                            QStringLiteral("Hier können Sie ein neue Projektgruppe anlegen"));
    canDeleteProgram =
        tool(w, a, 316, 18, Pictures::Loeschen(),
             QStringLiteral("Hier können Sie einen Eintrag aus dem Aktionslog entfernen"));
    // Despite its name this tool stands for the archive of deleted projects, as its picture, its
    // help tag and its caption StaticText9 show.
    canRefresh = tool(w, a, 612, 17, Pictures::Archiv(),
                      QStringLiteral("Hier können Sie das Archiv mit gelöschten Projekten bzw. "
                                     "Projeksets öffnen"));
    canOptions = tool(w, a, 679, 17, Pictures::Einstellungen(),
                      QStringLiteral("Hier können Sie die Programmeinstellungen von KV-Horatally "
                                     "ändern"));
    cmdAddCosts = button(w, a, QRect(454, 385, 112, 18), 10, QStringLiteral("Kosten/Erträge erf."),
                         QStringLiteral("Hier können Sie Kosten bzw. Erträge für Ihr gewähltes "
                                        "Projekt erfassen"));
    // The tool for the project settings, captioned by StaticText11.
    canProgs = tool(w, a, 226, 17, Pictures::Stundensatz(),
                    QStringLiteral("Hier können Sie Einstellungen zu einem Projekt vornehmen"));
    canPrint = tool(w, a, 756, 14, Pictures::Drucken(),
                    QStringLiteral("Hier können Sie einen Stundenzettel aus dem aktuellen "
                                   "Aktionslog drucken"));
    // Left and width are chosen to centre the caption under its tool: canNewProject spans 19 to 59
    // with its centre at 39, and 3 + 72 / 2 is 39 as well.
    StaticText6 = caption(w, a, 3, 72, QStringLiteral("Neues Projekt"));
    StaticText13 = caption(w, a, 755, 44, QStringLiteral("Drucken"));
    StaticText7 = caption(w, a, 86, 103, QStringLiteral("Neue Projektgruppe"));
    StaticText8 = caption(w, a, 669, 68, QStringLiteral("Einstellungen"));
    StaticText9 = caption(w, a, 610, 41, QStringLiteral("Archiv"));
    StaticText10 = caption(w, a, 313, 44, QStringLiteral("Löschen"));
    StaticText11 = caption(w, a, 196, 108, QStringLiteral("Projekteinstellungen"));
    canHelp = tool(w, a, 823, 17, Pictures::Hilfe(),
                   QStringLiteral("Hier können Sie das Handbuch von KV-Horatally aufrufen. Sie "
                                  "benötigen dafür auf Ihren System einen Acrobat Reader. Sie "
                                  "können diesen unter https://get.adobe.com/de/reader/ laden!"));
    StaticText1 = caption(w, a, 823, 40, QStringLiteral("Hilfe"));
    canWuschel = canvas(w, a, QRect(373, 392, 55, 74), kLowerRight, nullptr, QString());
    // A disabled widget gets no mouse events, so this canvas does not react to clicks.
    canWuschel->setEnabled(false);
    chkViewCosts = checkBox(w, a, QRect(18, 409, 70, 20), QStringLiteral("Kosten"),
                            QStringLiteral("Hier können Sie sich Kostenbuchungen anzeigen lassen"));
}

// Second half of the controls: the kind switches, filter, VAT and gross totals, grouping, history
// tools and the controls that start hidden.
void frmMainMenu::_CreateControls1() {
    QWidget* w = m_content;
    fw::Anchors* a = m_anchors;
    // Created without rows; BuildContextMenu supplies them. Its parent is the window, not the
    // content, so it is no part of the anchored layout.
    conActionMarker = new QMenu(this);
    chkActionsOnly =
        checkBox(w, a, QRect(18, 434, 91, 20), QStringLiteral("Tätigkeiten"), kActionsHelpTag);
    chkProgramsOnly =
        checkBox(w, a, QRect(188, 434, 193, 20), QStringLiteral("Programme bzw. Dokumente"),
                 QStringLiteral("Hier können Sie nur Programme im Aktionslog "
                                "anzeigen. Tätigkeiten werden ausgeblendet!"));
    // Starts with the picture for no filter, whatever filter may be stored; nothing here looks at
    // the stored state.
    canFilter = tool(w, a, 386, 18, Pictures::FilterAus(),
                     QStringLiteral("Hier kann die Ansicht im Aktionslog gefiltert werden. Ein "
                                    "Filter bezieht sich immer auf das aktuelle Projekt bzw. die "
                                    "Projektgruppe! Ist ein Filter aktiv, dann wird dieses Icon "
                                    "grün. Anderenfalls ist dieses Icon rot."));
    StaticText2 = caption(w, a, 362, 83, QStringLiteral("Filter/Suche"));
    lblTaxes = label<fw::FittingLabel>(w, a, QRect(763, 402, 100, 20), kLowerRight, 12, noAmount(),
                                       Qt::AlignRight);
    lblTaxes->setToolTip(QStringLiteral(
        "Dies ist die Mehrwertsteuer aus Ihrem Aktionslog. Ein positiver Betrag ist "
        "Umsatzsteuer. Ein negativer Betrag ist Vorsteuer! Sobald der Betrag fett markiert ist, "
        "dann ist in Ihren dargestellten Projekt bzw. in Ihrer Projektgruppe die Mehrwertsteuer "
        "in den Buchungen bereits enthalten (sinvoll bei Rechnungseingängen)! Sie können dies in "
        "den Projekteinstellungen hinterlegen. Hat nur ein Projekt einer Gruppe diese "
        "Einstellung, dann wird dies für die gesamte Gruppe gesetzt"));
    lblProfit = label<fw::FittingLabel>(w, a, QRect(763, 423, 100, 20), kLowerRight, 12, noAmount(),
                                        Qt::AlignRight);
    lblProfit->setToolTip(QStringLiteral("Dies die Gesamtsumme (brutto) in dem Aktionslog"));
    // Ends at 576 + 186 = 762, one pixel before the amounts at 763, which leaves the list of VAT
    // rates all the room there is.
    lblTax = label<fw::FittingLabel>(w, a, QRect(576, 402, 186, 19), kLowerRight, 12,
                                     QStringLiteral("MwSt:"));
    lblExchange = label(w, a, QRect(576, 423, 52, 20), kLowerRight, 12, QStringLiteral("Umsatz:"));
    // The three lines turn the amounts into a written sum: one between VAT and gross, two close
    // together beneath the gross. They overlap lblProfit, which spans 423 to 443, and stay visible
    // because they are created after it.
    Separator1 = separator(w, a, QRect(762, 421, 100, 4));
    Separator2 = separator(w, a, QRect(762, 438, 100, 4));
    Separator3 = separator(w, a, QRect(762, 442, 100, 4));
    cmdInfo = button(w, a, QRect(454, 442, 69, 18), 10, QStringLiteral("Info"),
                     QStringLiteral("Hier erhalten Sie Informationen zu dem aktuellem Projekt "
                                    "bzw. zu der Projektgruppe. Weiterhin finden Sie allgemeine "
                                    "Informationen zu der aktuellen Datenbank!"));
    cmbAggregate = make<QComboBox>(w, a, QRect(194, 385, 151, 23), kLowerLeft, 12);
    // The position in this list is the combo box's index, from 0 for single bookings to 5 for
    // years, so new entries or another order shift the meaning of an index. Nothing is connected
    // to the box yet, so filling it starts no refill of the list.
    cmbAggregate->addItems({"Buchung", "Typ", "Tag", "Woche", "Monat", "Jahr"});
    cmbAggregate->setCurrentIndex(0);
    cmbAggregate->setToolTip(
        QStringLiteral("Nach diesem Gesichtspunkt wird die Anzeige im Aktionslog kumuliert"));
    canBackward = tool(w, a, 452, 18, Pictures::LeftArrowLocked(),
                       QStringLiteral("Hier können Sie in die letzte kumulierte Ansicht im "
                                      "Aktionslog wechseln"));
    // The locked picture and the disabled state belong together: whoever enables a history tool
    // has to change its picture as well. canForward starts the same way.
    canBackward->setEnabled(false);
    StaticText3 = caption(w, a, 451, 41, QStringLiteral("Zurück"));
    canForward = tool(w, a, 533, 18, Pictures::RightArrowLocked(),
                      QStringLiteral("Hier können Sie in die letzte Detailansicht im Aktionslog "
                                     "wechseln"));
    canForward->setEnabled(false);
    StaticText4 = caption(w, a, 500, 108, QStringLiteral("letzte Detailansicht"));
    chkViewExchanges = checkBox(w, a, QRect(188, 409, 64, 20), QStringLiteral("Erträge"),
                                QStringLiteral("Hier können Sie sich Ertragsbuchungen anzeigen "
                                               "lassen"));
    cmdUpdate = button(w, a, QRect(535, 442, 69, 18), 12, QStringLiteral("Update"),
                       QStringLiteral("Sobald Sie diesen Knopf sehen, liegt eine neue Version von "
                                      "KV-Horatally vor! Sie haben hier die Möglichkeit diese zu "
                                      "laden!"));
    // The button helper has no parameter for bold, so the font is set a second time.
    setTextSize(cmdUpdate, 12, true);
    // An explicit hide is needed: showing the window shows each child that has not been hidden.
    // The same holds for the other controls hidden below.
    cmdUpdate->hide();
    chkCalcActionsOnly =
        checkBox(w, a, QRect(352, 384, 93, 20), QStringLiteral("CalcActions"), kActionsHelpTag);
    // Hidden, the box still has a checked state that code can read and set; the user just cannot
    // click it. The next box works the same way.
    chkCalcActionsOnly->hide();
    chkActionsWithoutCalcActions =
        checkBox(w, a, QRect(352, 409, 93, 20), QStringLiteral("ActionsWithoutCalcActions"),
                 kActionsHelpTag);
    chkActionsWithoutCalcActions->hide();
    // The icon stands clear of the end of "Summe:", which fills its label in the wide fonts, and
    // is as wide as its pictures.
    canSum = canvas(w, a, QRect(629, 386, 16, 17), kLowerRight, Pictures::Text(),
                    QStringLiteral("Tätigkeiten und kalkulierte Tätigkeiten haben in den "
                                   "Gesamtsummen immer Vorang. Sobald Sie dieses Icon sehen, hat "
                                   "Ihr Projekt bzw. Ihre Projektgruppe Programme und Tätigkeiten. "
                                   "Damit diese in der Summe nicht doppelt erscheinen, haben Ihre "
                                   "Tätigkeiten vorang, da diese aus den Programmen ermittelt "
                                   "werden!"));
    // The help tag tells when the icon applies: the project holds both programs and activities,
    // and the totals count the activities only, so the same time is not added twice.
    canSum->hide();
    // The two words join the boxes on either side of them: costs and revenues can be shown
    // together, while activities or programs each hide the other kind.
    lblAnd = label(w, a, QRect(127, 411, 52, 20), kLowerLeft, 12, QStringLiteral("und"));
    lblOr1 = label(w, a, QRect(127, 435, 52, 20), kLowerLeft, 12, QStringLiteral("oder"));
}

// Qt sends ActivationChange both when the window becomes active and when it stops being so, and
// isActiveWindow already gives the new state by then.
void frmMainMenu::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Many other changes arrive here, such as those of title, font or palette. Layout's
    // setWindowTitle already causes one while no control exists, so without this return
    // Event_Deactivate could run on unset pointers.
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        Event_Activate();
    else
        Event_Deactivate();
}
