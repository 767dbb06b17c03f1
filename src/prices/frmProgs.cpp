/*
 * Shows and edits the settings of one project: its price list, rate, VAT and options.
 * m_shownProject names the project whose values the controls hold, which during a switch differs
 * from the one in the combo box; the old project is therefore saved before the name moves on and
 * the new one is loaded. Deleting goes straight to CPrefs, adding, editing and copying go through
 * their own windows, and closing saves once more if the database is open. instance() also shows
 * the window, so code that only wants to look has to ask exists() first.
 */
#include "prices/frmProgs.h"

#include "common/MenuItems.h"
#include "common/mdlMain_menus.h"
#include "common/mdlMain_readamount.h"
#include "db/AccessState.h"
#include "db/CPrefs.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/FieldFit.h"
#include "fw/ListBox.h"
#include "fw/WindowPlace.h"
#include "log/LogRowWriter.h"
#include "prices/Controls.h"
#include "prices/Log.h"
#include "prices/frmCopyPrice.h"
#include "prices/mdlMain_editprog.h"
#include "prices/mdlMain_prices.h"
#include "prices/mdlMain_priceswindows.h"
#include "projects/mdlMain_navigator.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recordingstate.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

using prices::message;
using prices::place;

namespace {

QPointer<frmProgs>& current() {
    static QPointer<frmProgs> window;
    return window;
}

const QString kNoEntry = QStringLiteral("Sie haben kein Programm bzw. Dokument gewählt!");
// The four item texts are both the labels of the popup and what conCopyPrices_Action compares, so
// they must stay different from each other.
const QString kItemAdd = QStringLiteral("Programm bzw. Dokument hinzufügen");
const QString kItemEdit = QStringLiteral("Programm bzw. Dokument bearbeiten");
const QString kItemCopy = QStringLiteral("Programm bzw. Dokument in Projekt kopieren");
const QString kItemDelete = QStringLiteral("Programm bzw. Dokument aus dem Projekt entfernen");

} // namespace

frmProgs& frmProgs::instance() {
    // The pointer is set before show() and Event_Open(), so a call to instance() made while the
    // window loads finds this window instead of building a second one.
    if (!current()) {
        current() = new frmProgs();
        current()->show();
        current()->Event_Open();
    }
    return *current();
}

bool frmProgs::exists() {
    return !current().isNull();
}

frmProgs::frmProgs() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Projekteinstellungen"));
    setFixedSize(457, 407);
    // The controls have to exist before connectControls uses their pointers for signals and event
    // filters.
    makeControls();
    connectControls();
    fw::WindowPlace::centre(*this);
}

