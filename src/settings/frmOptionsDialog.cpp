/*
 * Builds the settings window and switches between its tabs. All controls are direct children of
 * the window at fixed positions; onTab records in m_tabOf which tab each belongs to, and showTab
 * shows the controls of one tab and hides the rest. The constructor creates the controls before it
 * connects them, and SetOptions fills them once the window is shown. Guarded boxes and fields are
 * checked before a change gets through. reopen and reopenOn replace an open window by a new one,
 * which keeps the folders chosen so far.
 */
#include "settings/frmOptionsDialog.h"

#include "fw/OneWindow.h"
#include "fw/WindowPlace.h"
#include "prices/Controls.h"
#include "report/engine/CounterFile.h"
#include "settings/GuardedCheckBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

using prices::place;

namespace {

using Window = fw::OneWindow<frmOptionsDialog>;

// The boxes preselect by index into this list: 0 is "10" for the action log, 2 is "12" for the
// project navigator. An entry put in front would shift both choices.
const QStringList kTextSizes = {QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                                QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("16"),
                                QStringLiteral("18"), QStringLiteral("20")};

// Works on a copy of the control's font, so family and weight stay. Pixels rather than points keep
// the text in proportion to the window, whose positions and sizes are fixed in pixels too.
void setPixels(QWidget* control, int pixels) {
    QFont font = control->font();
    font.setPixelSize(pixels);
    control->setFont(font);
}

// The text starts at the top of the label's rectangle instead of in its vertical middle, so a
// label's first line stays in place however many lines the text wraps into.
QLabel* wrapping(QLabel* label) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The limit also holds for text set from code: QLineEdit cuts what is longer.
QLineEdit* limited(QLineEdit* field, int length) {
    field->setMaxLength(length);
    return field;
}

// The password and its confirmation both get their limit of 15 characters here, so the two fields
// cannot come to differ in what they accept.
QLineEdit* masked(QLineEdit* field) {
    field->setEchoMode(QLineEdit::Password);
    return limited(field, 15);
}

// A path area: several lines, only a vertical scroll bar, changed only through "Wechseln".
QPlainTextEdit* pathArea(QPlainTextEdit* area) {
    // Disabled, the area takes neither focus nor typing, while code can still set its text.
    area->setEnabled(false);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A path may have no blank to break at, so a line may break between any two characters.
    // Without this a long folder name would run out of view, as there is no horizontal scroll bar.
    area->setWordWrapMode(QTextOption::WrapAnywhere);
    return area;
}

// The index has to be set after the entries: filling an empty QComboBox selects its first entry by
// itself, so -1 is what leaves the box without a choice.
QComboBox* popup(QComboBox* box, const QStringList& entries, int selected) {
    box->addItems(entries);
    box->setCurrentIndex(selected);
    return box;
}

// This tip and the three after it are constants because the control and the label beside it both
// show them; a change here reaches both.
const char* const kIdleTip =
    "Stellen Sie hier ein ob KV-Horatally nach der gewünschten Zeit mit der Zeiterfassung "
    "stoppt, sobald nicht mehr mit dem Computer gearbeitet wird. Hinterlegen Sie eine 0 um "
    "diese Funktion zu deaktivieren";
const char* const kTaxesTip =
    "Hier können Sie hinterlegen mit wieviel Prozent Mehrwertsteuer KV-Horatally arbeitet. Dies "
    "ist der allgemeine Steuersatz für alle Projekte wenn bei diesen keine Mehrwertsteuer "
    "hinterlegt wurde. Bei 0 wird keine Mehrwertsteuer verwendet";
const char* const kAutomaticBackupTip =
    "Ist dies aktiv, dann werden die Daten aus KV-Horatally in das obige Verzeichnis geschrieben, "
    "sobald die Anwendung beendet wird. Dies ist sinvoll, wenn Sie die Daten auf ein anderes "
    "System übernehmen möchten oder eine weitere Sicherungskopie, im Klartext, unabhängig von "
    "der Datenbank benötigen!";
const char* const kMoveTip =
    "Ist dies aktiv, dann wird die Datenbank inklusive Ihres Backups in das obige Verzeichnis "
    "verschoben, sobald Sie die Anwendung beenden! In ein Verzeichnis, in dem sich bereits eine "
    "Datenbank von KV-Horatally oder Berichte gleichen Namens mit anderem Inhalt befinden, wird "
    "nicht verschoben: dort wird nichts ersetzt!";

} // namespace

