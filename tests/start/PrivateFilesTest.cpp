#include "start/StartSupport.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

// The permission bits of the item, as ls shows them in octal.
int modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}

// Whatever the user's umask, the database, its safety copy and the backup set that a first start
// and its quit make, and the folders made for them, are the user's alone.
TEST_F(RealProgram, TheFilesAndFoldersTheProgramMakesAreTheUsersAlone) {
    const mode_t before = ::umask(022);
    ProgramRun run(home(), desktop.display());
    const bool shown = startToMainWindow(run);
    ::umask(before);
    ASSERT_TRUE(shown) << run.output().toStdString();
    quit(run);
    const QString folder = databaseFolder();
    EXPECT_EQ(modeOf(folder), 0700);
    for (const char* name : {"HortalProjects.ht", "HortalProjects.backup"})
        EXPECT_EQ(modeOf(folder + QLatin1String(name)), 0600) << name;
    const QString backup = folder + QStringLiteral("Backup/");
    EXPECT_EQ(modeOf(backup), 0700);
    const QStringList set = QDir(backup).entryList(QDir::Files);
    ASSERT_FALSE(set.isEmpty()) << "the quit wrote no backup set";
    for (const QString& name : set)
        EXPECT_EQ(modeOf(backup + name), 0600) << name.toStdString();
}

} // namespace
