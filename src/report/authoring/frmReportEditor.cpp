/*
 * Builds the report editor window and carries it from opening to closing. The constructor makes
 * the tools, navigator, description and source; Event_Open(), which instance() passes along as the
 * opening step, restores the place, switches the menu texts and lets Init() start an empty report.
 * sActiveReport, bSaved and oReportGenerator describe the report in work. New, open and close call
 * NotSaved() before they go on, while the source still holds the changes. Event_Close() then
 * stores the place and takes back what opening did to the menu.
 */
#include "report/authoring/frmReportEditor.h"

#include "common/MenuItems.h"
#include "common/Pictures.h"
#include "common/mdlMain_menus.h"
#include "common/mdlMain_messages.h"
#include "db/mdlMain_options.h"
#include "fw/Anchors.h"
#include "fw/Canvas.h"
#include "fw/ListBox.h"
#include "fw/OneWindow.h"
#include "fw/WindowPlace.h"
#include "mainwindow/mdlMain_windows.h"
#include "report/authoring/Log.h"
#include "report/authoring/mdlMain_reporteditor.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "report/engine/CReportGenerator.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Serves as the first size, the minimum size and the size to which the frame positions in
// makeControls() refer.
const QSize kDesign(875, 541);
const QString kNewReport = QStringLiteral("Ohne Titel.krpt");
const QString kMenuEntry = QStringLiteral("Bericht bearbeiten");
// storePlace() and restorePlace() go by this order: top, left, width, height.
const char* const kPlaces[] = {"frmReportEditorTop", "frmReportEditorLeft", "frmReportEditorWidth",
                               "frmReportEditorHeight"};

// The item is held as a function, so it is looked up at each switch of the texts; a null item is
// passed over.
struct Caption {
    QAction* (*item)();
    const char* ordinary;
    const char* editing;
};
const Caption kCaptions[] = {
    {mnuRollback, "Letzte Aktion im Aktionslog zurücknehmen",
     "Letzte Aktion im Editor zurücknehmen"},
    {mnuSelectAll, "Alle Aktionen im Aktionslog markieren", "Den gesamten Source markieren"},
    {mnuPrograms, "Stundensätze", "Aktellen Bericht speichern"},
};

// Event_Open() and Event_Close() call this as a pair; without the second call the menu would keep
// the editor's wording after the window has gone.
void setCaptions(bool editing) {
    for (const Caption& caption : kCaptions)
        if (QAction* item = caption.item())
            item->setText(QString::fromUtf8(editing ? caption.editing : caption.ordinary));
}

int stored(const char* option) {
    return int(mdlMain::LoadOptionDouble(0, QString::fromLatin1(option)));
}

QFont sized(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

// A group box whose one control fills it.
template <typename Control> Control* framed(QGroupBox* frame, Control* control) {
    // Constructed with the frame as parent, the layout installs itself there and belongs to it.
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addWidget(control);
    return control;
}

} // namespace

frmReportEditor& frmReportEditor::instance() {
    return fw::OneWindow<frmReportEditor>::get(
        [] { return new frmReportEditor; }, [](frmReportEditor& window) { window.Event_Open(); });
}

bool frmReportEditor::exists() {
    return fw::OneWindow<frmReportEditor>::exists();
}

frmReportEditor::frmReportEditor() {
    // Qt deletes the window once a close is accepted, so no pointer to it may be kept past
    // Event_Close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    setWindowTitle(kNewReport);
    resize(kDesign);
    setMinimumSize(kDesign);
    setMaximumSize(32000, 32000);
    makeControls();
}

// Defined here, where CReportGenerator is a complete type, as deleting the generator requires.
frmReportEditor::~frmReportEditor() = default;

