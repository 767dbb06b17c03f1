/*
 * Runs the import window, which brings one chosen file or a whole folder of .csv and .ics files
 * into projects. Activating the window reloads the folder, the projects and the file list;
 * cmdImport_Action then reads the controls and picks importSingleFile or importFolder. Both go
 * through importFile, which hands the file to mdlMain and reads the outcome from its globals, and
 * both end in finish, which tells the result and refills the main window. A folder shares one
 * ImportChange over its files, so they are kept or given up together.
 */
#include "exchange/frmImport.h"

#include "common/mdlMain_messages.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "exchange/ImportChange.h"
#include "exchange/Log.h"
#include "exchange/frmImportState.h"
#include "exchange/mdlMain_import.h"
#include "fw/Cursor.h"
#include "fw/FileChooser.h"
#include "fw/ListBox.h"
#include "fw/WindowPlace.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/ProjectNames.h"
#include "projects/mdlKernelExtensionsDesktop_projects.h"
#include "projects/mdlMain_navigator.h"
#include "projects/mdlMain_projects.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kTitle = QStringLiteral("KV-Horatally");
const QString kCr = QStringLiteral("\r");
const QString kImportPath = QStringLiteral("ImportPath");
// Stands for no folder stored yet: Event_Activate then leaves the path field as it is.
const QString kNull = QStringLiteral("Null");

// The one import window. QPointer turns null when the window is deleted, so instance can tell that
// it has to make a new one.
QPointer<frmImport>& current() {
    static QPointer<frmImport> window;
    return window;
}

void message(const QString& text, const QString& title = kTitle, const QString& mode = {}) {
    mdlMain::MsgBox(true, text, mode, title);
}

// Takes out the first place where part stands, in any case and anywhere in the name: "Plan.CSV"
// becomes "Plan", "a.csv.csv" becomes "a.csv". A name without it comes back unchanged.
QString withoutFirst(QString name, const QString& part) {
    const qsizetype at = name.indexOf(part, 0, Qt::CaseInsensitive);
    return at < 0 ? name : name.remove(at, part.size());
}

bool isImportFile(const QString& name) {
    return name.contains(QLatin1String(".csv"), Qt::CaseInsensitive) ||
           name.contains(QLatin1String(".ics"), Qt::CaseInsensitive);
}

// The project or set active before an import. An import given up takes the projects made for
// it along: the program returns to what was active, and the navigator lists them no more.
class ActiveTarget {
public:
    // The former project is made active first, so that the switcher is shown and filled with it in
    // place.
    void restore() const {
        mdlMain::SetActiveProject(m_project, m_set);
        mdlMain::ShowProjectSwitcher(false);
        mdlMain::FillProjectSwitcher();
    }

private:
    // Both are read when the object is made, so it has to be made before the import touches the
    // active project.
    QString m_project = mdlMain::sgActiveProject;
    QString m_set = mdlMain::sgActiveProjectSet;
};

} // namespace

frmImport& frmImport::instance() {
    if (!current())
        current() = new frmImport;
    return *current();
}

// Asks without making the window, which instance would do.
bool frmImport::exists() {
    return !current().isNull();
}

// Both endings are taken out in turn, so "Plan.csv" and "Plan.ics" name the same project.
QString frmImport::projectOfFolderFile(const QString& file) {
    return withoutFirst(withoutFirst(file, QStringLiteral(".csv")), QStringLiteral(".ics"));
}

QString frmImport::projectOfSingleFile(const QString& file) {
    return withoutFirst(file, QStringLiteral(".csv"));
}

