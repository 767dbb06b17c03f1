/*
 * Checks a wanted name against the existing projects or sets and tells the user why it is refused.
 * Both checks only answer true or false; using the name is left to the caller.
 */
#include "projects/ProjectNames.h"

#include "common/mdlMain_messages.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"

namespace ProjectNames {
namespace {

void refuse(const QString& message) {
    mdlMain::MsgBox(true, message, QString(), kTitle);
}

} // namespace

bool acceptProject(const QString& name) {
    // Only the exact placeholder is refused here; a name that merely contains it goes on to the
    // lookup.
    if (name == CProjectSets::kEmptyMember) {
        refuse(QStringLiteral("Dieser Name ist für Projekte nicht zulässig! Bitte vergeben Sie "
                              "einen anderen Namen!"));
        return false;
    }
    if (CProjects().IsProjectAvailable(name)) {
        refuse(QStringLiteral("Dieses Projekt ist bereits vorhanden! Bitte vergeben Sie einen "
                              "anderen Namen!"));
        return false;
    }
    return true;
}

bool acceptSet(const QString& name) {
    if (!CProjectSets().IsProjectSetAvailable(name))
        return true;
    refuse(QStringLiteral("Diese Projektgruppe ist bereits vorhanden! Bitten wählen Sie einen "
                          "anderen Namen!"));
    return false;
}

} // namespace ProjectNames