// Gives OneWindow two steps: how to create the window, and how to show it and then fill it through
// SetOptions. What the constructor checks or selects is therefore a starting state and not the
// stored settings.
frmOptionsDialog& frmOptionsDialog::instance() {
    return Window::get([] { return new frmOptionsDialog(); },
                       [](frmOptionsDialog& window) {
                           window.show();
                           window.SetOptions();
                       });
}

bool frmOptionsDialog::exists() {
    return Window::exists();
}

// The order matters. The controls must exist before connectControls and m_counters use their
// pointers. The connections come after the controls have their starting states, so that setting
// those runs no handler. The tab bar already chose its first tab while it was being filled, before
// showTab was connected, so showTab has to be called once by hand; without that the controls of
// all tabs would lie on top of each other.
frmOptionsDialog::frmOptionsDialog() {
    Layout();
    _CreateControls0();
    _CreateControls1();
    connectControls();
    // Ties each number file to the field that edits it and to the title for it.
    m_counters = {{CounterFile::invoice().name, txtInvoiceNumber, CounterFile::invoice().title},
                  {CounterFile::offer().name, txtOfferNumber, CounterFile::offer().title}};
    showTab(Display);
}

void frmOptionsDialog::Layout() {
    // Closing destroys the window, so no reference from instance() may be used after close();
    // reopen() copies what it needs before that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Einstellungen"));
    // CustomizeWindowHint switches off the default title-bar buttons. Title and minimise button
    // are asked for, a close button is not.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::CustomizeWindowHint);
    // Blocks the application's other windows while this one is open, yet show() returns at once,
    // so code after it runs while the window is still open.
    setWindowModality(Qt::ApplicationModal);
    // No layout manages the controls, so they would not follow a change of size. The size is set
    // before centring, which depends on it.
    setFixedSize(528, 306);
    fw::WindowPlace::centre(*this);
}

// Returns the control it was given, so that creating, placing and registering can be nested in one
// assignment. A control that is not passed through here is left alone by showTab and stays visible
// on all tabs unless it is hidden.
template <typename Control> Control* frmOptionsDialog::onTab(Control* control, int tab) {
    m_tabOf.append({control, tab});
    return control;
}

