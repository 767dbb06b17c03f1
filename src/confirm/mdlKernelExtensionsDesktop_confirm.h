#pragma once

#include <QString>

namespace mdlKernelExtensionsDesktop {

// Asks the message as a modal yes/no question under the title; OK carries out the confirmed
// operation of the mode with the parameter, "Abbrechen" changes nothing.
void DisplayMessageYesNo(const QString& message, const QString& title, const QString& mode,
                         const QString& parameter);

} // namespace mdlKernelExtensionsDesktop
