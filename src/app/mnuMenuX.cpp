/*
 * Builds the menu bar from tables of entries and routes each chosen item to its handler. The
 * constructor runs Untitled1 to Untitled9; each makes a menu with newMenu and hands its table to
 * build, which calls add row by row, and add calls build again for a submenu. The kind of a row
 * decides there what choosing it does: call the chooser with name and index, act on the focused
 * text control, or quit. Later lookups go by object name through m_menus, which owns the menus, so
 * the names in the tables are the link between an item and its command.
 */
#include "app/mnuMenuX.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Names of dynamic properties on the actions. An action without "index" reads as 0, which is how
// an ordinary item reports index 0 to the chooser.
const char* const kIndex = "index";
const char* const kAutoEnable = "autoEnable";

// Decides in add how an item is wired; Command is the default, so most table rows leave it out.
enum class Kind { Command, Separator, Submenu, Edit, Quit };

// The four edit commands are answered by the text control that has the focus.
void editFocused(const QString& name) {
    // Null when no widget of the program has the focus; the command then does nothing.
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    // Handled apart from the other three because the "clear" slot of these controls would empty
    // the whole field. Here only the selection goes; a line edit without a selection loses the
    // character after the cursor instead. textCursor() returns a copy, but the copy edits the
    // control's own document.
    if (name == QLatin1String("EditClear")) {
        if (auto* line = qobject_cast<QLineEdit*>(focus))
            line->del();
        else if (auto* text = qobject_cast<QTextEdit*>(focus))
            text->textCursor().removeSelectedText();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
            plain->textCursor().removeSelectedText();
        return;
    }
    // The slot is looked up by name at run time, so any focused widget with a cut, copy or paste
    // slot answers. On a widget without one the call fails and nothing changes.
    const QByteArray slot = name.mid(4).toLower().toLatin1(); // "EditCut" -> "cut"
    QMetaObject::invokeMethod(focus, slot.constData());
}

// "Cmd+Shift+A" -> Ctrl+Shift+A: the command key is Ctrl here.
QKeySequence shortcutOf(const QString& text) {
    // Only the prefix is replaced, so "Cmd++" becomes "Ctrl++", Ctrl with the plus key.
    // PortableText reads the key names the same way in every language setting.
    QString keys = text;
    keys.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    return QKeySequence(keys, QKeySequence::PortableText);
}

} // namespace

// One row of a menu table. The tables fill it by position, so the order of the fields must stay as
// it is.
struct mnuMenuX::Entry {
    // Becomes the action's object name and is what the chooser receives; changing it cuts the item
    // off from its command.
    QString name;
    QString caption;
    // Written with "Cmd+" and translated by shortcutOf; empty for an item without a shortcut.
    QString shortcut;
    Kind kind = Kind::Command;
    // Read only for a Submenu row.
    std::vector<Entry> children = {};
};

// Both callbacks must hold a function, since the actions call them without a test. The order of
// the calls below is the order in the bar, because newMenu appends to m_menus.
mnuMenuX::mnuMenuX(Chooser chooser, std::function<void()> quit)
    : m_chooser(std::move(chooser)), m_quit(std::move(quit)) {
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
    Untitled7();
    Untitled8();
    Untitled9();
}

// Defined here, where QMenu is a complete type: the header only declares it, and destroying the
// unique_ptr members needs its definition.
mnuMenuX::~mnuMenuX() = default;

// The pointers are borrowed; m_menus keeps the ownership.
QList<QMenu*> mnuMenuX::menus() const {
    QList<QMenu*> list;
    for (const auto& menu : m_menus)
        list << menu.get();
    return list;
}

QAction* mnuMenuX::item(const QString& name) const {
    for (const auto& menu : m_menus) {
        // The name of a top-level menu gives the action that stands for it in the bar.
        if (menu->menuAction()->objectName() == name)
            return menu->menuAction();
        // Searches submenus too and returns the first match. Where a name occurs more than once,
        // as with separators or the plug-in items, use the overload with an index or do not rely
        // on which one comes back.
        for (QAction* action : menu->findChildren<QAction*>(name))
            return action;
    }
    return nullptr;
}

QAction* mnuMenuX::item(const QString& name, int index) const {
    for (const auto& menu : m_menus) {
        for (QAction* action : menu->findChildren<QAction*>(name)) {
            // A missing index property reads as 0, so index 0 also matches an ordinary item of
            // that name.
            if (action->property(kIndex).toInt() == index)
                return action;
        }
    }
    return nullptr;
}

