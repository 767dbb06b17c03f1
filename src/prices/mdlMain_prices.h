#pragma once

namespace mdlMain {

// True while the window that takes the front program into the price list is open.
extern bool bgAddProg;

} // namespace mdlMain
