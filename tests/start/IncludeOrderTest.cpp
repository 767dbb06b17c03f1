#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// The folders of src/ from the bottom up, as CMakeLists.txt lists their libraries: the layers,
// the subsystem folders in their order, the application shell. The sample data belongs to the
// database layer.
QStringList folderOrder(const QString& root) {
    QFile file(root + QStringLiteral("/CMakeLists.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const QRegularExpression list(QStringLiteral(R"(set\(KVHT_SUBSYSTEM_ORDER([^)]*)\))"));
    const QRegularExpressionMatch match = list.match(text);
    if (!match.hasMatch())
        return {};
    QStringList order{"fw", "common", "db"};
    order +=
        match.captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    order += QStringLiteral("app");
    return order;
}

// The folder of a path below src/ that the order names: "report/engine" before "report".
int rankOf(const QString& path, const QStringList& order) {
    int best = -1;
    int bestLength = 0;
    const QString folder = path.startsWith(QLatin1String("sampledata/")) ? "db/" : path;
    for (int i = 0; i < order.size(); ++i) {
        const QString prefix = order[i] + QLatin1Char('/');
        if (folder.startsWith(prefix) && prefix.size() > bestLength) {
            best = i;
            bestLength = prefix.size();
        }
    }
    return best;
}

// Every include of src/ that names a folder above the including file's own, as
// "file:line: includes path".
QStringList upwardIncludes(const QString& root) {
    const QStringList order = folderOrder(root);
    QStringList found;
    if (order.isEmpty())
        return {QStringLiteral("CMakeLists.txt: no KVHT_SUBSYSTEM_ORDER")};
    const QDir src(root + QStringLiteral("/src"));
    const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"));
    QDirIterator files(src.path(), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = src.relativeFilePath(files.next());
        const int own = rankOf(path, order);
        QFile file(src.filePath(path));
        if (own < 0 || !file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream lines(&file);
        for (int number = 1; !lines.atEnd(); ++number) {
            const QRegularExpressionMatch match = include.match(lines.readLine());
            if (match.hasMatch() && rankOf(match.captured(1), order) > own)
                found << QStringLiteral("src/%1:%2: includes %3")
                             .arg(path)
                             .arg(number)
                             .arg(match.captured(1));
        }
    }
    return found;
}

void writeFile(const QString& path, const QByteArray& text) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Includes run from a folder to the ones below it only: fw, common, db, the subsystem folders
// in their order, app.
TEST(IncludeOrder, NoFolderOfTheSourcesIncludesOneAboveIt) {
    const QStringList upward = upwardIncludes(QStringLiteral(KVHT_SOURCE_DIR));
    EXPECT_TRUE(upward.isEmpty()) << upward.join(QLatin1Char('\n')).toStdString();
}

TEST(IncludeOrder, AnIncludeOfAHigherFolderIsNamedWithFileAndLine) {
    QTemporaryDir root;
    writeFile(root.filePath("CMakeLists.txt"),
              "set(KVHT_SUBSYSTEM_ORDER view calc\n    report/engine mainwindow)\n");
    writeFile(root.filePath("src/calc/Sum.cpp"),
              "#include \"calc/Sum.h\"\n#include \"view/MainView.h\"\n"
              "#include <QString>\n  #include \"mainwindow/frmMainMenu.h\"\n");
    writeFile(root.filePath("src/report/engine/Page.cpp"),
              "#include \"calc/Sum.h\"\n#include \"app/App.h\"\n");
    writeFile(root.filePath("src/sampledata/Sample.cpp"), "#include \"db/Rows.h\"\n");
    writeFile(root.filePath("src/db/Rows.cpp"), "#include \"sampledata/Sample.h\"\n");
    QStringList upward = upwardIncludes(root.path());
    upward.sort();
    EXPECT_EQ(upward, (QStringList{"src/calc/Sum.cpp:4: includes mainwindow/frmMainMenu.h",
                                   "src/report/engine/Page.cpp:2: includes app/App.h"}));
}

} // namespace