void frmOptionsDialog::_CreateControls0() {
    // The tabs above a plain panel; the controls lie on the window over the panel and are shown
    // with their tab.
    tabOptionsDialog = place(new QTabBar(this), {6, 19, 516, 22});
    // The position of a caption is the number that showTab receives and compares with the tab
    // recorded in m_tabOf. A caption added or moved here therefore needs the same change in the
    // Tab values.
    for (const char* caption :
         {"Anzeige", "Optionen", "Ausdruck", "Passwort", "Speicherort Datenbanken", "Backup"})
        tabOptionsDialog->addTab(QString::fromUtf8(caption));
    setPixels(tabOptionsDialog, 11);
    // All six captions side by side within the panel's width, as the design has them.
    tabOptionsDialog->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 7px; }"));
    // Without scroll buttons the captions have to fit into the 516 pixels of the bar; a longer
    // caption or a seventh one must be checked against that.
    tabOptionsDialog->setUsesScrollButtons(false);
    tabOptionsDialog->setDrawBase(false);
    // Font and style sheet both change the height the bar asks for, so the height is read after
    // them.
    tabOptionsDialog->setFixedHeight(tabOptionsDialog->sizeHint().height());
    const int tabsBottom = 19 + tabOptionsDialog->height();
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    // The panel starts one pixel above the lower edge of the tabs, so that its frame joins them,
    // and ends at 261 whatever their height. With a bar 24 high, tabsBottom is 43, the panel
    // starts at 42 and is 219 high.
    panel->setGeometry(6, tabsBottom - 1, 516, 19 + 242 - tabsBottom + 1);
    // The panel was created after the tab bar and would otherwise cover it where the two overlap.
    panel->lower();
    lblTimes = onTab(place(new QLabel(QStringLiteral("Zeiten:"), this), {50, 69, 52, 21}), Display);
    cmbTimeFormats =
        onTab(place(popup(new QComboBox(this),
                          {QStringLiteral("hh:mm:ss"), QStringLiteral("hh:mm"),
                           QStringLiteral("mm:ss"), QStringLiteral("Industriestunden")},
                          0),
                    {97, 68, 197, 22},
                    "Hier können Sie bestimmen wie die Zeiten im KV-Horatally formatiert werden"),
              Display);
    lblDate = onTab(place(new QLabel(QStringLiteral("Datum:"), this), {50, 105, 52, 21}), Display);
    // No entry is chosen until the window is filled: the stored form names one.
    cmbDateFormats = onTab(
        place(popup(new QComboBox(this),
                    {QStringLiteral("30.05.2003"), QStringLiteral("30. Mai 2003"),
                     QStringLiteral("Di, 30. Mai 2003"), QStringLiteral("Dienstag, 30. Mai 2003")},
                    -1),
              {97, 104, 197, 22},
              "Hier können Sie bestimmen wie die Datumswerte in KV-Horatally formatiert "
              "werden"),
        Display);
    lblAutomaticSleep = onTab(place(wrapping(new QLabel(QStringLiteral("Pause nach"), this)),
                                    {50, 148, 150, 23}, kIdleTip),
                              Options);
    QStringList minutes;
    // Entries run from 0 to 10 without a gap, so an entry's index equals its number of minutes; 0
    // switches the pause off.
    for (int i = 0; i <= 10; ++i)
        minutes << QString::number(i);
    cmbMinutes =
        onTab(place(popup(new QComboBox(this), minutes, -1), {50, 173, 50, 15}, kIdleTip), Options);
    lblMinutes = onTab(place(wrapping(new QLabel(QStringLiteral("Minuten Inaktivität."), this)),
                             {115, 176, 150, 23}, kIdleTip),
                       Options);
    chkPrintWithPrice = onTab(
        place(new QCheckBox(QStringLiteral("Ausdruck mit Stundensatz"), this), {50, 166, 246, 21},
              "Hier können Sie entscheiden ob der Stundensatz auf dem Stundenzettel "
              "erscheinen soll"),
        Printing);
    txtBehindAmount = onTab(place(new QLineEdit(this), {50, 74, 35, 21},
                                  "Hier können Sie hinterlegen, welche Zeichen KV-Horatally "
                                  "hinter dem Geldbetrag auf dem Stundenzettel drucken soll"),
                            Printing);
    txtBeforeAmount = onTab(place(limited(new QLineEdit(this), 5), {50, 108, 35, 21},
                                  "Hier können Sie hinterlegen, welche Zeichen KV-Horatally vor "
                                  "dem Geldbetrag auf dem Stundenzettel drucken soll"),
                            Printing);
    chkAutomaticTime = onTab(
        place(new QCheckBox(QStringLiteral("Automatische Zeiterfassung"), this), {50, 208, 195, 21},
              "Sollen die Anwendungen und Dokumente automatisch aufgezeichnet werden?"),
        Options);
    // Runs before connectControls, so chkAutomaticTime_Action is not called for this starting
    // state.
    chkAutomaticTime->setChecked(true);
    txtTaxes = onTab(place(limited(new QLineEdit(this), 5), {50, 69, 35, 21}, kTaxesTip), Options);
    txtPassword =
        onTab(place(masked(new QLineEdit(this)), {170, 71, 274, 23},
                    "Hinterlegen Sie hier ein Passwort für die aktuelle Datenbank. Dieses wird "
                    "zum Starten von KV-Horatally und bei einigen sensiblen Anzeigen bzw. "
                    "Änderungen benötigt!"),
              Password);
    txtConfirmPassword = onTab(place(masked(new QLineEdit(this)), {170, 105, 274, 23},
                                     "Hier müssen Sie Ihr oben erfasstes Passwort bestätigen!"),
                               Password);
    lblPassword =
        onTab(place(new QLabel(QStringLiteral("optionales Passwort:"), this), {28, 72, 130, 22}),
              Password);
    lblConfirmPassword =
        onTab(place(new QLabel(QStringLiteral("Passwort bestätigen:"), this), {28, 105, 130, 22}),
              Password);
    chkStartTime =
        onTab(place(new QCheckBox(QStringLiteral("Spalte für Startzeit"), this), {50, 189, 200, 20},
                    "Hier können Sie die Spalte für die Startzeit im Aktionslog aus bzw. "
                    "einblenden"),
              Display);
    chkStartTime->setChecked(true);
    chkEndTime =
        onTab(place(new QCheckBox(QStringLiteral("Spalte für Endzeit"), this), {50, 221, 200, 20}),
              Display);
    chkEndTime->setChecked(true);
    chkSilentMode =
        onTab(place(new GuardedCheckBox(QStringLiteral("Silent Mode"), this), {50, 157, 130, 20},
                    "Der \"Silent Mode\" verdeckt alle Beträge in KV-Horatally mit xxx! Dies kann "
                    "von Vorteil sein, wenn Sie diskret beim Kunden oder im Zug arbeiten "
                    "möchten!"),
              Display);
    lblTaxes = onTab(
        place(wrapping(new QLabel(
                  QStringLiteral("% Mehrwertsteuer (0 wenn keine Mwst.! Dies gilt allgemein für "
                                 "alle Projekte, sobald in den Projekteinstellungen keine Mwst "
                                 "hinterlegt wird)"),
                  this)),
              {97, 58, 417, 42}, kTaxesTip),
        Options);
    // The two amount labels are named the other way round from the fields they stand beside.
    lblBeforeAmount =
        onTab(place(wrapping(new QLabel(QStringLiteral("hinter dem Geldbetrag"), this)),
                    {97, 82, 230, 20}),
              Printing);
    lblBehindAmount = onTab(
        place(wrapping(new QLabel(QStringLiteral("vor dem Geldbetrag"), this)), {97, 113, 230, 20}),
        Printing);
    lblExample = onTab(
        place(wrapping(new QLabel(QStringLiteral("Beispiel: 120,50 €"), this)), {50, 144, 230, 20}),
        Printing);
    chkStartStop =
        onTab(place(new QCheckBox(QStringLiteral("Button im Steuerungsfenster"), this),
                    {245, 146, 251, 26},
                    "Hier können Sie bei der automatischen Zeiterfassung einen Button im "
                    "Steuerungsfenster hinterlegen, der eine unten gewünschte Funktion erfüllt"),
              Options);
    chkStartStop->setEnabled(false);
    // Shares its parent with optSleep, so Qt treats the two as one exclusive group: checking one
    // unchecks the other, even while that one is hidden.
    optAction = onTab(
        place(new QRadioButton(QStringLiteral("Tätigkeit hinterlegen"), this), {245, 171, 258, 23},
              "Ist dies aktiviert dann haben Sie einen Button im Steuerungsfenster, mit dem "
              "Sie zu den letzten Programmen bzw. Dokumenten eine Tätigkeit hinterlegen "
              "können"),
        Options);
    optAction->setEnabled(false);
    // The pause stays a stored choice the window keeps but never offers.
    optSleep = place(new QRadioButton(QStringLiteral("Pause"), this), {245, 208, 258, 22},
                     "Ist dies aktiviert, dann haben Sie einen Button im Steuerungsfenster, mit "
                     "dem Sie bei der automatischen Zeiterfassung die Erfassung pausieren können");
    optSleep->setEnabled(false);
    // The button is not passed to onTab, so showTab never makes it visible. It still has to be
    // hidden here, because a child otherwise appears together with its window.
    optSleep->hide();
    txtCurrency = onTab(place(limited(new QLineEdit(this), 1), {50, 130, 35, 20},
                              "Hier können Sie das Währungskennzeichen setzen mit dem "
                              "KV-Horatally arbeitet"),
                        Display);
    lblCurrency = onTab(place(wrapping(new QLabel(QStringLiteral("Währungskennzeichen"), this)),
                              {97, 132, 142, 17}),
                        Display);
    // Draws a frame and a title and is not the parent of what lies inside it. The path area and
    // its button are children of the window, so each is placed in window coordinates and
    // registered for the tab by itself.
    fraBackupFolder =
        onTab(place(new QGroupBox(QStringLiteral("Verzeichnis für die Daten festlegen:"), this),
                    {50, 60, 282, 100}),
              Backup);
}

