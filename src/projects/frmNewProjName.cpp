/*
 * Asks for a name and carries out one of four tasks with it, chosen by sMode, which must be set
 * before the dialog is shown. Event_Activate sets title, prompt and, for a rename, the current
 * name; OK checks the text, calls the matching add or rename function and accepts. The entry to
 * rename is not stored: it is read from the navigator's selection once for the prefill and again
 * on OK. Accepting and cancelling both end in done, which gives up the instance.
 */
#include "projects/frmNewProjName.h"

#include "common/mdlMain_messages.h"
#include "fw/OneWindow.h"
#include "projects/NavigatorRows.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlKernelExtensionsDesktop_projects.h"
#include "projects/mdlMain_navigator.h"
#include "projects/mdlMain_projects.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Openers write these texts into sMode, so a changed value must be changed there as well. With a
// mode that matches none of them OK does nothing.
const QString kProjectName = QStringLiteral("ProjectName");
const QString kProjectSet = QStringLiteral("ProjectSet");
const QString kRenameProject = QStringLiteral("RenameProject");
const QString kRenameProjectSet = QStringLiteral("RenameProjectSet");

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

QFont smallFont(QFont font) {
    font.setPixelSize(12);
    return font;
}

} // namespace

frmNewProjName& frmNewProjName::instance() {
    return fw::OneWindow<frmNewProjName>::get([] { return new frmNewProjName; });
}

bool frmNewProjName::exists() {
    return fw::OneWindow<frmNewProjName>::exists();
}

