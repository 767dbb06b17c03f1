#include "common/Pictures.h"
#include "confirm/mdlKernelExtensionsDesktop_confirm.h"
#include "fw/Canvas.h"
#include "report/authoring/EditorFixture.h"
#include "report/authoring/frmReportEditor.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "report/engine/CReportGenerator.h"
#include "support/FullFolder.h"
#include "support/ReadOnlyFolder.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class TemplateFilesTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        mdlMain::ShowReportEditor();
    }
    static QStringList folderItems() {
        return QDir(reports()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                         QDir::Name);
    }
    static void askToDelete(const QString& name) {
        mdlKernelExtensionsDesktop::DisplayMessageYesNo(
            "Wollen Sie diesen Bericht wirklich löschen? Achtung! Dies kann nicht mehr rückgängig "
            "gemacht werden!",
            "Bericht löschen?", "DeleteReport", name);
    }
};

// The name prompt gives the name; the template is written in MacRoman with one line end, and a
// new report gets its resource folder.
TEST_F(TemplateFilesTest, ANewReportIsSavedUnderTheNameTypedIntoThePrompt) {
    type(QStringLiteral("KLen \u00e4\u20ac"));
    names = QStringList{"Rechnung 2"};
    editor().SaveReport();
    EXPECT_EQ(readFile("Rechnung 2.krpt"), QByteArray("KLen \x8a\xdb\n"));
    EXPECT_TRUE(QDir(reports() + "Rechnung 2 Resources").exists());
    EXPECT_EQ(editor().windowTitle(), "Rechnung 2.krpt");
    EXPECT_TRUE(editor().isSaved());
    // Saved, the next save writes nothing.
    writeFile("Rechnung 2.krpt", "anders");
    editor().SaveReport();
    EXPECT_EQ(readFile("Rechnung 2.krpt"), "anders");
}

// A refused or cancelled name writes nothing and leaves the text unsaved; the next save asks
// again. The report folder and what it holds stay untouched.
TEST_F(TemplateFilesTest, ABadTakenOrCancelledNameWritesNothingAndTheNextSaveAsksAgain) {
    writeFile("Rechnung.krpt", "alt\n");
    const QStringList before = folderItems();
    const QString invalid = "Bitte geben Sie einen gültigen Namen für den Bericht an.";
    const QString taken =
        "Dieser Bericht ist bereits vorhanden. Bitte vergeben Sie einen anderen Namen.";
    const struct {
        const char* name; // nullptr: "Abbrechen"
        QString message;
    } cases[] = {
        {nullptr, QString()},     {"", QString()},       {"   ", invalid},
        {"../Rechnung", invalid}, {"a/b.krpt", invalid}, {"a\\b", invalid},
        {".versteckt", invalid},  {"Rechnung", taken},   {"Rechnung.krpt", taken},
    };
    type(QStringLiteral("KLen"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "Abbrechen");
        messages.clear();
        names = c.name ? QStringList{QString::fromUtf8(c.name)} : QStringList();
        editor().SaveReport();
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_TRUE(names.isEmpty()) << "the prompt was not asked";
        EXPECT_FALSE(editor().isSaved());
        EXPECT_EQ(editor().sActiveReport, "Ohne Titel.krpt");
        EXPECT_EQ(folderItems(), before);
        EXPECT_EQ(readFile("Rechnung.krpt"), "alt\n");
    }
    names = QStringList{"Neu"};
    editor().SaveReport();
    EXPECT_EQ(readFile("Neu.krpt"), "KLen\n");
}

// Loading and saving unchanged keep the bytes: the final line end is read and written once.
TEST_F(TemplateFilesTest, ATemplateSavedUnchangedKeepsItsBytes) {
    const QByteArray bytes("// Kopf\n\nKDrawString \"Gr\x9a\xa7\x65\", 10, 10\n\n");
    writeFile("Alt.krpt", bytes);
    editor().LoadReport("Alt.krpt");
    EXPECT_EQ(source(), "// Kopf\n\nKDrawString \"Größe\", 10, 10\n");
    EXPECT_EQ(editor().windowTitle(), "Alt.krpt");
    EXPECT_TRUE(editor().isSaved());
    type(QStringLiteral("x"));
    press(Qt::Key_Backspace);
    editor().SaveReport();
    EXPECT_EQ(readFile("Alt.krpt"), bytes);
    EXPECT_FALSE(QDir(reports() + "Alt Resources").exists());
}

TEST_F(TemplateFilesTest, TemplatesWithCarriageReturnsLoadAsLines) {
    for (const QByteArray& bytes : {QByteArray("a\rb\r"), QByteArray("a\r\nb\r\n")}) {
        writeFile("Mac.krpt", bytes);
        editor().LoadReport("Mac.krpt");
        EXPECT_EQ(source(), "a\nb");
        EXPECT_EQ(editor().txtSourceCode->document()->blockCount(), 2);
    }
}

TEST_F(TemplateFilesTest, AMissingTemplateGivesAnEmptyReportUnderItsName) {
    type(QStringLiteral("KLen"));
    editor().LoadReport("Fehlt.krpt");
    EXPECT_EQ(source(), "");
    EXPECT_EQ(editor().windowTitle(), "Fehlt.krpt");
    EXPECT_TRUE(editor().isSaved());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TemplateFilesTest, ATemplateThatCannotBeReadLeavesTheEditorAsItWas) {
    QDir().mkpath(reports() + "Ordner.krpt");
    type(QStringLiteral("KLen"));
    editor().LoadReport("Ordner.krpt");
    EXPECT_EQ(messages, QStringList{"Der Bericht „Ordner.krpt“ konnte nicht gelesen werden."});
    EXPECT_EQ(source(), "KLen");
    EXPECT_EQ(editor().windowTitle(), "Ohne Titel.krpt");
    EXPECT_FALSE(editor().isSaved());
}

