/*
 * Runs the modal window that turns a file of another application into one the import window can
 * read. The chosen system decides which applications are offered, and the text of the chosen entry
 * is itself the key to a file filter and a conversion in a static table. The convert button leads
 * through an optional notice, the file dialog, the conversion and a message to the import window,
 * which opens above this one with the result. The entry for a missing application opens a mail
 * instead. One instance is current at a time; closing drops it, so the next call builds a fresh
 * one.
 */
#include "exchange/frmMainKVHTConvert.h"

#include "common/Pictures.h"
#include "common/mdlMain_messages.h"
#include "exchange/CConvert.h"
#include "exchange/Log.h"
#include "exchange/frmImport.h"
#include "exchange/mdlMain_exchange.h"
#include "fw/Canvas.h"
#include "fw/ElidedComboBox.h"
#include "fw/FileChooser.h"
#include "fw/WindowPlace.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace {

// The pointer turns null by itself when the window is destroyed, so it can't dangle; done() clears
// it earlier, as soon as the window closes.
QPointer<frmMainKVHTConvert>& current() {
    static QPointer<frmMainKVHTConvert> window;
    return window;
}

const QString kTitle = QStringLiteral("KV-Horatally");
const QString kMacOS = QStringLiteral("Mac OS X");
const QString kWindows = QStringLiteral("Windows");
const QString kSymbian = QStringLiteral("Symbian OS UIQ");
const QString kMemoVault = QStringLiteral("MemoVaultPlus");
const QString kICal = QStringLiteral("ICS/ICal (Können Sie direkt importieren und ist eine "
                                     "optionale Funktion für Sie!)");
const QString kBankXCategory = QStringLiteral("Bank X (Kategorie nach Kosten/Erträge)");
const QString kBankXComment = QStringLiteral("Bank X (Buchungstext nach Kosten/Erträge)");
// Stands last in the list of each system and has no row in applications(), so choosing it sends a
// mail and the convert button does nothing for it.
const QString kRequest = QStringLiteral("Ihnen fehlt eine Anwendung? Schreiben Sie uns und evtl. "
                                        "implementieren wir diese Schnittstelle für Sie!");
const QString kTextFiles = QStringLiteral("Textdateien (*.txt)");

// An application whose files the window converts.
struct Application {
    // A reference, so it must be bound to a string that outlives the static table, as the
    // constants above do; a temporary would leave it dangling.
    const QString& name;
    bool bankX; // the notice about Bank X's table comes first
    QString filter;
    std::function<CConvert::Outcome(const QString& file)> convert;
};

const QList<Application>& applications() {
    // Built at the first call, which comes from the running window, when the constants its names
    // refer to have long been set up.
    static const QList<Application> all{
        {kMemoVault, false, kTextFiles,
         [](const QString& file) { return CConvert().ConvertMemoVaultPlus(file); }},
        {kICal, false, QStringLiteral("iCalendar-Dateien (*.ics)"),
         [](const QString& file) {
             // The result's name is the whole source name with an ending added: "termine.ics"
             // becomes "termine.icsKV-HT.csv" in the same folder.
             return CConvert().ConvertICalToKVHT(file, file + QStringLiteral("KV-HT.csv"));
         }},
        {kBankXCategory, true, kTextFiles,
         [](const QString& file) { return CConvert().ConvertBankX(file, false); }},
        {kBankXComment, true, kTextFiles,
         [](const QString& file) { return CConvert().ConvertBankX(file, true); }},
    };
    return all;
}

// Compares the full displayed text, so the table and applicationsOf() must go on using the same
// constants. Returns null for the request entry and for an empty box; any other pointer stays
// valid, as the table is static and const.
const Application* applicationNamed(const QString& name) {
    for (const Application& application : applications())
        if (application.name == name)
            return &application;
    return nullptr;
}

// The first entry of each list is a converter, and FillAppListBox() preselects it. An unknown
// system gets an empty list, with which cmdConvert_Action() finds no application and stops.
QStringList applicationsOf(const QString& system) {
    if (system == kMacOS)
        return {kBankXCategory, kBankXComment, kICal, kRequest};
    if (system == kWindows)
        return {kICal, kRequest};
    if (system == kSymbian)
        return {kMemoVault, kRequest};
    return {};
}