frmImport::frmImport()
    : fraImportFolder(new QGroupBox(QStringLiteral("Verzeichnis für den Import festlegen:"), this)),
      txtImportPath(new QPlainTextEdit(fraImportFolder)),
      cmdChangeImportFolder(new QPushButton(QStringLiteral("Wechseln"), fraImportFolder)),
      lblImportProjects(new QLabel(QStringLiteral("Import in Projekt"), this)),
      cmbProjects(new QComboBox(this)),
      lblImportFiles(
          new QLabel(QStringLiteral("Bitte wählen Sie eine Datei für den Import:"), this)),
      lstImportFiles(new fw::ListBox(this)), chkComplete(new QCheckBox(this)),
      lblCompleteImport(new QLabel(QStringLiteral("Das komplette Verzeichnis importieren (Alle "
                                                  "Daten der vorhandenen Projekte werden "
                                                  "überschrieben)"),
                                   this)),
      chkCreateProject(new QCheckBox(QStringLiteral("Projekt erstellen"), this)),
      optSync(new QRadioButton(QStringLiteral("Daten synchronisieren"), this)),
      optComplete(new QRadioButton(this)),
      lblComplete(new QLabel(QStringLiteral("Kompletter Import \n(Alle Daten des Projektes werden "
                                            "überschrieben)"),
                             this)),
      cmdBreak(new QPushButton(QStringLiteral("Abbrechen"), this)),
      cmdImport(new QPushButton(QStringLiteral("Import"), this)) {
    // Closing deletes the window, and its notes, ticks and converted file go with it; the next
    // instance() starts afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Import"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(291, 493);
    createControls();
    fw::WindowPlace::centre(*this);
}

// Sets up the controls the constructor made. The signals are connected last, so that nothing set
// here runs a handler.
void frmImport::createControls() {
    placeControls();
    txtImportPath->setEnabled(false);
    txtImportPath->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstImportFiles->setColumns(1, 1);
    lstImportFiles->header()->hide();
    lstImportFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    lstImportFiles->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The names take the list's whole width; a longer one is elided and shown whole as a tip.
    lstImportFiles->header()->setStretchLastSection(true);
    lstImportFiles->setTextElideMode(Qt::ElideMiddle);
    lblCompleteImport->setWordWrap(true);
    lblComplete->setWordWrap(true);
    optSync->setChecked(true);
    // findChildren goes down through all levels and so reaches the controls inside the group box
    // too.
    for (QWidget* control : findChildren<QWidget*>()) {
        QFont font = control->font();
        font.setPixelSize(12);
        control->setFont(font);
    }
    // Copied after the loop, so that the bold font keeps the 12 pixels set there.
    QFont bold = cmdImport->font();
    bold.setBold(true);
    cmdImport->setFont(bold);
    cmdBreak->setDefault(true);
    setToolTips();
    connectControls();
}

void frmImport::placeControls() {
    // The group has to stand in its place before pos() is read. With the group at (3, 7), the path
    // field's (9, 29) becomes (6, 22) inside it.
    fraImportFolder->setGeometry(3, 7, 282, 100);
    // The group's members are placed in window coordinates, less the group's own place.
    const QPoint group = fraImportFolder->pos();
    txtImportPath->setGeometry(QRect(QPoint(9, 29) - group, QSize(179, 70)));
    cmdChangeImportFolder->setGeometry(QRect(QPoint(190, 30) - group, QSize(89, 20)));
    lblImportProjects->setGeometry(9, 112, 100, 20);
    cmbProjects->setGeometry(9, 135, 271, 25);
    lblImportFiles->setGeometry(9, 161, 271, 20);
    lstImportFiles->setGeometry(9, 185, 276, 99);
    // The box has no text of its own: a check box does not wrap its text, so the label beside it
    // carries the long sentence. optComplete and lblComplete are paired the same way.
    chkComplete->setGeometry(9, 292, 18, 59);
    lblCompleteImport->setGeometry(30, 296, 249, 55);
    chkCreateProject->setGeometry(9, 354, 156, 20);
    optSync->setGeometry(9, 378, 271, 20);
    optComplete->setGeometry(9, 402, 18, 41);
    lblComplete->setGeometry(30, 403, 215, 46);
    cmdBreak->setGeometry(90, 455, 89, 20);
    cmdImport->setGeometry(190, 455, 89, 20);
}

