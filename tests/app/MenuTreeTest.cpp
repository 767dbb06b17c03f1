#include "app/mnuMenuX.h"
#include "support/Golden.h"

#include <QAction>
#include <QMenu>

namespace {

// One line per item in menu order: its name, caption and shortcut, indented under its menu.
void describe(const QMenu& menu, int depth, QString& text) {
    const QString indent(depth * 2, QLatin1Char(' '));
    for (const QAction* item : menu.actions()) {
        if (item->isSeparator()) {
            text += indent + QStringLiteral("----\n");
            continue;
        }
        const QString keys = item->shortcut().toString(QKeySequence::PortableText);
        text += indent + item->objectName() + QStringLiteral(" | ") + item->text() +
                (keys.isEmpty() ? QString() : QStringLiteral(" | ") + keys) + QLatin1Char('\n');
        if (item->menu())
            describe(*item->menu(), depth + 1, text);
    }
}

// The whole menu tree as the program builds it; a changed caption, shortcut or order shows as
// a changed line.
TEST(MenuTree, IsTheDescribedTree) {
    const mnuMenuX bar([](const QString&, int) {}, [] {});
    QString text;
    for (const QMenu* menu : bar.menus()) {
        text += menu->objectName() + QStringLiteral(" | ") + menu->title() + QLatin1Char('\n');
        describe(*menu, 1, text);
    }
    expectGolden("app/golden/menu-tree.txt", text);
}

} // namespace
