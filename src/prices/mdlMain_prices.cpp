#include "prices/mdlMain_prices.h"

namespace mdlMain {

bool bgAddProg = false;

} // namespace mdlMain