void frmImport::setToolTips() {
    cmbProjects->setToolTip(
        QStringLiteral("In dieses Projekt wird die ausgewählte Datei importiert"));
    txtImportPath->setToolTip(QStringLiteral(
        "Das Verzeichnis indem sich Ihre .CSV oder .ICS Dateien für einen Import befinden"));
    cmdChangeImportFolder->setToolTip(
        QStringLiteral("Hier können Sie das Verzeichnis festlegen, indem sich Ihre "
                       "Importdateien befinden. Das Verzeichnis merkt sich KV-Horatally für "
                       "einen späteren Aufruf"));
    lstImportFiles->setToolTip(QStringLiteral(
        "Hier finden Sie eine Liste mit gültigen Dateien im .CSV bzw. .ICS Format aus Ihrem "
        "Importverzeichnis. Sie können hier eine Datei für den Import auswählen"));
    optSync->setToolTip(QStringLiteral(
        "Ist dies aktiv, dann werden nur Inhalte aus der Datei übernommen die wirklich neu in "
        "diesem Projekt sind. Bereits vorhandene Eintragungen werden nicht importiert. Dies kann "
        "sinnvoll sein, sobald sie Daten mit einem anderen System erfassen und dies auf einen "
        "anderen Arbeitsplatz wieder einspielen"));
    // Shared by the radio button and its label, which are two controls and would otherwise show
    // the tip on just one of them.
    const QString complete = QStringLiteral(
        "Ist dies aktiv, dann werden alle Eintragungen in einem Projekt gelöscht und durch den "
        "Inhalt des entsprechenden Dateinamens aktiviert");
    optComplete->setToolTip(complete);
    lblComplete->setToolTip(complete);
    chkCreateProject->setToolTip(
        QStringLiteral("Sobald dies aktiviert ist, wird ein neues Projekt mit den Namen der "
                       "Datei erstellt. Die Dateiendung wird nicht in den Namen übernommen"));
    cmdBreak->setToolTip(
        QStringLiteral("Hier können Sie den Import verlassen ohne etwas zu ändern"));
    const QString folder = QStringLiteral(
        "Wählen Sie dies und alle Dateien aus dem Importverzeichnis werden importiert. Achten Sie "
        "darauf das bereits vorhandene Projekte, mit den selben Projektnamen wie die Dateien, mit "
        "deren Inhalt überschrieben werden. Dies kann sinvoll sein, wenn Sie z. B. Daten von "
        "einem anderen KV-Horatally Arbeitsplatz übernehmen! Achten Sie darauf, daß je nach "
        "Umfang des geplanten Imports eine gewisse Zeit benötigt wird!");
    chkComplete->setToolTip(folder);
    lblCompleteImport->setToolTip(folder);
}

// The two radio buttons have no handler: optSync is read when a single file is imported, and a
// folder import does not ask it.
void frmImport::connectControls() {
    connect(cmdChangeImportFolder, &QPushButton::clicked, this,
            &frmImport::cmdChangeImportFolder_Action);
    connect(chkCreateProject, &QCheckBox::toggled, this, &frmImport::chkCreateProject_Action);
    connect(chkComplete, &QCheckBox::toggled, this, &frmImport::chkComplete_Action);
    connect(cmdImport, &QPushButton::clicked, this, &frmImport::cmdImport_Action);
    connect(cmdBreak, &QPushButton::clicked, this, &frmImport::cmdBreak_Action);
}

// Loads folder, projects and files anew. It runs when the window is shown and each time it becomes
// active, so the project goes back to the default one and the file list is rebuilt.
void frmImport::Event_Activate() {
    const QString stored = mdlMain::LoadOptionString(0, kImportPath);
    // A stored path with a backslash in it empties the field, and FillListBox then lists nothing.
    if (stored != kNull)
        txtImportPath->setPlainText(stored.contains(QLatin1Char('\\')) ? QString() : stored);
    cmbProjects->clear();
    CProjects projects;
    projects.GetAvailibleProjects();
    // Names are taken from entry 1 on; entry 0 is left out.
    for (int i = 1; i < projects.sProjects.size(); ++i)
        cmbProjects->addItem(projects.sProjects[i]);
    // findText gives -1 for a default project that is not in the list. Then none is chosen, and
    // cmdImport_Action asks for one.
    cmbProjects->setCurrentIndex(cmbProjects->findText(CProjects().GetDefaultProject()));
    FillListBox();
}

