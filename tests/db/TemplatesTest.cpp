/*
 * Checks adding, finding, deleting and listing templates. Texts are stored encoded, the apostrophe
 * as @# and ü as _ue_, so counts in the table use the encoded form while CProjects takes plain
 * text.
 */
#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "db/LogRows.h"

namespace {

using Templates = LogRows;

// Uses a new CProjects per call because GetAvailableTemplates appends to sTemplates; mid(1) drops
// the empty first entry.
QStringList templates(const QString& prefix) {
    CProjects projects;
    projects.GetAvailableTemplates(prefix);
    return projects.sTemplates.mid(1);
}

TEST_F(Templates, AddFindAndDelete) {
    CProjects().AddNewTemplate("Kunde's Büro");
    CProjects().AddNewTemplate("Kunde's Büro");
    EXPECT_EQ(count("T_SysTemplates", "sTemplate = 'Kunde@#s B_ue_ro'"), 2);
    EXPECT_TRUE(CProjects().IsTemplateAvailable("Kunde's Büro"));
    EXPECT_FALSE(CProjects().IsTemplateAvailable("kunde's büro"));

    CProjects().DeleteTemplate("Kunde's Büro");
    EXPECT_EQ(count("T_SysTemplates"), 0);

    CProjects().AddNewTemplate("eins");
    CProjects().DeleteTemplates();
    EXPECT_EQ(count("T_SysTemplates"), 0);
}

TEST_F(Templates, PrefixListsInStoredOrder) {
    for (const char* text : {"besprechung", "Besprechung", "Beratung", "ändern", "a_b", "axb"})
        CProjects().AddNewTemplate(text);
    // Sorted by stored text: "_" comes after capitals and before small letters, so "_ae_ndern"
    // stands between "Besprechung" and "a_b".
    EXPECT_EQ(templates(""),
              (QStringList{"Beratung", "Besprechung", "_ae_ndern", "a_b", "axb", "besprechung"})
                  .replaceInStrings("_ae_", "ä"));
    EXPECT_EQ(templates("bes"), (QStringList{"Besprechung", "besprechung"}));
    // The underscore counts literally; as a LIKE wildcard it would also match "axb".
    EXPECT_EQ(templates("a_"), QStringList{"a_b"});
    EXPECT_EQ(templates("ä"), QStringList{"ändern"});
    EXPECT_TRUE(templates("nichts").isEmpty());

    CProjects twice;
    twice.GetAvailableTemplates("a_");
    twice.GetAvailableTemplates("a_");
    EXPECT_EQ(twice.sTemplates, (QStringList{"", "a_b", "a_b"}));
}

} // namespace