void frmReportEditor::makeTools() {
    // canvas and label are references to the member pointers, so the loop below fills the members
    // themselves.
    struct Tool {
        fw::Canvas*& canvas;
        QLabel*& label;
        const QPixmap* picture;
        const char* caption;
        const char* help;
        void (frmReportEditor::*handler)();
    };
    const Tool tools[] = {
        {canNewReport, StaticText2, Pictures::NeuesProjekt(), "Neu",
         "Hier können Sie einen neuen Bericht anlegen", &frmReportEditor::canNewReport_MouseDown},
        {canOpenReport, StaticText3, Pictures::folder(), "Öffnen",
         "Hier können Sie einen Bericht öffnen", &frmReportEditor::canOpenReport_MouseDown},
        {canSaveReport, StaticText4, Pictures::floppyDisabled(), "Speichern",
         "Speichern des aktuellen Berichtes", &frmReportEditor::canSaveReport_MouseDown},
        {canDeleteReport, StaticText1, Pictures::doc_broken(), "Löschen",
         "Löschen des aktuellen Berichtes. Achtung, dies kann nicht rückgängig gemacht werden",
         &frmReportEditor::canDeleteReport_MouseDown},
        {canPreview, StaticText5, Pictures::doc_txt(), "Vorschau",
         "Vorschau auf die letzte Seite des Berichtes. Hier können Sie einen Eindruck über Ihre "
         "Entwicklung erhalten. Die Anzahl der Seiten können Sie über das aktuelle Projekt "
         "beeinflussen. Dieses dient als Datenquelle für Ihren aktuellen Bericht.",
         &frmReportEditor::canPreview_MouseDown},
    };
    int left = 20;
    for (const Tool& tool : tools) {
        tool.canvas = new fw::Canvas(this);
        tool.canvas->setGeometry(left, 8, 40, 40);
        tool.canvas->setBackdrop(tool.picture);
        tool.canvas->setToolTip(QString::fromUtf8(tool.help));
        connect(tool.canvas, &fw::Canvas::MouseDown, this, tool.handler);
        tool.label = new QLabel(QString::fromUtf8(tool.caption), this);
        // The label is 64 wide and starts 12 to the left of the 40 wide picture, which centres it
        // below; with the step of 64 neighbouring labels just touch. The third tool has its
        // picture at 148 and its label from 136 to 200.
        tool.label->setGeometry(left - 12, 50, 64, 16);
        tool.label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        tool.label->setFont(sized(tool.label->font(), 11));
        left += 64;
    }
    // There is nothing to save yet; markChanged() enables it.
    canSaveReport->setEnabled(false);
}