// The files of the folder whose names hold ".csv" or ".ics", by name; each row holds the
// file's exact name.
void frmImport::FillListBox() {
    // Emptied before the folder is checked, so that a missing folder does not leave the files of
    // the former one standing.
    lstImportFiles->DeleteAllRows();
    const QString folder = txtImportPath->toPlainText();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        if (isImportFile(name)) {
            lstImportFiles->AddRow({name});
            // AddRow puts the name at the end, so the new row is the last one.
            lstImportFiles->topLevelItem(lstImportFiles->ListCount() - 1)->setToolTip(0, name);
        }
}

void frmImport::cmdChangeImportFolder_Action() {
    const QString chosen = fw::FileChooser::folder(QStringLiteral("Importverzeichnis wählen"),
                                                   txtImportPath->toPlainText());
    // A cancelled choice gives an empty path and leaves folder and stored option alone. The list
    // is still read again below, which shows files added meanwhile.
    if (!chosen.isEmpty()) {
        const QString folder = QDir(chosen).absolutePath() + QLatin1Char('/');
        txtImportPath->setPlainText(folder);
        mdlMain::SaveOption(0, kImportPath, folder, kNull, kNull);
        FillListBox();
    }
    FillListBox();
}

// A new project takes its name from the file, so the choice of a project is cleared and locked.
// Unticking unlocks it with none chosen, and the user has to pick one.
void frmImport::chkCreateProject_Action() {
    const bool create = chkCreateProject->isChecked();
    if (create)
        cmbProjects->setCurrentIndex(-1);
    cmbProjects->setEnabled(!create);
    // Qt ignores setChecked(false) on the checked button of an exclusive pair, so the call that
    // passes true does the switching: optComplete with create, optSync without. Both calls are
    // needed to cover both directions.
    optSync->setChecked(!create);
    optComplete->setChecked(create);
}

// Ticking the whole folder also locks the file list, as no single file is picked then.
void frmImport::chkComplete_Action() {
    const bool whole = chkComplete->isChecked();
    if (whole)
        cmbProjects->setCurrentIndex(-1);
    cmbProjects->setEnabled(!whole);
    lstImportFiles->setEnabled(!whole);
    // A change here runs chkCreateProject_Action, which sets the radio buttons as well. If the box
    // already has this state no signal comes, so they are set below in any case.
    chkCreateProject->setChecked(whole);
    optSync->setChecked(!whole);
    optComplete->setChecked(whole);
}

QString frmImport::pathOf(const QString& file) const {
    return QDir(txtImportPath->toPlainText()).filePath(file);
}

// Remembers one converted file and the clock its times are on. importFile uses that clock for this
// file alone; the pair stays until the next call or the end of the window.
void frmImport::takeConverted(const QString& path, const std::optional<QTimeZone>& clock) {
    m_converted = path;
    m_convertedClock = clock;
}

void frmImport::cmdImport_Action() {
    // A folder import gets past this without a chosen project, because ticking chkComplete ticks
    // chkCreateProject too.
    if (cmbProjects->currentIndex() < 0 && !chkCreateProject->isChecked()) {
        message(QStringLiteral("Bitte wählen Sie ein Projekt, in das die Daten importiert werden "
                               "sollen. Oder erstellen Sie das Projekt direkt beim Import!"));
        return;
    }
    if (chkComplete->isChecked())
        importFolder();
    else
        importSingleFile();
}