// MacRoman lacks the character: the template is not written with a "?" in its place.
TEST_F(TemplateFilesTest, ACharacterATemplateCannotHoldIsNamedAndNothingIsWritten) {
    writeFile("Alt.krpt", "alt\n");
    editor().LoadReport("Alt.krpt");
    type(QStringLiteral(" \u0142"));
    editor().SaveReport();
    EXPECT_EQ(messages, QStringList{"Der Bericht „Alt.krpt“ konnte nicht gespeichert werden. Das "
                                    "Zeichen „\u0142“ kann in einem Bericht nicht gespeichert "
                                    "werden."});
    EXPECT_EQ(readFile("Alt.krpt"), "alt\n");
    EXPECT_FALSE(editor().isSaved());
}

TEST_F(TemplateFilesTest, AFailedWriteKeepsTheOldTemplateAndTheChangesUnsaved) {
    writeFile("Alt.krpt", "alt\n");
    editor().LoadReport("Alt.krpt");
    type(QStringLiteral("x"));
    {
        const ReadOnlyFolder locked(reports());
        if (!locked.active())
            GTEST_SKIP() << "the file system lets everything be written";
        editor().SaveReport();
    }
    EXPECT_EQ(messages, QStringList{"Der Bericht „Alt.krpt“ konnte nicht gespeichert werden. Der "
                                    "Ordner ist schreibgeschützt."});
    EXPECT_EQ(readFile("Alt.krpt"), "alt\n");
    EXPECT_FALSE(editor().isSaved());
    editor().SaveReport();
    EXPECT_EQ(readFile("Alt.krpt"), "xalt\n");
}

// "Speichern" clicked on a full disk: the template keeps every byte, the user reads why, the
// button stays ready, and a click once there is room saves.
TEST_F(TemplateFilesTest, SavingOnAFullDiskKeepsTheTemplateAndSaysWhy) {
    const FullFolder full(reports(), 64);
    if (!full.active())
        GTEST_SKIP() << "the machine does not allow mounting";
    const QByteArray before = QByteArray("KDrawString \"Rechnung\", 10, 10\n").repeated(100);
    writeFile("Rechnung.krpt", before);
    editor().LoadReport("Rechnung.krpt");
    type(QStringLiteral("x"));
    full.fill();
    QTest::mouseClick(editor().canSaveReport, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{"Der Bericht „Rechnung.krpt“ konnte nicht gespeichert werden. "
                                    "Die Datei lässt sich nicht schreiben (No space left on "
                                    "device)."});
    EXPECT_EQ(readFile("Rechnung.krpt"), before);
    EXPECT_FALSE(editor().isSaved());
    EXPECT_EQ(editor().canSaveReport->Backdrop(), Pictures::floppy());
    full.free();
    QTest::mouseClick(editor().canSaveReport, Qt::LeftButton);
    EXPECT_EQ(readFile("Rechnung.krpt"), "x" + before);
    EXPECT_TRUE(editor().isSaved());
}

// An earlier version's start stopped while writing the invoice and left it named in its note; the
// user then saves the invoice in the editor. The start after keeps what the user saved.
TEST_F(TemplateFilesTest, ATemplateSavedAfterAStoppedStartStaysAtTheNextStart) {
    CReportGenerator().CreateReportFolder();
    writeFile(" Renewal", "Rechnung.krpt\n");
    writeFile("Rechnung.krpt", "KLen\n");
    editor().LoadReport("Rechnung.krpt");
    type(QStringLiteral("x"));
    QTest::mouseClick(editor().canSaveReport, Qt::LeftButton);
    ASSERT_EQ(readFile("Rechnung.krpt"), "xKLen\n");
    CReportGenerator().CreateReportFolder();
    EXPECT_EQ(readFile("Rechnung.krpt"), "xKLen\n");
}

// Deleting another report keeps the editor's unsaved text; deleting the report in the editor
// starts a new one. A resource folder that still holds files stays.
TEST_F(TemplateFilesTest, DeletingAReportResetsTheEditorOnlyWhenItHeldThatReport) {
    writeFile("Alt.krpt", "alt\n");
    QDir().mkpath(reports() + "Alt Resources");
    writeFile("Offen.krpt", "offen\n");
    QDir().mkpath(reports() + "Offen Resources");
    writeFile("Offen Resources/Rechnungsnummer", "7\n");
    editor().LoadReport("Offen.krpt");
    type(QStringLiteral("x"));
    askToDelete("Alt.krpt");
    EXPECT_FALSE(QFile::exists(reports() + "Alt.krpt"));
    EXPECT_FALSE(QDir(reports() + "Alt Resources").exists());
    EXPECT_EQ(source(), "xoffen");
    EXPECT_FALSE(editor().isSaved());
    askToDelete("Offen.krpt");
    EXPECT_FALSE(QFile::exists(reports() + "Offen.krpt"));
    EXPECT_EQ(readFile("Offen Resources/Rechnungsnummer"), "7\n");
    EXPECT_EQ(source(), "");
    EXPECT_EQ(editor().windowTitle(), "Ohne Titel.krpt");
    EXPECT_TRUE(editor().isSaved());
    // Answered "Abbrechen", nothing goes.
    writeFile("Bleibt.krpt", "x\n");
    confirm = false;
    askToDelete("Bleibt.krpt");
    EXPECT_TRUE(QFile::exists(reports() + "Bleibt.krpt"));
}

} // namespace