void frmReportEditor::makeControls() {
    makeTools();
    auto* anchors = new fw::Anchors(*this, kDesign);
    const auto frame = [this, anchors](const char* title, QRect design, int sides) {
        auto* box = new QGroupBox(QString::fromUtf8(title), this);
        box->setFont(sized(box->font(), 12));
        anchors->place(box, design, sides);
        return box;
    };
    // Frames with these two sides keep their place and size when the window grows.
    const int fixed = fw::AnchorLeft | fw::AnchorTop;
    fraObjectNavigator = frame("Objektnavigator", {12, 72, 290, 129}, fixed);
    lstObjectNavigator = framed(fraObjectNavigator, new fw::ListBox(fraObjectNavigator));
    lstObjectNavigator->setColumns(1, 1);
    lstObjectNavigator->setHasHeading(false);
    lstObjectNavigator->setSelectionMode(QAbstractItemView::SingleSelection);
    lstObjectNavigator->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstObjectNavigator->setRootIsDecorated(false);
    lstObjectNavigator->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstObjectNavigator->setToolTip(QStringLiteral(
        "Liste mit den vorhandenen Blöcken, Kommandos und Feldern. Durch einen Klick erhalten Sie "
        "eine Beschreibung. Durch einen Doppelklick wird das ausgewählte Objekt in den Source des "
        "Berichtes eingefügt!"));
    fraDescription = frame("Beschreibung", {316, 72, 544, 129}, fixed);
    txtDescription = framed(fraDescription, new QPlainTextEdit(fraDescription));
    txtDescription->setToolTip(
        QStringLiteral("Beschreibung zu dem ausgewähltem Objekt im Objektnavigator."));
    // Held on all four sides, this frame takes up the extra size and keeps its margins of 15 on
    // the right and 12 at the bottom: a window 100 wider than the design makes it 948 wide instead
    // of 848.
    fraSource = frame("Source", {12, 207, 848, 322},
                      fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight | fw::AnchorBottom);
    txtSourceCode = framed(fraSource, new QPlainTextEdit(fraSource));
    txtSourceCode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtSourceCode->setTabChangesFocus(false);
    // The text field keeps no undo history of its own; the rollback files that Init() resets are
    // separate from it.
    txtSourceCode->setUndoRedoEnabled(false);
    // Both colours are fixed because the palette of a dark desktop would otherwise put black
    // source text on a dark ground.
    QPalette palette = txtSourceCode->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    txtSourceCode->setPalette(palette);
    txtSourceCode->setToolTip(QStringLiteral(
        "Der Sourcecode des aktuellen Berichtes. Mit den Tasten \"hoch/runter\" blättern Sie "
        "durch den Objektnavigator und mit \"Einfügen\", \"Hilfe\" oder \"F13\" auf einem "
        "Alu-Keyboard können Sie einen Eintrag übernehmen."));
    // As an event filter, this window sees the keys before the text field does, which the
    // navigator keys named in the tooltip need.
    txtSourceCode->installEventFilter(this);
    // Connected before Init() runs, so setting the source there can already reach this slot.
    connect(txtSourceCode, &QPlainTextEdit::textChanged, this,
            &frmReportEditor::txtSourceCode_TextChange);
    connect(lstObjectNavigator, &QTreeWidget::itemSelectionChanged, this,
            &frmReportEditor::lstObjectNavigator_Change);
    connect(lstObjectNavigator, &QTreeWidget::itemDoubleClicked, this,
            &frmReportEditor::lstObjectNavigator_DoubleClick);
    txtSourceCode->setFocus();
}

void frmReportEditor::Event_Open() {
    restorePlace();
    setCaptions(true);
    // The counterpart is the call with true in Event_Close(), which uses the same entry text.
    mdlMain::AddWindowInMenu(kMenuEntry, false, this);
    Init();
}

// The stored place counts when its top lies below the screen's top edge; it is kept within the
// available area of the screen that holds it.
void frmReportEditor::restorePlace() {
    // Centred first, so that this place remains when no usable one is stored.
    fw::WindowPlace::centre(*this);
    if (mdlMain::LoadOptionDouble(0, QString::fromLatin1(kPlaces[0])) <= 0)
        return;
    // QRect takes left before top, the reverse of the order in kPlaces.
    QRect place(stored(kPlaces[1]), stored(kPlaces[0]), stored(kPlaces[2]), stored(kPlaces[3]));
    // The stored place is applied before the screen is asked for, so that ScreenOf() judges by it
    // and not by the centred place.
    setGeometry(place);
    const QRect area = mdlMain::ScreenOf(*this).available;
    // The upper bound is never below the design width, because std::clamp() is undefined for
    // crossed bounds. On an area 800 wide both bounds are 875 and the window stays wider than the
    // area.
    place.setWidth(
        std::clamp(place.width(), kDesign.width(), std::max(kDesign.width(), area.width())));
    place.setHeight(
        std::clamp(place.height(), kDesign.height(), std::max(kDesign.height(), area.height())));
    // right() is the last column inside, hence the + 1. With an area from 0 to 1439 and a width of
    // 875, a stored left of 1000 becomes 1439 + 1 - 875 = 565. The outer max comes last, so a
    // window wider than the area starts at its left edge.
    place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width())));
    place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height())));
    if (place != geometry())
        qCInfo(lcAuthoring) << "the stored place of the report editor is kept on the screen:"
                            << geometry() << "->" << place;
    setGeometry(place);
}

