/*
 * Builds a fixed-size window with a read-only introduction on the left and a web page on the
 * right, and on closing stores whether it is to appear at every start. instance() hands
 * fw::OneWindow one function that creates the window and one that runs Event_Open(), which reads
 * the stored choice, loads the page and enters the window in the menu. closeEvent() undoes this in
 * turn: it saves the tick, takes the menu entry out and has fw::OneWindow forget the window before
 * Qt deletes it. The viewer and the browser button both get their address from NewsPage().
 */
#include "plugins/frmStartInfo.h"

#include "common/mdlMain_menus.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/Desktop.h"
#include "fw/OneWindow.h"
#include "fw/WindowPlace.h"
#include "plugins/MakerServer.h"
#include "plugins/PageViewer.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextEdit>
#include <QUrlQuery>

namespace {

// Serves as window title and as menu text. closeEvent() takes the menu entry out by this text
// alone, so adding and removing must use the same string.
const QString kTitle = QStringLiteral("Startinformationen");

// The paragraphs of the introduction, an empty line between two.
QString introduction() {
    return QStringList{
        QStringLiteral("Zeitmanagement mit präziser automatischer Zeiterfassung, Analyse, "
                       "Kalkulation, Kosten- und Ertragsverwaltung."),
        QStringLiteral("- Nutzen Sie die automatische Zeiterfassung indem Sie alle Prozesse "
                       "(Programme bzw. Dokumente) in den Projekteinstellungen mit \"Alles "
                       "speichern\" aktivieren. Oder wählen Sie spezifische Programme bzw. "
                       "Dokumente zur Aufzeichnung."),
        QStringLiteral("- Tätigkeiten sind an beliebigen Stellen im Aktionslog anlegbar. "
                       "Programme bzw. Dokumente dienen nur als Grundlage für die Zeitermittlung "
                       "bei den Tätigkeiten. Tätigkeiten sind Buchungen, die für einen Kunden in "
                       "Rechnung gestellt werden"),
        QStringLiteral("- Nutzen Sie Filter um die gewünschten Buchnungstypen ein- oder "
                       "auszublenden"),
        QStringLiteral("- Unter Berichte können Sie Anschriften für z. B.\nAngebots- und "
                       "Rechnungsadressen pflegen und Vorlagen für Berichte bearbeiten. Oder Sie "
                       "legen neue Berichte an"),
        QStringLiteral("- Unter Drucken können Sie die Berichte verwenden. Diese werden mit den "
                       "Daten aus dem aktuellen Projekt bzw. der Projektgruppe befüllt"),
        QStringLiteral("- Die Schnellerfassung steht Ihnen überall zur Verfügung, sobald Sie "
                       "manuell Daten erfassen müssen. Ein selbstlernendes Wörterbuch speichert "
                       "alle jemals gebuchten Begriffe. Somit haben Sie Ihre Fachbegriffe immer "
                       "im Zugriff. Vorlagen für widerkehrende Passagen können Sie ebenfalls "
                       "anlegen und verwenden"),
        QStringLiteral("- Nutzen Sie den Import, um Daten aus anderen Anwendungen zu übernehmen: "
                       "als CSV-Datei (z. B. aus Excel) oder als ICS-Datei (z. B. aus iCal auf "
                       "iPhone, iPad oder iPod)"),
    }
        .join(QStringLiteral("\n\n"));
}

// Sixteen letters and digits, drawn once per run.
QString visitorToken() {
    // The static is filled on the first call and kept until the program ends, so the viewer and
    // the browser button send the same token. The alphabet has 62 characters and bounded(62)
    // yields 0 to 61, so the index stays within it.
    static const QString token = [] {
        const QString alphabet =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
        QString drawn;
        for (int i = 0; i < 16; ++i)
            drawn += alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size())));
        return drawn;
    }();
    return token;
}

// Without a connected project database the choice is dropped silently, so closing the window still
// works when no database is open.
void saveChoice(bool everyStart) {
    if (!mdlMain::gActiveProjectsDB || !mdlMain::gActiveProjectsDB->isConnected())
        return;
    // A ticked box is stored as -1 and a cleared one as 1. Event_Open() compares with -1 exactly,
    // so both places must change together.
    mdlMain::SaveOption(0, QStringLiteral("StartInfo"), QStringLiteral("Null"),
                        everyStart ? QStringLiteral("-1") : QStringLiteral("1"),
                        QStringLiteral("Null"));
}

} // namespace

frmStartInfo& frmStartInfo::instance() {
    return fw::OneWindow<frmStartInfo>::get([] { return new frmStartInfo; },
                                            [](frmStartInfo& window) { window.Event_Open(); });
}

