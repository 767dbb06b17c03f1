#include "calc/mdlMain_calcwindows.h"
#include "common/MenuBar.h"
#include "common/mdlMain_messages.h"
#include "db/mdlMain_options.h"
#include "mainwindow/Log.h"
#include "mainwindow/MainWindowHooks.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recording.h"

#include <QAction>
#include <QMenu>

using namespace mdlMain;

namespace {

const QString kAddAction =
    QStringLiteral("Tätigkeit zu den letzten Programmen/Dokumenten hinterlegen");

// The rows after the optional first one, "-" a separator.
const QStringList& fixedRows() {
    static const QStringList rows{
        "Tätigkeiten bzw. Buchungen manuell erfassen",
        "Tätigkeiten kalkulieren bzw. verändern",
        "Tätigkeiten zurücksetzen",
        "-",
        "Programm in Stundensätze aufnehmen",
        "Bewegen/kopieren",
        "Kosten<->Erträge",
        "Mehrwertsteuer einbuchen",
        "Mehrwertsteuer ausbuchen",
        "-",
        "Löschen",
        "Alle Programme/Dokumente aus diesem Projekt löschen",
        "-",
        "Letzte Aktion im Aktionslog zurücknehmen",
    };
    return rows;
}

void refuse(const QString& message) {
    MsgBox(true, message, QString(), QStringLiteral("KV-Horatally"));
}

// The activity window of the calculation, behind the same password as the rates.
void showCalculateActions() {
    if (!sgActiveProjectSet.isEmpty()) {
        refuse(QStringLiteral("In einer Projektgruppe ist dies nicht möglich!"));
        return;
    }
    if (MainWindowHooks::hooks().PasswordLetsThrough(QStringLiteral("CalculateActions")))
        ShowCalculateActions();
}

void showMenuBarItem(bool visible) {
    const MenuBar* bar = MenuBar::current();
    if (QAction* item = bar ? bar->item(QStringLiteral("mnuAddAction")) : nullptr)
        item->setVisible(visible);
}

} // namespace

void frmMainMenu::BuildContextMenu() {
    conActionMarker->clear();
    try {
        const bool automatic = LoadOptionInteger(0, QStringLiteral("AutomaticTime")) == -1;
        if (automatic)
            conActionMarker->addAction(kAddAction);
        showMenuBarItem(automatic);
        for (const QString& row : fixedRows()) {
            if (row == u"-")
                conActionMarker->addSeparator();
            else
                conActionMarker->addAction(row);
        }
    } catch (const std::exception& e) {
        // The rows built so far stay; the window goes on.
        qCWarning(lcMainwindow) << "context menu built in part:" << e.what();
    }
}

void frmMainMenu::conActionMarker_Action(const QString& item) {
    const auto has = [&item](const char* piece) { return item.contains(QLatin1String(piece)); };
    if (has("Bewegen"))
        return CopyMove();
    if (has("<->"))
        return SwitchCostToExchange();
    if (has("Aktion"))
        return Rollback();
    if (item.contains(QStringLiteral("schen")) && !has("Programme/Dokumente"))
        return DeleteInProgramLog();
    if (has("ausbuchen"))
        return ReCalcMWSt(true);
    if (has("einbuchen"))
        return ReCalcMWSt(false);
    if (sgActiveProject.isEmpty()) {
        refuse(QStringLiteral("Sie haben kein Projekt ausgewählt! Wählen Sie ein Projekt!"));
        return;
    }
    if (has("hinterlegen") && !has("keiten"))
        AddAction();
    if (has("keiten bzw. Buchungen manuell erfassen"))
        AddActions();
    if (has("aufnehmen"))
        AddProgramInPrefs();
    if (has("kalkulieren"))
        showCalculateActions();
    if (has("setzen"))
        ReCalcActions();
    if (has("Programme/Dokumente"))
        DeleteAllProgramsInActionLog();
}