// With create the project is made for the file within the import's change, once the file was
// found sound: a refused file leaves no project behind, nor does a cancelled import. Its name was
// accepted before: making it asks nothing.
bool frmImport::importFile(const QString& file, const QString& project, bool sync,
                           const QString& shown, bool create, ImportChange* change) {
    frmImportState::instance().showText(QStringLiteral("Import: ") + shown);
    // Whether it worked is read from the project list after the call. The lambda refers to
    // project, so Import has to run it before it returns.
    const auto makeProject = [&] {
        mdlKernelExtensionsDesktop::AddNewProject(project);
        return CProjects().IsProjectAvailable(project);
    };
    // An empty function tells Import that there is no project to make.
    const std::function<bool()> maker =
        create ? std::function<bool()>(makeProject) : std::function<bool()>();
    // Compared as files, not as strings, so that two spellings of one path still match. Any other
    // file gets no clock.
    const bool converted =
        !m_converted.isEmpty() && QFileInfo(pathOf(file)) == QFileInfo(m_converted);
    const std::optional<QTimeZone> clock = converted ? m_convertedClock : std::nullopt;
    // With a change the file joins those already in it, and the caller decides whether all are
    // kept. Without one Import gets the file on its own.
    if (change)
        mdlMain::Import(*change, project, pathOf(file), sync, maker, clock);
    else
        mdlMain::Import(project, pathOf(file), sync, false, maker, clock);
    // Asked first, since instance() would make the progress window just to close it.
    if (frmImportState::exists())
        frmImportState::instance().close();
    // The outcome stands in globals, so it is picked up here, before the next file of a folder is
    // imported. Notes gather over the files and are shown by finish.
    if (!mdlMain::bgImportError && !mdlMain::sgImportNote.isEmpty())
        m_notes << mdlMain::sgImportNote;
    return !mdlMain::bgImportError;
}

// The whole folder is one change: a cancel, a quit from outside or a row the database refuses
// gives up every file of it, and the files after stay as they are too.
void frmImport::importFolder() {
    m_notes.clear();
    fw::Cursor::setWatch();
    const ActiveTarget before;
    QStringList files;
    // The names are copied before anything is imported, because activating the window refills the
    // list. With chkCreateProject unticked no file is taken, and finish gets two empty lists.
    for (int row = 0; row < lstImportFiles->ListCount() && chkCreateProject->isChecked(); ++row)
        files << lstImportFiles->Cell(row, 0);
    // A name refused for a new project is told before the change begins.
    QStringList refusedNames;
    // A project that exists already is not put to acceptProject: its file replaces the contents
    // and no new name is needed.
    for (const QString& file : files)
        if (!CProjects().IsProjectAvailable(projectOfFolderFile(file)) &&
            !ProjectNames::acceptProject(projectOfFolderFile(file)))
            refusedNames << file;
    QStringList imported;
    QStringList failed;
    ImportChange change;
    for (const QString& file : files) {
        const QString project = projectOfFolderFile(file);
        // The tests run from left to right, so a refused name or a file gone from the folder fails
        // without starting an import. Whether the project exists is asked anew for each file: once
        // "Plan.csv" has made "Plan", "Plan.ics" finds it and makes none.
        const bool done = !refusedNames.contains(file) && QFileInfo::exists(pathOf(file)) &&
                          importFile(file, project, false, project,
                                     !CProjects().IsProjectAvailable(project), &change);
        (done ? imported : failed) << file;
        mdlMain::ShowProjectSwitcher(false);
        mdlMain::FillProjectSwitcher();
        // Once the change is closed, the files after this one are not tried. They are in neither
        // list then.
        if (!change.open())
            break;
    }
    // A change given up takes the projects made for it along: the navigator shows that before
    // the messages say why.
    const bool kept = change.keepUnlessGivenUp();
    if (!kept)
        before.restore();
    change.showMessages();
    // After a change given up all files count as failed, even those read before: a row refused in
    // the third of three files reports three failures and no import.
    finish(kept ? imported : QStringList(), kept ? failed : files, true);
}

