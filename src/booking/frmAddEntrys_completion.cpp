/*
 * Refills the suggestion list for a prefix: available templates first, then dictionary words if
 * the prefix is not empty. Both loops start at 1, so element 0 is not listed.
 */
#include "booking/frmAddEntrys.h"

#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "fw/ListBox.h"

void frmAddEntrys::FillTemplates(const QString& prefix) {
    lstTemplates->DeleteAllRows();
    CProjects templates;
    templates.GetAvailableTemplates(prefix);
    for (qsizetype i = 1; i < templates.sTemplates.size(); ++i)
        lstTemplates->AddRow({templates.sTemplates[i]});
    if (!prefix.isEmpty()) {
        CDictionary dictionary;
        dictionary.GetWords(prefix);
        for (qsizetype i = 1; i < dictionary.sWords.size(); ++i)
            lstTemplates->AddRow({dictionary.sWords[i]});
    }
    lstTemplates->setListIndex(-1);
}