void frmOptionsDialog::_CreateControls1() {
    txtBackupPath =
        onTab(place(pathArea(new QPlainTextEdit(this)), {57, 82, 179, 70},
                    "Pfad zu dem Verzeichnis indem die Daten aus KV-Horatally gesichert werden"),
              Backup);
    cmdChangeBackupFolder =
        onTab(place(new QPushButton(QStringLiteral("Wechseln"), this), {237, 83, 89, 20},
                    "Hier können Sie das Verzeichnis bestimmen, indem die Daten aus KV-Horatally "
                    "gesichert werden"),
              Backup);
    cmdRecover = onTab(
        place(new QPushButton(QStringLiteral("Recover"), this), {142, 223, 80, 21},
              "Hier können Sie die Datenbank auf den Stand der Daten versetzen, die sich in dem "
              "obigen Verzeichnis befinden! Aber vorsicht!!! Die vorhandenen Daten in der "
              "Datenbank werden gelöscht!!!"),
        Backup);
    cmdBackup = onTab(place(new QPushButton(QStringLiteral("Backup"), this), {50, 223, 80, 21},
                            "Hier können Sie sofort die Daten in das Verzeichnis oben speichern"),
                      Backup);
    // The box carries no text, because a check box does not wrap its caption. The wrapping label
    // lblAutomaticTime beside it holds the text, and a click on that label does not change the
    // box.
    chkAutomaticBackup =
        onTab(place(new GuardedCheckBox(this), {50, 165, 15, 40}, kAutomaticBackupTip), Backup);
    setPixels(chkAutomaticBackup, 11);
    fraDatabasePath = onTab(
        place(new QGroupBox(QStringLiteral("Verzeichnis für die Datenbanken festlegen:"), this),
              {55, 65, 282, 100},
              "Ein Verzeichnis das von Ihren Backup beachtet wird, wäre hier sinnvoll!"),
        DatabaseFolder);
    txtDatabasePath =
        onTab(place(pathArea(new QPlainTextEdit(this)), {61, 87, 179, 70},
                    "Dies ist der Pfad zum Verzeichnis, indem sich die aktuelle Datenbank und "
                    "Ihre Sicherungskopie befindet!"),
              DatabaseFolder);
    cmdChangeDatabasePath =
        onTab(place(new QPushButton(QStringLiteral("Wechseln"), this), {242, 88, 89, 20},
                    "Hier können Sie das Verzeichnis bestimmen in dem sich die KV-Horatally "
                    "Datenbank mit Ihrer Sicherungskopie befindet!"),
              DatabaseFolder);
    chkCopyDeleteOldDatabase =
        onTab(place(new GuardedCheckBox(this), {55, 180, 20, 57}, kMoveTip), DatabaseFolder);
    setPixels(chkCopyDeleteOldDatabase, 11);
    // The longer tip is joined in a temporary QByteArray that lives until the end of this
    // statement, so the pointer from constData() may be used during the call to place but not
    // kept.
    lblCopyDeleteOldDatabase =
        onTab(place(wrapping(new QLabel(
                        QStringLiteral("Achtung! Beim nächstem Beenden von \nKV-Horatally, die "
                                       "Datenbanken aus dem bisherigen Verzeichnis in das neue "
                                       "verschieben! Die Berichte werden in das neue Verzeichnis "
                                       "kopiert! Datenbanken und Berichte, die sich dort bereits "
                                       "befinden, werden nie ersetzt!"),
                        this)),
                    {77, 175, 431, 75},
                    (QByteArray(kMoveTip) + " Die Berichte werden in das neue Verzeichnis kopiert; "
                                            "Berichte, die dort mit gleichem Inhalt liegen, "
                                            "bleiben, wie sie sind.")
                        .constData()),
              DatabaseFolder);
    setPixels(lblCopyDeleteOldDatabase, 11);
    // Despite its name this label explains chkAutomaticBackup, not chkAutomaticTime.
    lblAutomaticTime = onTab(
        place(wrapping(new QLabel(
                  QStringLiteral("Beim Beenden von KV-Horatally die Daten in das "
                                 "Backup-Verzeichnis schreiben! Ein Backup kann ebenfalls "
                                 "interessant sein, sobald Sie die Daten auf ein anderes System "
                                 "übernehmen möchten!"),
                  this)),
              {72, 166, 416, 45}, kAutomaticBackupTip),
        Backup);
    GroupBox1 = onTab(
        place(new QGroupBox(QStringLiteral("Aktionen sobald die Anwendung deaktiviert wird"), this),
              {50, 101, 399, 41},
              "Hier können Sie bestimmen, welche Fenster beim deaktivieren der Anwendung "
              "ausgeblendet werden"),
        Options);
    chkHideProjectSwitch =
        onTab(place(new QCheckBox(QStringLiteral("Projektnavigator ausblenden"), this),
                    {245, 118, 204, 20},
                    "Sobald Sie die Anwendung verlassen wird der Projektnavigator ausgeblendet"),
              Options);
    chkHideProjectWindow = onTab(
        place(new QCheckBox(QStringLiteral("Projektfenster ausblenden"), this), {65, 118, 180, 17},
              "Sobald Sie die Anwendung verlassen wird das Projektfenster ausgeblendet"),
        Options);
    chkHideProjectWindow->setChecked(true);
    fraTextSize = onTab(
        place(new QGroupBox(QStringLiteral("Schriftgröße"), this), {306, 54, 193, 72}), Display);
    lblTextSizeActionLog =
        onTab(place(new QLabel(QStringLiteral("Aktionslog:"), this), {316, 74, 71, 20}), Display);
    cmbTextSizeActionLog =
        onTab(place(popup(new QComboBox(this), kTextSizes, 0), {421, 73, 58, 17}), Display);
    cmbTextSizeProjectNavigator =
        onTab(place(popup(new QComboBox(this), kTextSizes, 2), {421, 100, 58, 20}), Display);
    lblTextSizeProjectNavigator = onTab(
        place(new QLabel(QStringLiteral("Projektnavigator:"), this), {316, 100, 104, 20}), Display);
    // The length comes from CounterFile, so the field and the counter files share one limit.
    txtInvoiceNumber =
        onTab(place(limited(new QLineEdit(this), CounterFile::kMaxDigits), {258, 88, 101, 23},
                    "Die aktuelle Rechnungsnummer, die in das Feld <KVHT-Load "
                    "InvoiceNumber> geladen wird"),
              Printing);
    fraInvoiceNumber = onTab(
        place(new QGroupBox(QStringLiteral("aktuelle Rechnungsnummer"), this), {246, 65, 198, 55}),
        Printing);
    fraOfferNumber = onTab(
        place(new QGroupBox(QStringLiteral("aktuelle Angebotsnummer"), this), {246, 127, 198, 55}),
        Printing);
    txtOfferNumber =
        onTab(place(limited(new QLineEdit(this), CounterFile::kMaxDigits), {258, 152, 101, 23},
                    "Die aktuelle Angebotsnummer, die in das Feld <KVHT-Load "
                    "OfferNumber> geladen wird"),
              Printing);
    // This button and the OK button are not registered with onTab, so they stay visible whichever
    // tab is shown.
    cmdBreak = place(new QPushButton(QStringLiteral("Abbrechen"), this), {341, 268, 84, 21},
                     "Hier können Sie die Einstellungen verlassen ohne etwas zu ändern");
    cmdOptionsOk = prices::makeBold(place(new QPushButton(QStringLiteral("OK"), this),
                                          {437, 268, 84, 21}, "Einstellungen übernehmen"));
    // As default button it is pressed by the Enter key, also while a line edit has the focus.
    cmdOptionsOk->setDefault(true);
    // The controls lie on the window above the tab panel; the group boxes only draw frames, so
    // every other control is lifted above them (the invoice number is made before its frame).
    for (const auto& [control, tab] : m_tabOf) {
        // Frames are told apart by their class, so a new control needs no entry here. A group box
        // left above a control would take the mouse clicks meant for it.
        if (!qobject_cast<QGroupBox*>(control))
            control->raise();
    }
}