void frmImport::importSingleFile() {
    const int row = lstImportFiles->ListIndex();
    if (row < 0) {
        message(QStringLiteral("Sie haben keine Datei für den Import gewählt! Bitte wählen Sie "
                               "eine Datei, die Sie importieren möchten!"),
                QStringLiteral("KV-Horatallu"));
        return;
    }
    const QString file = lstImportFiles->Cell(row, 0);
    // The list may be older than the folder, so the file is looked for again before anything
    // starts.
    if (!QFileInfo::exists(pathOf(file))) {
        message(QStringLiteral("Diese Datei befindet sich leider nicht mehr im Importverzeichnis! "
                               "Prüfen Sie bitte das Verzeichnis!"));
        return;
    }
    const bool create = chkCreateProject->isChecked();
    const QString project = create ? projectOfSingleFile(file) : cmbProjects->currentText();
    // An existing project is refused here rather than overwritten, unlike in a folder import. To
    // import into it, the user picks it from the list.
    if (create && CProjects().IsProjectAvailable(project)) {
        message(QStringLiteral("Dieses Projekt ist bereits vorhanden! Sie können es deshalb "
                               "nicht mehr erstellen!!!"));
        return;
    }
    if (create && !ProjectNames::acceptProject(project))
        return;
    m_notes.clear();
    fw::Cursor::setWatch();
    const ActiveTarget before;
    const bool done =
        importFile(file, project, optSync->isChecked(), projectOfSingleFile(file), create);
    // Without create no project was to be made for the file, so there is nothing to go back from.
    if (create && !done)
        before.restore();
    // The file goes into exactly one of the two lists, which is how finish tells success from
    // failure.
    finish(done ? QStringList{file} : QStringList(), done ? QStringList() : QStringList{file},
           false);
}

// Ends both kinds of import. The lists decide what is told: with two of three files imported, the
// failed one is named and the main window refilled, but the closing success message stays out. A
// single file that failed gets no message here.
void frmImport::finish(const QStringList& imported, const QStringList& failed, bool wholeFolder) {
    // Ends the watch cursor the callers set, before a message waits for the user.
    fw::Cursor::setArrow();
    // A cancel has told already that nothing was imported.
    if (wholeFolder && !mdlMain::bgImportCancelled) {
        if (!failed.isEmpty())
            message(QStringLiteral("Diese Dateien konnten nicht importiert werden:") + kCr +
                    failed.join(kCr));
        else if (imported.isEmpty())
            message(QStringLiteral("Es wurde keine Datei importiert!"));
        else
            message(QStringLiteral("Alle Projektdaten wurden erfolgreich importiert"));
    }
    // Brings the import window back to the front after the folder's messages.
    if (wholeFolder) {
        show();
        raise();
        activateWindow();
    }
    // With nothing imported the log and the project switcher are left as they are.
    if (imported.isEmpty())
        return;
    frmMainMenu::instance().FillLog(true, QString(), QString(), QString());
    mdlMain::ShowProjectSwitcher(false);
    mdlMain::FillProjectSwitcher();
    // The notes of the imported files follow the success line, one to a line.
    if (failed.isEmpty())
        message((QStringList{QStringLiteral("Die Daten wurden erfolgreich importiert!")} + m_notes)
                    .join(kCr),
                kTitle, QStringLiteral("Import"));
}

void frmImport::cmdBreak_Action() {
    close();
}

void frmImport::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange comes on losing the focus as well; the lists are reloaded just on gaining
    // it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void frmImport::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Fills the controls even where the window is shown without becoming active.
    Event_Activate();
}

void frmImport::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // WA_DeleteOnClose deletes the window later, not within this call. Cleared here, the pointer
    // keeps an instance() in between from giving out the closing window.
    current().clear();
}

// Return and Escape both leave the window, as its cancel button does.
void frmImport::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape) {
        // click() takes the same way as the mouse, through cmdBreak_Action. The key counts as
        // handled and is not passed on.
        cmdBreak->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