frmNewProjName::frmNewProjName()
    : lblNewPojectN(new QLabel(this)), txtNewProjectName(new QLineEdit(this)),
      cmdEditOk(new QPushButton(QStringLiteral("OK"), this)),
      cmdEditBreak(new QPushButton(QStringLiteral("Abbrechen"), this)) {
    setWindowTitle(QStringLiteral("Name des Projektes"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // The dialog is shown without waiting, so this is what blocks the other windows. It also keeps
    // the user from selecting another navigator row between the prefill and OK.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(321, 171);
    createControls();
}

void frmNewProjName::createControls() {
    lblNewPojectN->setGeometry(6, 44, 247, 40);
    lblNewPojectN->setWordWrap(true);
    lblNewPojectN->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtNewProjectName->setGeometry(123, 63, 176, 22);
    txtNewProjectName->setMaxLength(1022);
    cmdEditOk->setGeometry(218, 112, 81, 20);
    // Makes Return in the name field act like a click on OK.
    cmdEditOk->setDefault(true);
    cmdEditOk->setToolTip(QStringLiteral("Hier können Sie den Namen bestätigen"));
    QFont bold = smallFont(cmdEditOk->font());
    bold.setBold(true);
    cmdEditOk->setFont(bold);
    cmdEditBreak->setGeometry(123, 112, 81, 20);
    cmdEditBreak->setToolTip(QStringLiteral("Hier können Sie den Vorgang abbrechen"));
    for (QWidget* control :
         {static_cast<QWidget*>(lblNewPojectN), static_cast<QWidget*>(txtNewProjectName),
          static_cast<QWidget*>(cmdEditBreak)})
        control->setFont(smallFont(control->font()));
    setTabOrder(txtNewProjectName, cmdEditOk);
    setTabOrder(cmdEditOk, cmdEditBreak);
    connect(cmdEditOk, &QPushButton::clicked, this, &frmNewProjName::cmdEditOk_Action);
    connect(cmdEditBreak, &QPushButton::clicked, this, &frmNewProjName::cmdEditBreak_Action);
}

QString frmNewProjName::projectToRename() {
    // Asking exists first matters, because instance would create a navigator just to look at its
    // selection.
    if (frmProjSwitch::exists()) {
        const ProjectList& list = *frmProjSwitch::instance().lstProjects;
        const int row = list.ListIndex();
        // Column 1 holds the kind of the row and column 0 its name. With a set selected, or
        // nothing, the active project is used instead.
        if (row >= 0 && list.Cell(row, 1) == NavigatorRows::kProject)
            return list.Cell(row, 0);
    }
    return mdlMain::sgActiveProject;
}

QString frmNewProjName::selectedSetName() {
    // Without a navigator there is no selected set, and the name is empty; unlike for projects,
    // the active set does not step in.
    if (!frmProjSwitch::exists())
        return QString();
    const ProjectList& list = *frmProjSwitch::instance().lstProjects;
    return list.Cell(list.ListIndex(), 0);
}

// Runs when the dialog is shown and again each time it becomes active, so whatever is done here
// must bear repeating.
void frmNewProjName::Event_Activate() {
    struct Texts {
        QString title, prompt;
    };
    Texts texts;
    QString name;
    if (sMode == kProjectName) {
        texts = {QStringLiteral("Name des Projektes"),
                 QStringLiteral("Bitte geben Sie den Namen von Ihrem neuen Projekt ein:")};
    } else if (sMode == kProjectSet) {
        texts = {QStringLiteral("Name der Projektgruppe"),
                 QStringLiteral("Bitte geben Sie den Namen der neuen Projektgruppe ein:")};
    } else if (sMode == kRenameProject) {
        texts = {QStringLiteral("Projekt umbenennen"),
                 QStringLiteral("Bitte ändern Sie den Namen von Ihrem Projekt ab:")};
        name = projectToRename();
    } else if (sMode == kRenameProjectSet) {
        texts = {QStringLiteral("Projektgruppe umbenennen"),
                 QStringLiteral("Bitte ändern Sie den Namen von Ihrer Projektgruppe ab:")};
        name = selectedSetName();
    }
    // An empty title means that no mode matched; the window then keeps the texts it already has.
    if (!texts.title.isEmpty()) {
        setWindowTitle(texts.title);
        lblNewPojectN->setText(texts.prompt);
    }
    // Only the rename modes write the field, and they put the current name back at each
    // activation. When adding, the field is left alone, so a typed name survives a switch to
    // another window and back.
    if (sMode == kRenameProject || sMode == kRenameProjectSet) {
        txtNewProjectName->setText(name);
        txtNewProjectName->selectAll();
    }
    txtNewProjectName->setFocus();
}

void frmNewProjName::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Event_Activate();
}

void frmNewProjName::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

// Reports the reason for a refusal itself, so the caller just stops. An empty name is refused in
// every mode, but has a message only for the four known ones; a name with a comma, such as "A,B",
// is refused in all.
bool frmNewProjName::nameAcceptable(const QString& name) {
    if (name.isEmpty()) {
        if (sMode == kProjectName || sMode == kRenameProject)
            message(QStringLiteral("Sie haben keinen Projektnamen eingegeben! Bitte geben Sie "
                                   "einen Projektnamen ein!"));
        else if (sMode == kProjectSet || sMode == kRenameProjectSet)
            message(QStringLiteral("Sie haben keinen Namen für Ihre Projektgruppe angegeben! "
                                   "Bitten geben Sie einen Namen für Ihre Projektsammlung ein!"));
        return false;
    }
    if (name.contains(QLatin1Char(','))) {
        message(QStringLiteral("Ein Komma ist hier nicht zulässig!"));
        return false;
    }
    return true;
}

void frmNewProjName::renameProject(const QString& name) {
    const QString old = projectToRename();
    // Happens when no project row is selected and no project is active either.
    if (old.isEmpty()) {
        message(QStringLiteral("Sie haben keinen Eintrag im Projektnavigator markiert! Bitte "
                               "wählen Sie einen Eintrag aus!"));
        return;
    }
    // After a failed rename the active project and the navigator stay as they were.
    if (!mdlMain::RenameProject(old, name))
        return;
    // The renamed project becomes the active one, even if another was active before. The project
    // comes first and the set second, and the one not meant is passed empty; renameProjectSet
    // fills them the other way round.
    mdlMain::SetActiveProject(name, QString());
    mdlMain::FillProjectSwitcher();
}

void frmNewProjName::renameProjectSet(const QString& name) {
    if (!mdlMain::RenameProjectSet(selectedSetName(), name))
        return;
    // Runs before the refill, so the navigator is filled with the new name already active.
    mdlMain::SetActiveProject(QString(), name);
    mdlMain::FillProjectSwitcher();
}

// An unacceptable name or an unknown mode leaves the dialog open. Otherwise it closes after the
// chosen branch, also when a rename returned early, because the results are not looked at here.
void frmNewProjName::cmdEditOk_Action() {
    const QString name = txtNewProjectName->text();
    if (!nameAcceptable(name))
        return;
    if (sMode == kProjectName)
        mdlKernelExtensionsDesktop::AddNewProject(name);
    else if (sMode == kProjectSet)
        mdlKernelExtensionsDesktop::AddNewProjectSet(name);
    else if (sMode == kRenameProject)
        renameProject(name);
    else if (sMode == kRenameProjectSet)
        renameProjectSet(name);
    else
        return;
    accept();
}

void frmNewProjName::cmdEditBreak_Action() {
    reject();
}

// OK, Abbrechen, Escape and the close button all arrive here. The instance is forgotten at once,
// so the next use starts with a fresh dialog and an empty sMode. Deletion is deferred because this
// can run inside the click handler of one of the dialog's own buttons.
void frmNewProjName::done(int result) {
    QDialog::done(result);
    fw::OneWindow<frmNewProjName>::forget(this);
    deleteLater();
}