QString requestBody() {
    const QString twice = QStringLiteral("\r\n\r\n");
    return QStringLiteral("Sehr geehrte Damen und Herren, ") + twice +
           QStringLiteral("Ich benötige eine Schnittstelle nach KV-Horatally! Die Schnittstelle "
                          "ist:") +
           twice + QStringLiteral("Anwendungsname: xy   Version: xy") + twice +
           QStringLiteral("Könnte diese Schnittstelle bitte implementiert werden?") + twice +
           QStringLiteral("Viele Grüße") + twice + QStringLiteral("\r\n") +
           QStringLiteral("Sollte dieser Text nicht korrekt in Ihren email-Client dargestellt "
                          "werden, senden Sie die email bitte dennoch ab!");
}

// This window stays open and modal; the import window, modal as well and shown after it, takes
// the input until it is closed. A window opened earlier is shown anew to become modal. It imports
// the file just written on the clock the conversion read its times on.
void showImportAbove(const CConvert::Outcome& converted) {
    frmImport& window = frmImport::instance();
    // Handed over before the window is shown, so the file and its clock are in place before the
    // user can act there.
    window.takeConverted(converted.file, converted.clock);
    if (window.windowModality() != Qt::ApplicationModal) {
        // Qt applies a changed modality only when a window is next shown, so an open import window
        // is hidden first and ShowImport() below shows it again.
        window.hide();
        window.setWindowModality(Qt::ApplicationModal);
    }
    mdlMain::ShowImport();
}

} // namespace

// Event_Open() runs only for a new window; a call while one is open returns it with the user's
// choices untouched.
frmMainKVHTConvert& frmMainKVHTConvert::instance() {
    if (!current()) {
        current() = new frmMainKVHTConvert;
        current()->Event_Open();
    }
    return *current();
}

bool frmMainKVHTConvert::exists() {
    return !current().isNull();
}

