#include "app/App.h"
#include "app/ProgramRun.h"
#include "app/mnuMenuX.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/Desktop.h"
#include "projects/mdlMain_projects.h"
#include "support/FullFolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QUrl>

// Every export chosen from the menu while the disk it writes to is full: an earlier file keeps
// each byte, no file is left in part, and the user reads what failed and why; nothing says
// "erfolgreich" until a file really was written.

namespace {

const QString kFailed = QStringLiteral("Es gab ein Problem beim Export! Möglicherweise ist die "
                                       "alte Datei geöffnet! Bitte schließen Sie diese!");
const QString kFull = QStringLiteral("Die Datei lässt sich nicht schreiben (No space left on "
                                     "device).");

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExportFullDiskTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        fw::Desktop::setOpener([](const QUrl&) { return true; });
        answer();
        start();
        ASSERT_TRUE(CProjects().AddNewProject(QStringLiteral("Webseite")));
        const double key = CProjects().GetProjectKey(QStringLiteral("Webseite"));
        db().execute(QStringLiteral(
                         "INSERT INTO T_SysActionLog (TKey, sProcessingDate, sProcessingTime, "
                         "dProjectKey, sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, "
                         "bAction, bIgnoreProgram, daStartDate) VALUES (900001, '09.03.2026', "
                         "'10:00:00 Uhr', ?, 'Entwurf', '09.03.2026', '08:00:00 Uhr', "
                         "'09:30:00 Uhr', '01:30:00', 90, 1, 0, '2026-03-09')"),
                     {key});
        for (const char* option : {"FilterAggregate", "FilterViewCosts", "FilterViewExchanges",
                                   "FilterActionsOnly", "FilterProgramsOnly"})
            mdlMain::SaveOption(0, QString::fromLatin1(option), QStringLiteral("Null"),
                                QStringLiteral("0"), QStringLiteral("Null"));
        mdlMain::SetActiveProject(QStringLiteral("Webseite"), QString());
        target = path("Export/");
        ASSERT_TRUE(QDir().mkpath(target));
    }

    void TearDown() override {
        ProgramRun::TearDown();
        fw::Desktop::setOpener({});
    }

    // File choosers take `chosen`; every other window its default button.
    void answer() {
        answers.reset();
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                files->selectFile(chosen);
                return dialog.done(QDialog::Accepted);
            }
            DialogAnswers::pressDefault(dialog);
        });
    }
    static void choose(const char* item) {
        App::instance().menuBar().item(QString::fromLatin1(item))->trigger();
    }
    QStringList messages() const {
        QStringList list;
        for (const DialogAnswers::Shown& shown : answers->shown())
            list << shown.texts.join(QString()).trimmed();
        return list;
    }

    QString target;
    QString chosen;
};