QMenu* mnuMenuX::menu(const QString& name) const {
    // Works for submenus as well, since their action carries the same name. A plain command has no
    // menu and gives null.
    QAction* action = item(name);
    return action ? action->menu() : nullptr;
}

void mnuMenuX::installOn(QMainWindow& window) const {
    QMenuBar* bar = window.menuBar();
    // Makes a repeated call harmless: without it the menus would be appended a second time.
    // Neither clear nor addMenu touches the ownership, so the same menus can stand in several
    // windows.
    bar->clear();
    for (const auto& menu : m_menus)
        bar->addMenu(menu.get());
}

// The entry has no shortcut and the default kind, so choosing it calls the chooser with this name
// and index 0. The menu owns the action; deleting the action also takes it out of the menu.
QAction* mnuMenuX::appendItem(QMenu& menu, const QString& name, const QString& caption) {
    return add(menu, Entry{name, caption, {}});
}

// Needs the "mnuPlugIns" menu to exist already. The caption stays empty for the caller to set.
QAction* mnuMenuX::newPlugInItem() {
    QMenu* plugIns = menu(QStringLiteral("mnuPlugIns"));
    // Counted before the new item is added: an empty menu gives 0 + 1 = 1, the next call 1 + 1 =
    // 2.
    const int index = int(plugIns->actions().size()) + 1;
    QAction* action = add(*plugIns, Entry{QStringLiteral("mnuPlugIn"), {}, {}});
    action->setProperty(kIndex, index);
    return action;
}

// Undoes any earlier disabling of these items, so code that switches items off has to run after
// it. The top-level menus are enabled directly because newMenu does not give them the property;
// edit items carry it as false and keep their state.
void mnuMenuX::enableAutomatically() const {
    for (const auto& menu : m_menus) {
        menu->menuAction()->setEnabled(true);
        for (QAction* action : menu->findChildren<QAction*>()) {
            if (action->property(kAutoEnable).toBool())
                action->setEnabled(true);
        }
    }
}

// Makes an empty top-level menu at the right end of the bar. Menu and action get the same name
// because item() compares the action's name.
QMenu* mnuMenuX::newMenu(const QString& name, const QString& title) {
    auto menu = std::make_unique<QMenu>(title);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    // Only top-level menus are connected, so opening a submenu does not emit updating again; its
    // items were brought up to date when the menu above it opened.
    connect(menu.get(), &QMenu::aboutToShow, this, &mnuMenuX::updating);
    m_menus.push_back(std::move(menu));
    // The pointer stays valid when m_menus grows: the vector moves the unique_ptrs, not the menus.
    return m_menus.back().get();
}

