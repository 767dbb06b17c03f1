#include "archive/mdlKernelExtensionsDesktop_archive.h"

namespace mdlKernelExtensionsDesktop {

bool AddNewObjectInArchive(const QString&) {
    return false;
}

bool AddNewObjectInProjectSwitcher(const QString&) {
    return false;
}

} // namespace mdlKernelExtensionsDesktop

namespace mdlMain {

void FillArchive() {}

void ShowArchive() {}

} // namespace mdlMain