// Runs once, after all controls exist. The toggled signals connected here also fire when code
// changes a box, whereas the guards set below are asked for changes by the user.
void frmOptionsDialog::connectControls() {
    connect(tabOptionsDialog, &QTabBar::currentChanged, this, &frmOptionsDialog::showTab);
    connect(chkAutomaticTime, &QCheckBox::toggled, this,
            &frmOptionsDialog::chkAutomaticTime_Action);
    connect(chkStartStop, &QCheckBox::toggled, this, &frmOptionsDialog::chkStartStop_Action);
    connect(chkCopyDeleteOldDatabase, &QCheckBox::toggled, this,
            &frmOptionsDialog::chkCopyDeleteOldDatabase_Action);
    connect(cmdChangeBackupFolder, &QPushButton::clicked, this,
            &frmOptionsDialog::cmdChangeBackupFolder_Action);
    connect(cmdChangeDatabasePath, &QPushButton::clicked, this,
            &frmOptionsDialog::cmdChangeDatabasePath_Action);
    connect(cmdBackup, &QPushButton::clicked, this, &frmOptionsDialog::cmdBackup_Action);
    connect(cmdRecover, &QPushButton::clicked, this, &frmOptionsDialog::cmdRecover_Action);
    // The MouseDown methods and the guard answer in opposite senses: a method returns true when
    // the box must stay as it is, a guard returns true when it may change. Hence the negation.
    const auto guard = [this](QCheckBox* box, bool (frmOptionsDialog::*mouseDown)()) {
        // The cast is unchecked, so a box passed to this helper must have been created as a
        // GuardedCheckBox, as the three below are.
        static_cast<GuardedCheckBox*>(box)->setGuard(
            [this, mouseDown] { return !(this->*mouseDown)(); });
    };
    guard(chkSilentMode, &frmOptionsDialog::chkSilentMode_MouseDown);
    guard(chkAutomaticBackup, &frmOptionsDialog::chkAutomaticBackup_MouseDown);
    guard(chkCopyDeleteOldDatabase, &frmOptionsDialog::chkCopyDeleteOldDatabase_MouseDown);
    // textEdited fires for the user's input but not for setText, so filling the field from code
    // does not count as a changed password.
    connect(txtPassword, &QLineEdit::textEdited, this, [this] { m_passwordEdited = true; });
    // These fields send their events through eventFilter first, which passes them on to
    // filterGuardedField when guardedField answers for the field.
    for (QLineEdit* field : {txtPassword, txtInvoiceNumber, txtOfferNumber})
        field->installEventFilter(this);
    connect(cmdOptionsOk, &QPushButton::clicked, this, &frmOptionsDialog::cmdOptionsOk_Action);
    connect(cmdBreak, &QPushButton::clicked, this, &frmOptionsDialog::cmdBreak_Action);
    // QLineEdit has no signal that reports every loss of focus, so the two amount fields are
    // watched for FocusOut in eventFilter.
    txtBeforeAmount->installEventFilter(this);
    txtBehindAmount->installEventFilter(this);
}