void frmReportEditor::storePlace() const {
    // geometry() leaves the frame out, just as setGeometry() expects it; with the frame included
    // the window would shift at each reopening.
    const QRect place = geometry();
    const int values[] = {place.top(), place.left(), place.width(), place.height()};
    for (int i = 0; i < 4; ++i)
        mdlMain::SaveOption(0, QString::fromLatin1(kPlaces[i]), QStringLiteral("Null"),
                            QStringLiteral("Null"), QString::number(values[i]));
}

void frmReportEditor::closeEvent(QCloseEvent* event) {
    Event_Close();
    event->accept();
}

// The editor never refuses to close; unsaved changes are offered for saving first.
void frmReportEditor::Event_Close() {
    // This comes first because saving still needs the source and the instance; forget() comes
    // last, so until then exists() and instance() lead to this window.
    NotSaved();
    storePlace();
    mdlMain::AddWindowInMenu(kMenuEntry, true);
    setCaptions(false);
    oReportGenerator.reset();
    fw::OneWindow<frmReportEditor>::forget(this);
}

// Starts an empty, unnamed report, both on opening and for "Neu". It discards the present source
// without asking, so callers have to offer saving beforehand.
void frmReportEditor::Init() {
    // Replacing the text can set off textChanged; bSaved and the picture are therefore set further
    // down, after whatever that slot does.
    setSourceText(QString());
    // New typing starts in black and does not take on a colour left by the highlighting.
    QTextCharFormat black;
    black.setForeground(QColor(0, 0, 0));
    txtSourceCode->setCurrentCharFormat(black);
    sActiveReport = kNewReport;
    setWindowTitle(kNewReport);
    canSaveReport->setBackdrop(Pictures::floppyDisabled());
    bSaved = true;
    bReload = false;
    sLastSource.clear();
    // The rollback files of the former report go before HandleRollbackFiles() runs for the new
    // one.
    mdlMain::DeleteRollbackFiles();
    HandleRollbackFiles(false, false);
    newGenerator();
    fillNavigator();
}

void frmReportEditor::newGenerator() {
    // The new generator is made before the old one is destroyed, and nothing set on the old one
    // carries over.
    oReportGenerator = std::make_unique<CReportGenerator>();
}

// Keeps the flag and the disk picture in step. Whether the tool can be clicked is not changed
// here.
void frmReportEditor::markSaved(bool saved) {
    bSaved = saved;
    canSaveReport->setBackdrop(saved ? Pictures::floppyDisabled() : Pictures::floppy());
}

void frmReportEditor::markChanged() {
    markSaved(false);
    canSaveReport->setEnabled(true);
}

void frmReportEditor::canNewReport_MouseDown() {
    // Asked before Init(), which empties the source and sets bSaved.
    NotSaved();
    Init();
}

// The chooser loads the report it is given without asking again.
void frmReportEditor::canOpenReport_MouseDown() {
    NotSaved();
    mdlMain::ShowReportsToLoad();
}

void frmReportEditor::canSaveReport_MouseDown() {
    SaveReport();
}

void frmReportEditor::canDeleteReport_MouseDown() {
    mdlMain::ShowReportsToDelete();
}

// The preview runs the stored template; unsaved changes do not reach it.
void frmReportEditor::canPreview_MouseDown() {
    // A new report already bears the name "Ohne Titel.krpt" before it has been stored, so a name
    // in sActiveReport does not yet mean that there is a template to run.
    if (!IsReportAvailable(sActiveReport)) {
        mdlMain::MsgBox(
            true,
            QStringLiteral(
                "Dieser Bericht ist noch nicht gespeichert. Bitte speichern Sie diesen."),
            QString(), QStringLiteral("KV-Horatally"));
        return;
    }
    mdlMain::PreviewReport(sActiveReport);
}
