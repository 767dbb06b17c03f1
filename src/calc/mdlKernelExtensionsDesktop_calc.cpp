#include "calc/mdlKernelExtensionsDesktop_calc.h"

namespace mdlKernelExtensionsDesktop {

// Activities are not calculated yet.
void CalculateActionTimes(bool) {}

} // namespace mdlKernelExtensionsDesktop
