/*
 * Holds the registered provider in one function-local static; current() calls it anew and does not
 * remember the bar.
 */
#include "common/MenuBar.h"

namespace {

MenuBar::Provider& provider() {
    static MenuBar::Provider registered;
    return registered;
}

} // namespace

MenuBar* MenuBar::current() {
    return provider() ? &provider()() : nullptr;
}

void MenuBar::setProvider(Provider newProvider) {
    provider() = std::move(newProvider);
}