bool frmStartInfo::exists() {
    return fw::OneWindow<frmStartInfo>::exists();
}

// Built anew on each call, so a changed server address takes effect without reopening the window.
QUrl frmStartInfo::NewsPage() {
    QUrl page = MakerServer::address(QStringLiteral("/index.php"));
    // Leaves before the query is set: a QUrl that holds only a query no longer counts as empty,
    // and the callers' isEmpty() checks would then let it through.
    if (page.isEmpty())
        return {};
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("Seite_Nr"), QStringLiteral("15039"));
    query.addQueryItem(QStringLiteral("Seite_VorlageTpl"), QStringLiteral("z1.tpl"));
    query.addQueryItem(QStringLiteral("VID"), visitorToken());
    page.setQuery(query);
    return page;
}

// Members are initialised in the order the header declares them, not in the order written here.
// fraInfo and fraNews must stay declared before txtStartInfo and HTMLStartInfo, which take them as
// parents.
frmStartInfo::frmStartInfo()
    : chkViewDialog(new QCheckBox(this)), fraInfo(new QGroupBox(this)),
      txtStartInfo(new QTextEdit(fraInfo)), fraNews(new QGroupBox(this)),
      HTMLStartInfo(new PageViewer(fraNews)), cmdViewInBrowser(new QPushButton(this)) {
    setObjectName(QStringLiteral("frmStartInfo"));
    // Qt deletes the window after an accepted close, and its child controls with it, so no pointer
    // to it may be kept beyond closeEvent().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(kTitle);
    // Narrower than laid out, so that it fits a screen 1280 pixels wide.
    setFixedSize(1264, 532);
    chkViewDialog->setGeometry(16, 505, 360, 20);
    chkViewDialog->setText(QStringLiteral("Diesen Dialog beim nächsten Start wieder anzeigen"));
    chkViewDialog->setToolTip(
        QStringLiteral("Soll dieser Dialog bei jeden Start der Anwendung angezeigt werden? "
                       "Ansonsten erscheint dieser sobald es News gibt und diese abgefragt werden "
                       "dürfen"));
    // Only a starting value; Event_Open() replaces it with the stored choice.
    chkViewDialog->setChecked(true);
    fraInfo->setGeometry(17, 9, 420, 489);
    fraInfo->setTitle(QStringLiteral("Hinweise"));
    // Positions inside a group box count from the box, not the window. The text starts 16 pixels
    // down to leave room for the title and fills the rest: 16 + 473 = 489, the height of the box.
    txtStartInfo->setGeometry(0, 16, 420, 473);
    txtStartInfo->setReadOnly(true);
    txtStartInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtStartInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtStartInfo->setPlainText(introduction());
    fraNews->setGeometry(449, 9, 798, 489);
    fraNews->setTitle(QStringLiteral("News (benötigt eine Verbindung zum Internet)"));
    HTMLStartInfo->setGeometry(0, 16, 797, 473);
    // Ends flush with the news box: 1099 + 148 and 449 + 798 both give 1247, which leaves 17
    // pixels to the window's edge, as on the left.
    cmdViewInBrowser->setGeometry(1099, 506, 148, 18);
    cmdViewInBrowser->setText(QStringLiteral("Im Browser anzeigen"));
    cmdViewInBrowser->setToolTip(QStringLiteral("Öffnet die Seite im Browser"));
    connect(cmdViewInBrowser, &QPushButton::clicked, this, [this] { cmdViewInBrowser_Action(); });
    fw::WindowPlace::centre(*this);
}

void frmStartInfo::Event_Open() {
    // Any stored value other than -1 clears the box.
    chkViewDialog->setChecked(mdlMain::LoadOptionInteger(0, QStringLiteral("StartInfo")) == -1);
    const QUrl news = NewsPage();
    // Without a server address the page stays blank and the button is off, while the introduction
    // remains usable.
    cmdViewInBrowser->setEnabled(!news.isEmpty());
    if (!news.isEmpty())
        HTMLStartInfo->load(news);
    mdlMain::AddWindowInMenu(kTitle, false, this);
}

void frmStartInfo::cmdViewInBrowser_Action() {
    const QUrl news = NewsPage();
    if (!news.isEmpty())
        fw::Desktop::openUrl(news);
}

void frmStartInfo::closeEvent(QCloseEvent* event) {
    // Must come before the window goes, as the tick is read from the live check box.
    saveChoice(chkViewDialog->isChecked());
    mdlMain::AddWindowInMenu(kTitle, true);
    // Comes before the window's deletion, so that a later instance() does not get a window that is
    // about to vanish.
    fw::OneWindow<frmStartInfo>::forget(this);
    QWidget::closeEvent(event);
}