void frmProgs::makeControls() {
    lstPrograms = place(
        new fw::ListBox(this), {0, 51, 457, 265},
        "Dies ist die Liste mit den aktuell hinterlegten Programmen bzw. Dokumenten. Sie finden "
        "ebenfalls den Stundensatz für ein Programm bzw. Dokument. Wenn \"Alles speichern\" aus "
        "ist, dann werden nur diese Programme bzw. Dokumente aufgezeichnet. Der angezeigte "
        "Stundensatz wird jedem Fall zu einem Programm bzw. Dokument einbezogen");
    lstPrograms->setColumns(2, 2);
    lstPrograms->setHasHeading(true);
    lstPrograms->setHeading(0, QStringLiteral("Programm - Dokument"));
    lstPrograms->setHeading(1, QStringLiteral("Stundensatz"));
    // The columns take 440 of the list's 457 pixels, which leaves 17 beside them, where the
    // vertical scroll bar always stands.
    lstPrograms->setColumnWidths(QStringLiteral("220,220"));
    lstPrograms->setSelectionMode(QAbstractItemView::SingleSelection);
    lstPrograms->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstPrograms->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdAddProgram = place(new QPushButton(QStringLiteral("Hinzufügen"), this), {7, 367, 82, 20},
                          "Hier können Sie ein weiteres Programm bzw. Dokument hinzufügen");
    cmdEditProgram = place(new QPushButton(QStringLiteral("Bearbeiten"), this), {95, 367, 79, 20},
                           "Hier können Sie den Stundensatz eines Programmes bzw. Dokuments "
                           "ändern. Bitte markieren Sie das gewünschte in der Liste");
    cmdDeleteProgram = place(new QPushButton(QStringLiteral("Löschen"), this), {266, 367, 79, 20},
                             "Hier können Sie ein hinterlegtes Programm bzw. Dokument löschen. "
                             "Bitte markieren Sie das gewünschte in der Liste");
    cmbProjects = place(new QComboBox(this), {79, 3, 335, 20},
                        "Hier können Sie zu einen anderen Projekt wechseln");
    lblProjects = place(new QLabel(QStringLiteral("Für Projekt:"), this), {7, 3, 70, 20}, nullptr);
    conCopyPrices = new QMenu(this);
    chkMaster = place(
        new QCheckBox(QStringLiteral("Diese Projekteinstellungen als Master verwenden"), this),
        {8, 318, 320, 23},
        "Als \"Master\" werden die Einstellungen bei diesem Projekt als Vorlage "
        "hinterlegt! Jedes neu angelegte Projekt übernimmt die Einstellungen von dem "
        "\"Master\"!");
    chkLogAll = place(new QCheckBox(QStringLiteral("Alles speichern"), this), {332, 320, 118, 20},
                      "Hier können Sie bestimmen, daß alle Programme bzw. Dokumente hinterlegt "
                      "werden, unabhängig von den oben hinterlegten Programmen bzw. Dokumenten");
    txtProjectPrice = place(new QLineEdit(this), {350, 26, 59, 20},
                            "Hier können Sie einen festen Stundensatz für Tätigkeiten hinterlegen. "
                            "Ist auf Programm- oder Dokumentenebene kein Stundensatz hinterlegt, "
                            "dann wird dieser Stundensatz als Basis gesetzt!");
    lblProjectPrice = place(new QLabel(QStringLiteral("Stundensatz:"), this), {266, 27, 80, 20},
                            "Fester Stundensatz für Aktionen");
    txtProjectTaxes =
        place(new QLineEdit(this), {79, 26, 59, 20},
              "Hier kann der Mehrwertsteuersatz für dieses Projekt hinterlegt werden");
    // Six characters hold a rate such as "100,00".
    txtProjectTaxes->setMaxLength(6);
    lblProjectTaxes = place(new QLabel(QStringLiteral("MwSt:"), this), {7, 26, 66, 20}, nullptr);
    chkWithMwSt = place(
        new QCheckBox(QStringLiteral("Die Buchungen im Projekt enthalten bereits die MwSt"), this),
        {8, 340, 361, 25},
        "Hier können Sie entscheiden ob die Buchungen im Aktionslog bereits die Mehrwertsteuer "
        "enthalten. In diesem Fall wird der Mehrwertsteuerbetrag nicht in die Gesamtsumme "
        "einbezogen. Dies kann sinvoll sein, wenn Sie z. B. Kontodaten in einem Projekt verwalten");
    cmdCopyPrice = place(new QPushButton(QStringLiteral("Kopieren"), this), {180, 367, 79, 20},
                         "Kopieren Sie die markierte Einstellungen zu einem Projekt bzw. Dokument "
                         "in ein anderes Projekt");
    cmdAdd = place(new QPushButton(QStringLiteral("Übernehmen"), this), {357, 367, 93, 20},
                   "Hier können Sie die Liste schließen");
    // In a plain widget this flag does not make Return press the button, as it would in a dialog;
    // keyPressEvent does that.
    cmdAdd->setDefault(true);
    cmdWithoutTaxes = place(new QPushButton(QStringLiteral("ohne MwSt"), this), {146, 27, 84, 19},
                            "Hinterlegen Sie hier, daß in diesem Projekt kein Mehrwertsteuersatz "
                            "vorhanden ist");
    // Comes after the VAT and rate controls are made, since it measures from the VAT label and
    // moves the rate field with its label.
    placeProjectPrice();
    const QList<QWidget*> tabOrder = {
        lstPrograms, cmdAddProgram,   cmdEditProgram,  cmdCopyPrice, cmdDeleteProgram,
        cmbProjects, txtProjectTaxes, txtProjectPrice, chkMaster,    chkLogAll,
        chkWithMwSt, cmdAdd,          cmdWithoutTaxes};
    // setTabOrder links two widgets at a time, so the pairs have to follow each other, each
    // beginning with the widget that ended the last.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

// The largest rate shows whole: a field too narrow for it takes the row's right end, as far from
// the window's edge as the row begins, and grows to the left, its label staying before it.
void frmProgs::placeProjectPrice() {
    const QString largest = mdlMain::LargestAmountText();
    // If the largest amount fits, the design place stays untouched.
    if (fw::widthToShow(*txtProjectPrice, largest) <= txtProjectPrice->width())
        return;
    // right() is the last pixel inside the field, hence the + 1. With the design places the field
    // ends at 350 + 59 = 409 and the VAT label begins at 7, so the shift is 457 - 7 - 409 = 41:
    // the field moves to 391 and ends at 450, 7 pixels from the edge.
    const int shift = width() - lblProjectTaxes->x() - (txtProjectPrice->geometry().right() + 1);
    for (QWidget* control : std::initializer_list<QWidget*>{txtProjectPrice, lblProjectPrice})
        control->move(control->x() + shift, control->y());
    // The field grows at its left edge now that its right end is settled; the label is passed
    // along so that it gives way.
    fw::widenToShow(*txtProjectPrice, largest, Qt::LeftEdge, {lblProjectPrice});
}

void frmProgs::connectControls() {
    connect(cmdAddProgram, &QPushButton::clicked, this, &frmProgs::cmdAddProgram_Action);
    connect(cmdEditProgram, &QPushButton::clicked, this, &frmProgs::cmdEditProgram_Action);
    connect(cmdDeleteProgram, &QPushButton::clicked, this, &frmProgs::cmdDeleteProgram_Action);
    connect(cmdCopyPrice, &QPushButton::clicked, this, &frmProgs::cmdCopyPrice_Action);
    connect(cmdAdd, &QPushButton::clicked, this, &frmProgs::cmdAdd_Action);
    connect(cmdWithoutTaxes, &QPushButton::clicked, this, &frmProgs::cmdWithoutTaxes_Action);
    // toggled and currentIndexChanged also fire when code changes a control, not only on a click.
    // Code that fills these controls has to reckon with their handlers or block the signals, as
    // FillProjects does.
    connect(chkMaster, &QCheckBox::toggled, this, &frmProgs::chkMaster_Action);
    connect(chkLogAll, &QCheckBox::toggled, this, &frmProgs::chkLogAll_Action);
    connect(chkWithMwSt, &QCheckBox::toggled, this, &frmProgs::chkWithMwSt_Action);
    connect(cmbProjects, &QComboBox::currentIndexChanged, this, &frmProgs::cmbProjects_Change);
    connect(lstPrograms, &QTreeWidget::itemDoubleClicked, this, &frmProgs::lstPrograms_DoubleClick);
    // The popup's actions are made anew at each opening, so the menu itself is connected once and
    // the chosen item is known by its text.
    connect(conCopyPrices, &QMenu::triggered, this,
            [this](QAction* action) { conCopyPrices_Action(action->text()); });
    // Pressing the popup by mouse, key or wheel stores the shown project first; a field's loss
    // of focus stores its value.
    cmbProjects->installEventFilter(this);
    txtProjectPrice->installEventFilter(this);
    txtProjectTaxes->installEventFilter(this);
    // Key presses arrive at the list itself but mouse presses at its viewport, so both need the
    // filter.
    lstPrograms->installEventFilter(this);
    lstPrograms->viewport()->installEventFilter(this);
}

void frmProgs::Event_Open() {
    SetSettings(true);
    // Looked at only after the loading has filled the box. Without a project there is nothing the
    // settings could belong to, so the controls stay disabled until cmbProjects_Change sees a
    // chosen one.
    if (cmbProjects->currentIndex() < 0)
        setProjectControlsEnabled(false);
    mdlMain::SetMenuCheck(QStringLiteral("frmPrograms"), true);
}

void frmProgs::FillProjects() {
    // Without the blocker, filling the box would run cmbProjects_Change and save and load settings
    // in the middle of it. As that handler stays silent, m_shownProject has to be set by hand
    // below.
    const QSignalBlocker quiet(cmbProjects);
    mdlMain::FillProjectsCombo(*cmbProjects, false);
    m_shownProject = cmbProjects->currentText();
}

double frmProgs::shownKey() const {
    // Looked up from the name at each call, so the key follows m_shownProject and there is no
    // second field to keep in step.
    return mdlMain::GetProjectKey(m_shownProject);
}

void frmProgs::FillProgramList() {
    // The list is always rebuilt as a whole from the stored entries of the shown project.
    lstPrograms->DeleteAllRows();
    CPrefs prefs;
    prefs.GetAvailiblePrograms(shownKey());
    const bool masked = AccessState::RatesHidden();
    // The names, prices and ignore flags are parallel lists, and their entries are read from index
    // 1 on.
    for (int i = 1; i < prefs.sProgramName.size(); ++i) {
        // The mask replaces the text in the cell, so the rate cannot be read back from the list;
        // the copy window fetches the stored one in that case.
        const QString rate = masked ? mdlMain::sgCurrency + QStringLiteral("x.xx")
                                    : LogRowWriter::amountText(prefs.dPrice[i]);
        const int row = lstPrograms->AddRow({prefs.sProgramName[i], rate});
        lstPrograms->topLevelItem(row)->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // Only ignored entries go on to be set in bold italics, in both columns.
        if (!prefs.bIgnoreProgram[i])
            continue;
        for (int column : {0, 1}) {
            lstPrograms->setCellBold(row, column, true);
            lstPrograms->setCellItalic(row, column, true);
        }
    }
    // No row is selected after a rebuild. A second press of Delete therefore does not remove the
    // entry that moved up.
    lstPrograms->setListIndex(-1);
}

void frmProgs::setProjectControlsEnabled(bool enabled) {
    // The project box is not in this list: it has to stay usable, since choosing a project there
    // is what enables the others.
    for (QWidget* control : std::initializer_list<QWidget*>{
             txtProjectTaxes, txtProjectPrice, chkMaster, chkLogAll, chkWithMwSt, cmdAddProgram,
             cmdCopyPrice, cmdDeleteProgram, cmdEditProgram})
        control->setEnabled(enabled);
}

// Tells the user itself when no row is selected, so a caller only has to stop on false.
bool frmProgs::rowSelected() {
    if (lstPrograms->ListIndex() >= 0)
        return true;
    message(kNoEntry);
    return false;
}

void frmProgs::editSelected() {
    // Needs a selected row, which the callers check beforehand. The entry and its project are set
    // before the window is shown.
    mdlMain::SetEditProg(lstPrograms->Cell(lstPrograms->ListIndex(), 0), m_shownProject);
    mdlMain::ShowEditProg();
}

void frmProgs::lstPrograms_DoubleClick() {
    if (rowSelected())
        editSelected();
}

void frmProgs::cmdEditProgram_Action() {
    lstPrograms_DoubleClick();
}

void frmProgs::cmdAddProgram_Action() {
    mdlMain::ShowAddProg();
}

void frmProgs::cmdDeleteProgram_Action() {
    if (rowSelected())
        DeleteProgram();
}

void frmProgs::DeleteProgram() {
    // Deletes at once, without a question, whether the button, the popup or the Delete key asked
    // for it. The row must be selected, and its name is read before the list is rebuilt.
    CPrefs().DeleteProgram(lstPrograms->Cell(lstPrograms->ListIndex(), 0), shownKey());
    FillProgramList();
}

bool frmProgs::lstPrograms_MouseDown(bool contextual) {
    if (contextual) {
        conCopyPrices_Open();
        // popup() returns at once, unlike exec(), so the mouse press still goes on to the list
        // while the menu is open. The choice arrives later in conCopyPrices_Action.
        conCopyPrices->popup(QCursor::pos());
    }
    return false;
}

bool frmProgs::Event_KeyDown(int character) {
    // DeleteProgram and editSelected read the selected row without checking it, so no key may get
    // past this point without one.
    if (lstPrograms->ListIndex() < 0)
        return false;
    if (character == 127 && !bKeyPressed) {
        bKeyPressed = true;
        DeleteProgram();
        return true;
    }
    if (character == 13 && !bKeyPressed) {
        bKeyPressed = true;
        editSelected();
        return true;
    }
    bKeyPressed = false;
    return false;
}

namespace {

// Turns Qt keys into the character codes that Event_KeyDown compares: 127 for both deleting keys
// and 13 for Return and Enter. A key without text, such as Shift alone, gives 0.
int characterOf(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return 127;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    default:
        return key.text().isEmpty() ? 0 : key.text().at(0).unicode();
    }
}

} // namespace

