#include "app/ProgramRun.h"
#include "mainwindow/frmMainMenu.h"

#include <QAction>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

// Outside every namespace, as the resource initialiser requires.
static void useBuiltInResources() {
    Q_INIT_RESOURCE(kvht);
}

// The help documents lead through the menus as „Menü › Eintrag“, with the shortcut in brackets
// behind where it has one ("(Strg+P)"), and names a whole menu as Menü „Titel“. Each of them is
// held against the menu bar of the started program's main window.

namespace {

const QString kArrow = QString::fromUtf8(" › ");

// Every item of the menu bar by its path of titles ("Ablage › Import › Import").
void collect(const QList<QAction*>& actions, const QString& above,
             QMap<QString, const QAction*>& items) {
    for (const QAction* action : actions) {
        const QString title = action->text().remove(QLatin1Char('&'));
        if (action->isSeparator() || title.isEmpty())
            continue;
        const QString path = above.isEmpty() ? title : above + kArrow + title;
        items.insert(path, action);
        if (action->menu())
            collect(action->menu()->actions(), path, items);
    }
}

// "Strg+Umschalt+B" as the shortcut's portable text.
QKeySequence shortcutOf(QString german) {
    german.replace(QStringLiteral("Strg+"), QStringLiteral("Ctrl+"));
    german.replace(QStringLiteral("Umschalt+"), QStringLiteral("Shift+"));
    return QKeySequence(german, QKeySequence::PortableText);
}

QString document(const QString& name) {
    useBuiltInResources();
    QFile source(QStringLiteral(":/Resources/Handbuch KV-HT/") + name);
    return source.open(QIODevice::ReadOnly) ? QString::fromUtf8(source.readAll()) : QString();
}

const QRegularExpression& menuPath() {
    static const QRegularExpression path(
        QString::fromUtf8("„([^“]+ › [^“]+)“(?: \\(|, )?(Strg\\+(?:Umschalt\\+)?.(?=\\)))?"));
    return path;
}

// Checks every path and every menu the text names; gives the number of paths.
int checkMenus(const QString& text, const QMap<QString, const QAction*>& items) {
    int paths = 0;
    for (const QRegularExpressionMatch& quoted : menuPath().globalMatch(text)) {
        ++paths;
        const QString way = quoted.captured(1);
        const QAction* item = items.value(way);
        EXPECT_TRUE(item) << "no such menu item: " << way.toStdString();
        if (item && quoted.hasCaptured(2)) {
            EXPECT_EQ(item->shortcut().toString().toStdString(),
                      shortcutOf(quoted.captured(2)).toString().toStdString())
                << way.toStdString() << ": " << quoted.captured(2).toStdString();
        }
    }
    static const QRegularExpression menu(QString::fromUtf8("Menü „([^“]+)“"));
    for (const QRegularExpressionMatch& quoted : menu.globalMatch(text)) {
        const QAction* title = items.value(quoted.captured(1));
        EXPECT_TRUE(title && title->menu()) << quoted.captured(0).toStdString();
    }
    // A path in another notation would escape the check.
    static const QRegularExpression other(QString::fromUtf8("„[^“]+“ › „|„[^“ ]+ [–>-] [^“]+“"));
    EXPECT_FALSE(other.match(text).hasMatch()) << other.match(text).captured().toStdString();
    return paths;
}

class ManualMenuPathsTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>();
    }
};

TEST_F(ManualMenuPathsTest, EveryMenuPathAndShortcutTheHelpQuotesIsInTheMenuBar) {
    start();
    ASSERT_TRUE(frmMainMenu::exists());
    QMap<QString, const QAction*> items;
    collect(frmMainMenu::instance().menuBar()->actions(), QString(), items);
    const QString manual = document(QStringLiteral("Handbuch.md"));
    const QString whitePaper = document(QStringLiteral("White Paper IPhone bzw. IPod Touch.md"));
    ASSERT_FALSE(manual.isEmpty());
    ASSERT_FALSE(whitePaper.isEmpty());
    EXPECT_GE(checkMenus(manual, items), 10);
    EXPECT_GE(checkMenus(whitePaper, items), 3);

    // The way to restore a backup is one of them.
    const QString backups = manual.section(QStringLiteral("## 8."), 1).section("\n## ", 0, 0);
    QString restore;
    for (const QString& sentence : backups.split(QStringLiteral(". ")))
        if (sentence.contains(QStringLiteral("wieder her")))
            restore = sentence;
    EXPECT_TRUE(restore.contains(menuPath()) && restore.contains(QString::fromUtf8("„Recover“")))
        << restore.toStdString();
}

} // namespace