TEST_F(ExportFullDiskTest, EveryExportKeepsTheEarlierFileAndSaysWhy) {
    struct Case {
        const char* item;
        const char* file;
        bool folder; // the command asks for a folder and names the files itself
    };
    const Case cases[] = {
        {"mnuExportToExcel", "Webseite.csv", false},
        {"mnuExportHoracounter", "Webseite.csv", false},
        {"mnuExportKVHT", "Webseite.csv", false},
        {"mnuExportToICS", "Webseite.ics", false},
        {"mnuExportAll", "Webseite.csv", true},
        {"mnuExportCompleteHoracounter", "Webseite.csv", true},
        {"mnuExportKVHTComplete", "Webseite.csv", true},
    };
    const FullFolder full(target, 64);
    if (!full.active())
        GTEST_SKIP() << "the machine does not allow mounting";
    const QByteArray earlier =
        QByteArray("Programme/Tätigkeiten/Kosten/Erträge;alt\r").repeated(40);
    for (const Case& c : cases) {
        QFile file(target + c.file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    full.fill();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        chosen = c.folder ? target.chopped(1) : target + c.file;
        answer();
        choose(c.item);
        EXPECT_EQ(contents(target + c.file), earlier);
        EXPECT_EQ(QDir(target).entryList(QDir::Files),
                  QStringList({"Webseite.csv", "Webseite.ics"}));
        const QStringList told = messages();
        ASSERT_FALSE(told.isEmpty());
        EXPECT_EQ(told.filter(kFailed).size(), 1) << told.join(" | ").toStdString();
        // The export of all projects stops at its first file, that of the first project with
        // rows, and says so.
        const QString why = c.folder ? QStringLiteral("“: %1\n\nDer Export aller Projekte wurde "
                                                      "dort abgebrochen.\nGeschrieben: keines\n")
                                           .arg(kFull)
                                     : QStringLiteral("%1“: %2").arg(c.file, kFull);
        EXPECT_TRUE(told.last().startsWith(kFailed + QStringLiteral("\n\n„") + target) &&
                    (c.folder ? told.last().contains(why) : told.last().endsWith(why)))
            << told.last().toStdString();
        EXPECT_TRUE(told.filter(QStringLiteral("erfolgreich")).isEmpty());
    }
    // With room again the calendar export writes its file and says so.
    full.free();
    chosen = target + QStringLiteral("Webseite.ics");
    answer();
    choose("mnuExportToICS");
    EXPECT_TRUE(contents(chosen).startsWith("BEGIN:VCALENDAR"));
    EXPECT_EQ(
        messages().filter(QStringLiteral("Die ICS-Datei wurde erfolgreich generiert.")).size(), 1);
}

// A disk with room for the first projects' files only: those are new and whole, the export stops
// at the next, and the message names the projects written, the projects whose files it did not
// write, only those a whole export writes (for the counter only those with activities or costs),
// and how many of those have a file of an earlier export in the folder.
TEST_F(ExportFullDiskTest, AllProjectsStoppedPartWayNamesWhatWasWritten) {
    struct Project {
        QString name;
        int activities;
        int programs;
    };
    // The third file is larger than the room left.
    const QList<Project> projects{{"A1 Druck", 3, 0},     {"A2 Satz", 3, 0},
                                  {"A3 Bindung", 300, 0}, {"A4 Versand", 3, 0},
                                  {"A5 Programme", 0, 3}, {"A6 Leer", 0, 0}};
    const FullFolder full(target, 256);
    if (!full.active())
        GTEST_SKIP() << "the machine does not allow mounting";
    int key = 910000;
    for (const Project& project : projects) {
        ASSERT_TRUE(CProjects().AddNewProject(project.name));
        const double projectKey = CProjects().GetProjectKey(project.name);
        for (int n = 0; n < project.activities + project.programs; ++n)
            db().execute(QStringLiteral("INSERT INTO T_SysActionLog (TKey, sProcessingDate, "
                                        "sProcessingTime, dProjectKey, sProgram, sStartDate, "
                                        "sStartTime, sEndTime, sTime, dAmount, bAction, "
                                        "bIgnoreProgram, daStartDate) VALUES (?, '09.03.2026', "
                                        "'10:00:00 Uhr', ?, ?, '09.03.2026', '08:00:00 Uhr', "
                                        "'09:30:00 Uhr', '01:30:00', 90, ?, 0, '2026-03-09')"),
                         {key++, projectKey, QStringLiteral("Arbeitsschritt %1").arg(n),
                          n < project.activities ? 1 : 0});
    }
    // The projects a whole export writes: its files in a folder with room.
    const auto wholeExport = [&](const char* item) {
        const QString whole = path("Ganz");
        QDir(whole).removeRecursively();
        QDir().mkpath(whole);
        chosen = whole;
        answer();
        choose(item);
        CProjects all;
        all.GetAvailibleProjects();
        QStringList written;
        for (const QString& name : all.sProjects.mid(1))
            if (QFile::exists(whole + "/" + name + ".csv"))
                written << name;
        return written;
    };
    const QStringList written = wholeExport("mnuExportAll");
    const QStringList counted = wholeExport("mnuExportCompleteHoracounter");
    ASSERT_TRUE(written.contains("A5 Programme") && !written.contains("A6 Leer"));
    ASSERT_TRUE(!counted.contains("A5 Programme") && counted.size() < written.size());
    struct Case {
        const char* item;
        QStringList notWritten;
        int earlier; // of those, the projects with a file of an earlier export in the folder
    };
    const QByteArray earlier = "Programme/Tätigkeiten/Kosten/Erträge;alt\r";
    for (const Case& c :
         {Case{"mnuExportAll", written.mid(written.indexOf("A3 Bindung")), 3},
          Case{"mnuExportCompleteHoracounter", counted.mid(counted.indexOf("A3 Bindung")), 2}}) {
        SCOPED_TRACE(c.item);
        full.free();
        for (const Project& project : projects) {
            QFile file(target + project.name + ".csv");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
        full.fillLeaving(8192);
        chosen = target.chopped(1);
        answer();
        choose(c.item);

        for (int p = 0; p < 2; ++p)
            EXPECT_TRUE(contents(target + projects[p].name + ".csv").contains("Arbeitsschritt 2"))
                << p;
        for (int p = 2; p < projects.size(); ++p)
            EXPECT_EQ(contents(target + projects[p].name + ".csv"), earlier) << p;
        EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), projects.size());
        const QStringList told = messages().filter(kFailed);
        ASSERT_EQ(told.size(), 1) << messages().join(" | ").toStdString();
        EXPECT_EQ(told[0].toStdString(),
                  (kFailed + "\n\n„" + target + "A3 Bindung.csv“: " + kFull +
                   "\n\nDer Export aller Projekte wurde dort abgebrochen.\nGeschrieben: „A1 "
                   "Druck“, „A2 Satz“\nNicht geschrieben: „" +
                   c.notWritten.join("“, „") +
                   QStringLiteral("“\nVon %1 dieser Projekte liegen im Ordner noch die Dateien "
                                  "eines früheren Exports.")
                       .arg(c.earlier))
                      .toStdString());
    }
}

} // namespace