bool frmProgs::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The filter sees the event before the box does, so the fields are saved while they still
    // belong to the shown project. The event is not consumed here, and the box still opens or
    // moves.
    if (watched == cmbProjects &&
        (type == QEvent::MouseButtonPress || type == QEvent::Wheel || type == QEvent::KeyPress))
        cmbProjects_MouseDown();
    if (type == QEvent::FocusOut && watched == txtProjectPrice)
        txtProjectPrice_LostFocus();
    if (type == QEvent::FocusOut && watched == txtProjectTaxes)
        txtProjectTaxes_LostFocus();
    if (watched == lstPrograms->viewport() && type == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A press with Control held opens the popup just as the right button does.
        lstPrograms_MouseDown(mouse->button() == Qt::RightButton ||
                              mouse->modifiers().testFlag(Qt::ControlModifier));
    }
    // In the list, Delete and Return belong to the entry: they never press "Übernehmen".
    if (watched == lstPrograms && type == QEvent::KeyPress) {
        const int character = characterOf(*static_cast<QKeyEvent*>(event));
        Event_KeyDown(character);
        // True ends Delete and Return here even when no row was selected. False lets the list have
        // the other keys, so the arrows still move the selection.
        return character == 127 || character == 13;
    }
    return QWidget::eventFilter(watched, event);
}