frmMainKVHTConvert::frmMainKVHTConvert()
    : fraSystem(new QGroupBox(QStringLiteral("Betriebssystem"), this)),
      cmbSystem(new fw::ElidedComboBox(fraSystem)),
      fraApplication(new QGroupBox(QStringLiteral("Anwendung"), this)),
      cmbApplication(new fw::ElidedComboBox(fraApplication)),
      cmdConvert(new QPushButton(QStringLiteral("Datei konvertieren"), this)),
      cmdClose(new QPushButton(QStringLiteral("Beenden"), this)), canHelp(new fw::Canvas(this)) {
    setWindowTitle(
        QStringLiteral("Service von Korvane! Anwendungsdaten nach KV-Horatally konvertieren"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(559, 116);
    fw::WindowPlace::centre(*this);
    createControls();
    connectControls();
}

void frmMainKVHTConvert::createControls() {
    fraSystem->setGeometry(2, 4, 130, 61);
    cmbSystem->setGeometry(8, 26, 114, 24);
    cmbSystem->setHelpText(QStringLiteral("Wählen Sie das Betriebssystem für Ihre Quellanwendung"));
    fraApplication->setGeometry(134, 4, 392, 61);
    cmbApplication->setGeometry(9, 26, 374, 24);
    cmbApplication->setHelpText(QStringLiteral(
        "Wählen Sie die Anwendung von der Sie eine Datei nach KV-Horatally konvertieren möchten. "
        "Von Bank X kann die Buchungstabelle im Format \"Datum, Soll, Haben, Kategorie, "
        "Kommentar\" übernommen werden"));
    cmdClose->setGeometry(10, 86, 128, 20);
    cmdClose->setToolTip(QStringLiteral("Hier können Sie das PlugIn beenden"));
    // Return converts, whichever control has the focus.
    cmdClose->setAutoDefault(false);
    cmdConvert->setGeometry(421, 86, 128, 20);
    cmdConvert->setToolTip(
        QStringLiteral("Hier können Sie eine Datei auswählen und nach KV-Horatally konvertieren"));
    cmdConvert->setDefault(true);
    canHelp->setGeometry(527, 4, 32, 34);
    canHelp->setBackdrop(Pictures::Hilfe());
    canHelp->setToolTip(QStringLiteral(
        "Dieses PlugIn (KV-HTConvert) ermöglicht Ihnen Daten von anderen Anwendungen in ein "
        "Format zu konvertieren, daß von KV-Horatally importiert werden kann! Anschließend können "
        "Sie die konvertierten Dateien importieren. Fehlen Ihnen Anwendungen? Schreiben Sie uns "
        "damit wir evtl. Ihre Wunschanwendung unterstützen können"));
    // Only children that exist at this moment get the 12 pixel font, so a control added later must
    // be given it separately. The search descends into the group boxes as well.
    for (QWidget* control : findChildren<QWidget*>()) {
        QFont font = control->font();
        font.setPixelSize(12);
        control->setFont(font);
    }
}

void frmMainKVHTConvert::connectControls() {
    // This signal also follows changes made by code, so filling the system list in Event_Open()
    // already triggers it.
    connect(cmbSystem, &QComboBox::currentIndexChanged, this,
            &frmMainKVHTConvert::cmbSystem_Change);
    // Unlike currentIndexChanged, this signal is emitted for a choice by the user only. Refilling
    // the list therefore can't open a mail, while choosing the request entry twice opens two.
    connect(cmbApplication, &QComboBox::activated, this,
            &frmMainKVHTConvert::cmbApplication_Change);
    connect(cmdConvert, &QPushButton::clicked, this, &frmMainKVHTConvert::cmdConvert_Action);
    connect(cmdClose, &QPushButton::clicked, this, &frmMainKVHTConvert::cmdClose_Action);
    connect(canHelp, &fw::Canvas::MouseDown, this, &frmMainKVHTConvert::canHelp_MouseDown);
}

void frmMainKVHTConvert::Event_Open() {
    FillSystemListBox();
    FillAppListBox();
}

void frmMainKVHTConvert::FillSystemListBox() {
    cmbSystem->addItems({kMacOS, kWindows, kSymbian});
    cmbSystem->setCurrentIndex(0);
}

// Clears first because addItems() appends. The earlier application is not kept: after a change
// from Mac OS X to Windows and back, the first Bank X entry is selected, whatever was chosen
// before.
void frmMainKVHTConvert::FillAppListBox() {
    cmbApplication->clear();
    cmbApplication->addItems(applicationsOf(cmbSystem->currentText()));
    cmbApplication->setCurrentIndex(0);
}

void frmMainKVHTConvert::cmbSystem_Change() {
    FillAppListBox();
}

void frmMainKVHTConvert::cmbApplication_Change() {
    if (cmbApplication->currentText() == kRequest)
        SendInterface();
}

void frmMainKVHTConvert::cmdConvert_Action() {
    // Looked up at the click and not remembered from an earlier choice, so the conversion matches
    // what the box shows now.
    const Application* application = applicationNamed(cmbApplication->currentText());
    if (!application)
        return;
    if (application->bankX)
        mdlMain::MsgBox(true,
                        QStringLiteral("Bitte beachten! Für Bank X werden Dateien im Format \"wie "
                                       "Buchungstabelle\" mit den Spalten \"Datum, Soll, Haben, "
                                       "Kategorie, Kommentar\" unterstützt! Wählen Sie nun die "
                                       "Datei aus Bank X, die konvertiert werden soll."),
                        QString(), kTitle);
    const QString file = fw::FileChooser::openFile(
        QStringLiteral("Datei zum Konvertieren auswählen"), application->filter);
    // An empty name means that the dialog was cancelled; the window stays open for another try.
    if (file.isEmpty())
        return;
    const CConvert::Outcome outcome = application->convert(file);
    // A failed conversion tells its own message and returns before the import window is touched,
    // so that window receives only files from a successful outcome.
    if (!outcome.ok()) {
        mdlMain::MsgBox(true, outcome.message(), QString(), kTitle);
        return;
    }
    QString done = QStringLiteral("Die Datei wurde erfolgreich konvertiert!");
    if (const QString note = CConvert::untilTodayNote(outcome.endless); !note.isEmpty())
        done += QStringLiteral("\r") + note;
    mdlMain::MsgBox(false, done, QString(), QString());
    showImportAbove(outcome);
}

// On a visible dialog close() goes through reject() to done(), so this button, the title bar and
// Escape share one clean-up.
void frmMainKVHTConvert::cmdClose_Action() {
    close();
}

bool frmMainKVHTConvert::canHelp_MouseDown(int /*x*/, int /*y*/) {
    SendInterface();
    return false;
}

// Called for the request entry and for a click on the help picture. When no mail program takes the
// request, that goes to the log and the window stays open.
void frmMainKVHTConvert::SendInterface() {
    if (!mdlMain::SendEmail(QStringLiteral("Ideen HT"), requestBody()))
        qCInfo(lcExchange) << "no mail program took the request for a converter";
}

// The instance is forgotten at once, so an instance() call before the deletion builds a new window
// instead of returning the closed one; the comparison protects the entry of a newer window.
// deleteLater() waits for the event loop, because the button's click handler may still be running
// on this object.
void frmMainKVHTConvert::done(int result) {
    QDialog::done(result);
    if (current() == this)
        current() = nullptr;
    deleteLater();
}