// Turns one row into an action at the end of the menu and returns it. For a submenu that is the
// submenu's own action, and its rows are added first.
QAction* mnuMenuX::add(QMenu& menu, const Entry& entry) {
    if (entry.kind == Kind::Submenu) {
        // Parented to the menu, so that lookups by name find the submenu and its items.
        auto* sub = new QMenu(entry.caption, &menu);
        sub->setObjectName(entry.name);
        sub->menuAction()->setObjectName(entry.name);
        // Lets enableAutomatically treat the submenu's item like a command.
        sub->menuAction()->setProperty(kAutoEnable, true);
        menu.addMenu(sub);
        // Calls add for each child, so tables can nest to any depth.
        build(*sub, entry.children);
        return sub->menuAction();
    }
    // A caption of "-" marks a separator; the separator itself shows no text.
    const bool separator = entry.kind == Kind::Separator;
    // The menu is the parent: it frees the action, and findChildren finds it there. addAction
    // below would do neither.
    auto* action = new QAction(separator ? QString() : entry.caption, &menu);
    action->setObjectName(entry.name);
    action->setSeparator(separator);
    // Edit items are left out, so enableAutomatically does not change whether they are enabled.
    action->setProperty(kAutoEnable, entry.kind != Kind::Edit);
    if (!entry.shortcut.isEmpty()) {
        action->setShortcut(shortcutOf(entry.shortcut));
        // Menu shortcuts work from every window of the program, tool windows included.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    // Copied for the lambdas, since the table row is gone by the time an item is chosen.
    const QString name = entry.name;
    switch (entry.kind) {
    case Kind::Command:
        // Qt has already flipped the check mark when triggered arrives, so a second flip restores
        // it: a checked item turns unchecked on the click and is checked again before the chooser
        // runs. setChecked does not emit triggered, so this does not call itself.
        connect(action, &QAction::triggered, this, [this, action, name] {
            // A check mark records that a window is wanted; choosing does not toggle it.
            if (action->isCheckable())
                action->setChecked(!action->isChecked());
            // The index is read at the moment of choosing, because newPlugInItem sets it only
            // after add has returned.
            m_chooser(name, action->property(kIndex).toInt());
        });
        break;
    case Kind::Edit:
        // Edit items bypass the chooser; their name alone selects the action on the focused
        // control.
        connect(action, &QAction::triggered, this, [name] { editFocused(name); });
        break;
    case Kind::Quit:
        connect(action, &QAction::triggered, this, [this] { m_quit(); });
        break;
    // A separator has nothing to run, and a submenu has already returned above.
    case Kind::Separator:
    case Kind::Submenu:
        break;
    }
    menu.addAction(action);
    return action;
}

// The order of the rows is the order in the menu.
void mnuMenuX::build(QMenu& menu, const std::vector<Entry>& entries) {
    for (const Entry& entry : entries)
        add(menu, entry);
}

namespace {
// Short forms that keep the tables below readable.
const Kind Sep = Kind::Separator;
const Kind Sub = Kind::Submenu;
const Kind Edit = Kind::Edit;
} // namespace

// In the two submenus only the inner rows reach the chooser, with their own names; "mnuImport" and
// "mnuExport" merely open them.
void mnuMenuX::Untitled1() {
    QMenu* menu = newMenu(QStringLiteral("DateiMenu"), QStringLiteral("Ablage"));
    build(*menu,
          {
              {"mnuImport",
               "Import",
               "",
               Sub,
               {
                   {"mnuImportData", "Import", ""},
                   {"mnuSeperator", "-", "", Sep},
                   {"mnuKVHTConvert",
                    "Unser Service: PlugIn KV-HTConvert (Daten aus einer anderen Anwendung nach "
                    "KV-Horatally konvertieren)",
                    ""},
               }},
              {"mnuExport",
               "Export",
               "",
               Sub,
               {
                   {"mnuExportToExcel", "Macintosh CSV (KV-Horatally/Excel/Calc und weitere)", ""},
                   {"mnuExportHoracounter", "KV-Horacounter CSV (Smartphone/PDA)", ""},
                   {"mnuExportKVHT", "Windows CSV (KV-Horatally/Excel/Calc und weitere)", ""},
                   {"mnuExportAll",
                    "Alle Projekte nach Macintosh CSV (KV-Horatally/Excel/Calc und weitere)", ""},
                   {"mnuExportCompleteHoracounter",
                    "Alle Projekte nach KV-Horacounter CSV (Smartphone/PDA)", ""},
                   {"mnuExportKVHTComplete",
                    "Alle Projekte nach Windows CSV (KV-Horatally/Excel/Calc und weitere)", ""},
                   {"mnuExportToICS",
                    "ICS/iCal Kalender (KV-Horatally/Entourage/Outlook/iPhone/iPad/iPod und "
                    "weitere)",
                    ""},
               }},
              {"mnuSeperator", "-", "", Sep},
              {"mnuPrint", "Drucken", "Cmd+P"},
              {"UntitledMenu4", "-", "", Sep},
              // Linux has no application menu that could hold the quit command.
              {"mnuQuit", "Beenden", "Cmd+Q", Kind::Quit},
          });
}

// Sharing a shortcut would make it ambiguous for Qt, which then triggers neither item; that is why
// the Fenster rows leave theirs empty. The twins here end in "2" ("mnuBudget2", "mnuAddCosts2") so
// that item() can tell them apart. For cut, copy and paste the part of the name after "Edit" is
// the slot that gets called, so these names cannot be changed freely.
void mnuMenuX::Untitled2() {
    QMenu* menu = newMenu(QStringLiteral("BearbeitenMenu"), QStringLiteral("&Bearbeiten"));
    // Where Bearbeiten and Fenster share a shortcut (Cmd+S, Cmd+B, Cmd+U), the Bearbeiten item
    // owns it: both items of each pair run the same command.
    build(*menu,
          {
              {"EditCut", "Ausschneiden", "Cmd+X", Edit},
              {"EditCopy", "Kopieren", "Cmd+C", Edit},
              {"EditPaste", "Einfügen", "Cmd+V", Edit},
              {"mnuSelectAll", "Alle Aktionen im Aktionslog markieren", "Cmd+A"},
              {"mnuRollback", "Letzte Aktion im Aktionslog zurücknehmen", "Cmd+Z"},
              {"EditClear", "Feld löschen", "", Edit},
              {"mnuSeperator", "-", "", Sep},
              {"mnuFilter", "Filter/Suche", "Cmd+F"},
              {"mnuOptions", "Einstellungen", "Cmd+,"},
              {"mnuSeperator", "-", "", Sep},
              {"mnuPrograms", "Stundensätze", "Cmd+S"},
              {"mnuBudget2", "Budget", "Cmd+B"},
              {"mnuAddCosts2", "Kosten bzw. Ertrag buchen", "Cmd+U"},
              {"mnuSeperator", "-", "", Sep},
              {"mnuAddProgramInPrefs", "Programm in Stundensätze aufnehmen", "Cmd+D"},
              {"mnuCopyMoveProgram", "Bewegen/kopieren", "Cmd+M"},
              {"mnuSwitchCostsToExchange", "Kosten<->Erträge", "Cmd+W"},
              {"mnuAddMWSt", "Mehrwertsteuer einbuchen", "Cmd++"},
              {"mnuRemoveMWSt", "Mehrwertsteuer ausbuchen", "Cmd+-"},
              {"mnuDeleteProgram", "Löschen", "Cmd+L"},
              {"mnuDeleteAllPrograms", "Alle Programme/Dokumente aus diesem Projekt löschen", ""},
          });
}

void mnuMenuX::Untitled3() {
    QMenu* menu =
        newMenu(QStringLiteral("mnuProjectAndSet"), QStringLiteral("Projekt/Projektgruppe"));
    // The submenu holds a single command, and the chooser receives that row's name,
    // "mnuAddEntrys".
    build(*menu,
          {
              {"mnuNewProject", "Neues Projekt", "Cmd+N"},
              {"mnuNewProjectSet", "Neue Projektgruppe", "Cmd+G"},
              {"mnuDeleteEntryInProjectSwitch", "Projekt bzw. Projektgruppe löschen", ""},
              {"mnuRenameEntryInProjectSwitch", "Projekt bzw. Projektgruppe umbenennen", ""},
              {"mnuEditProjectSet", "Projektgruppe bearbeiten", ""},
              {"mnuSeperator", "-", "", Sep},
              {"mnuHelpAddEntrys",
               "Erfassungshilfen Projekt",
               "",
               Sub,
               {
                   {"mnuAddEntrys",
                    "Buchungen pro Tag im aktuellem Projekt innerhalb eines Zeitraum anlegen", ""},
               }},
          });
}

// Rows of three fields take the default kind, so all four go to the chooser with index 0.
void mnuMenuX::Untitled4() {
    QMenu* menu = newMenu(QStringLiteral("mnuActions"), QStringLiteral("Tätigkeiten"));
    build(*menu, {
                     {"mnuAddAction", "Tätigkeit zu den letzten Programmen/Dokumenten hinterlegen",
                      "Cmd+T"},
                     {"mnuAddActions", "Tätigkeiten bzw. Buchungen manuell erfassen", "Cmd+E"},
                     {"mnuCalculateActions", "Tätigkeiten kalkulieren bzw. verändern", "Cmd+K"},
                     {"mnuReCalcActions", "Tätigkeiten zurücksetzen", "Cmd+R"},
                 });
}

// The Shift in these shortcuts keeps them apart from Cmd+A and Cmd+B, which belong to items of the
// Bearbeiten menu.
void mnuMenuX::Untitled5() {
    QMenu* menu = newMenu(QStringLiteral("mnuReports"), QStringLiteral("Berichte"));
    build(*menu, {
                     {"mnuAddress", "Adressen pflegen", "Cmd+Shift+A"},
                     {"UntitledSeparator0", "-", "", Sep},
                     {"mnuEditReport", "Berichte bearbeiten", "Cmd+Shift+B"},
                 });
}

// The digits follow the order of the rows: 0 shows everything, 1 to 6 are the cumulated views, 7
// and 8 the two switches. No item is made checkable here, so the menu does not mark the current
// view.
void mnuMenuX::Untitled6() {
    QMenu* menu = newMenu(QStringLiteral("mnuView"), QStringLiteral("Ansicht"));
    build(*menu, {
                     {"mnuViewsOff", "Alles anzeigen", "Cmd+0"},
                     {"UntitledMenu3", "-", "", Sep},
                     {"mnuAggregateToPrograms", "kumulierte Ansicht nach Buchung", "Cmd+1"},
                     {"mnuAggregateToType", "kumulierte Ansicht nach Typ", "Cmd+2"},
                     {"mnuAggregateToDay", "kumulierte Ansicht nach Tagen", "Cmd+3"},
                     {"mnuAggregateToWeek", "kumulierte Ansicht nach Wochen", "Cmd+4"},
                     {"mnuAggregateToMonth", "kumulierte Ansicht nach Monaten", "Cmd+5"},
                     {"mnuAggregateToYear", "kumlierte Ansicht nach Jahren", "Cmd+6"},
                     {"UntitledMenu2", "-", "", Sep},
                     {"mnuViewCosts", "Kosten oder Umsätze anzeigen", "Cmd+7"},
                     {"mnuViewActions", "Tätigkeiten oder Programme anzeigen", "Cmd+8"},
                     {"UntitledMenu1", "-", "", Sep},
                     {"mnuBackward", "zurück zur letzten Ansicht", "Cmd+<"},
                     {"mnuForward", "vorherige Ansicht", "Cmd+."},
                 });
}

void mnuMenuX::Untitled7() {
    // Titled and filled once the plug-ins are known; the built item is member 1 of the array.
    newMenu(QStringLiteral("mnuPlugIns"), QString());
    // Must follow newMenu, because newPlugInItem finds the menu by its name.
    newPlugInItem();
}

// The closing separator divides the fixed items from the window entries that appendItem adds
// behind it at run time. The items start unchecked; being checkable, they also pass through the
// second flip in add, so a click alone never changes their mark.
void mnuMenuX::Untitled8() {
    QMenu* menu = newMenu(QStringLiteral("mnuWindows"), QStringLiteral("Fenster"));
    build(*menu, {
                     {"mnuMainWindow", "Projektfenster", "Cmd+H"},
                     {"mnuProjectSwitcher", "Projektnavigator", "Cmd+J"},
                     {"mnuAddCosts", "Kosten bzw. Ertrag buchen", ""},
                     {"mnuBudget", "Budget", ""},
                     {"mnuProgs", "Projekteinstellungen", ""},
                     {"mnuArchive", "Archiv", "Cmd+Y"},
                     {"mnuControlWindow", "Steuerungsfenster", "Cmd+O"},
                     {"mnuInfo", "Informationen", "Cmd+I"},
                     {"mnuSeparator", "-", "", Sep},
                     {"mnuWindowsToOriginialSize", "Fenster in die Standard Positionen", ""},
                     {"mnuSeparator", "-", "", Sep},
                 });
    // The window items carry a check mark while their window is shown.
    for (QAction* action : menu->actions())
        action->setCheckable(!action->isSeparator() &&
                             action->objectName() != QLatin1String("mnuWindowsToOriginialSize"));
}

// Called last by the constructor, which puts Hilfe at the right end of the bar. No row has a
// shortcut, and apart from the separators each one is a command for the chooser.
void mnuMenuX::Untitled9() {
    QMenu* menu = newMenu(QStringLiteral("mnuHelp"), QStringLiteral("Hilfe"));
    build(*menu, {
                     {"mnuHelpSystem", "Hilfe", ""},
                     {"mnuNews", "News zu KV-Horatally (Startinformationen)", ""},
                     {"mnuIdeasHT", "Sie haben weitere Ideen zu dieser Software?", ""},
                     {"mnuInterfaces", "Sie benötigen weitere Schnittstellen und Integration?", ""},
                     {"mnuExtensions", "Sie benötigen Erweiterungen zu dieser Software?", ""},
                     {"mnuProductPage", "Schauen Sie auch gerne auf der Produktseite vorbei", ""},
                     {"mnuIdeas", "Sie haben Ideen für eine neue Software?", ""},
                     {"UntitledMenu0", "-", "", Sep},
                     {"mnuProductHelp", "Sie benötigen Hilfe zu dieser Software?", ""},
                     {"UntitledSeparator", "-", "", Sep},
                     {"mnuWhitePaperIPhone", "White Paper iPhone, iPad bzw. iPod Touch", ""},
                     {"UntitledItem1", "-", "", Sep},
                     {"mnuAbout", "Über KV-Horatally", ""},
                     {"mnuAboutKV", "Über Korvane", ""},
                 });
}