// Return, Enter and Escape elsewhere in the window press "Übernehmen", the default and cancel
// button.
void frmProgs::keyPressEvent(QKeyEvent* event) {
    // A key gets here only if the focused control left it unhandled. Return in the list never
    // does, as the event filter ends it.
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        cmdAdd_Action();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmProgs::cmbProjects_MouseDown() {
    SaveSettings();
}

void frmProgs::cmbProjects_Change() {
    // The order matters: with A shown and B picked, the fields still hold A's values, so they are
    // saved while m_shownProject is A. Only then does the name become B and B's settings are
    // loaded. Moving the name first would put A's values under B.
    SaveSettings();
    m_shownProject = cmbProjects->currentText();
    SetSettings(false);
    // Undoes the disabling in Event_Open as soon as a project is chosen.
    if (cmbProjects->currentIndex() >= 0)
        setProjectControlsEnabled(true);
    update();
}

void frmProgs::cmdCopyPrice_Action() {
    // The copy window takes its entry from the row selected here, so a row is required before it
    // opens.
    if (rowSelected())
        mdlMain::ShowCopyPrice();
}

void frmProgs::conCopyPrices_Open() {
    // clear() removes the items of the last opening; without it the four would pile up.
    conCopyPrices->clear();
    for (const QString& item : {kItemAdd, kItemEdit, kItemCopy, kItemDelete})
        conCopyPrices->addAction(item);
}

void frmProgs::conCopyPrices_Action(const QString& item) {
    if (item == kItemAdd) {
        // Adding needs a project to add to; the button is disabled without one.
        if (m_shownProject.isEmpty())
            message(QStringLiteral("Sie haben kein Projekt ausgewählt! Wählen Sie ein Projekt!"));
        else
            mdlMain::ShowAddProg();
        return;
    }
    // Adding, handled above, needs no row; the three items below all work on the selected one.
    if (!rowSelected())
        return;
    if (item == kItemEdit)
        editSelected();
    else if (item == kItemCopy)
        mdlMain::ShowCopyPrice();
    else if (item == kItemDelete)
        DeleteProgram();
}

frmProgs::~frmProgs() {
    // Done in the destructor rather than in closeEvent, so it also happens when the window is
    // deleted without being closed.
    AccessState::LockRates();
}

void frmProgs::closeEvent(QCloseEvent* event) {
    // At the quit the database may be closed before the window.
    const bool database = recording::databaseOpen();
    if (database)
        storeAndRefresh();
    else
        qCInfo(lcPrices) << "project settings closed without a database: nothing stored";
    mdlMain::SetMenuCheck(QStringLiteral("frmPrograms"), false);
    // The menu item may be null, so it is tested before isChecked(). The switcher is touched only
    // while the database is open.
    if (database && mnuProjectSwitcher() && mnuProjectSwitcher()->isChecked()) {
        mdlMain::ShowProjectSwitcher(false);
        // The settings change pictures, not sets: what the user had open stays open.
        mdlMain::RefillProjectSwitcher();
    }
    // The copy window reads its entry from this one and could not copy anything once this is gone,
    // so it closes too. exists() keeps instance() from creating one just to close it.
    if (frmCopyPrice::exists())
        frmCopyPrice::instance().close();
    // An accepted close deletes the window through WA_DeleteOnClose, so the next instance() builds
    // and loads a new one.
    event->accept();
}

void frmProgs::storeAndRefresh() {
    // Saved first, so that the VAT state and the main view are renewed after the changes are
    // stored. SetTaxes is given the active project, which need not be the one shown in this
    // window.
    SaveSettings();
    mdlMain::SetTaxes(mdlMain::sgActiveProject, mdlMain::sgActiveProjectSet);
    MainView::Refresh();
}