void frmOptionsDialog::showTab(int tab) {
    // A focus in a control that goes would move on by itself, into a guarded field perhaps.
    for (const auto& [control, itsTab] : m_tabOf) {
        // This pass has to finish before anything is hidden. If txtBeforeAmount has the focus when
        // its tab is left, the focus goes to the tab bar first, txtBeforeAmount_LostFocus runs
        // through the event filter, and then the field disappears.
        if (itsTab != tab && control == focusWidget())
            tabOptionsDialog->setFocus(Qt::OtherFocusReason);
    }
    // Sets every registered control, so the result does not depend on which tab was shown before.
    for (const auto& [control, itsTab] : m_tabOf)
        control->setVisible(itsTab == tab);
}

bool frmOptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    // The two amount fields are just observed: their event goes on to the base class below and
    // still reaches the field. For a guarded field the result of filterGuardedField decides, and
    // true keeps the event from the field.
    if (event->type() == QEvent::FocusOut && watched == txtBeforeAmount)
        txtBeforeAmount_LostFocus();
    else if (event->type() == QEvent::FocusOut && watched == txtBehindAmount)
        txtBehindAmount_LostFocus();
    else if (guardedField(watched))
        return filterGuardedField(static_cast<QLineEdit*>(watched), event);
    return QDialog::eventFilter(watched, event);
}

void frmOptionsDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange arrives both when the window becomes active and when it stops being so;
    // isActiveWindow leaves just the first case.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

// Moves to the tab a flag asks for, once: the flag is cleared, so a later return to the window
// leaves the user's tab alone. If both flags are set, the second choice stands and Backup is
// shown. setCurrentIndex reaches showTab through currentChanged.
void frmOptionsDialog::Event_Activate() {
    if (bchkCopyDeleteError) {
        tabOptionsDialog->setCurrentIndex(DatabaseFolder);
        bchkCopyDeleteError = false;
    }
    if (bchkAutomaticBackupError) {
        tabOptionsDialog->setCurrentIndex(Backup);
        bchkAutomaticBackupError = false;
    }
}

frmOptionsDialog& frmOptionsDialog::reopen() {
    std::optional<FolderChoice> chosen;
    // Asked first because instance() would create a window where none is open.
    if (exists()) {
        // A copy, as the window that owns the folders is closed in the next step. The folders are
        // the one choice carried over; what else was entered without OK is lost.
        chosen = instance().m_folders;
        instance().close();
    }
    frmOptionsDialog& window = instance();
    // With no earlier window chosen stays empty, and the new window keeps the folders it has set
    // up itself. Otherwise the copy replaces them and showFolderChoice brings them into view.
    if (chosen) {
        window.m_folders = *chosen;
        window.showFolderChoice();
    }
    return window;
}

// Knows two targets: DatabaseFolder, and Backup for every other value.
void frmOptionsDialog::reopenOn(Tab tab) {
    frmOptionsDialog& window = reopen();
    if (tab == DatabaseFolder)
        window.bchkCopyDeleteError = true;
    else
        window.bchkAutomaticBackupError = true;
    // A window that is already active gets no further activation event, so the switch is made
    // directly. Otherwise changeEvent makes it later; the cleared flag keeps it from happening
    // twice.
    if (window.isActiveWindow())
        window.Event_Activate();
}
