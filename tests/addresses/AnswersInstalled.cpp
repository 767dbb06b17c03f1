#include "addresses/AddressesAnswers.h"

// These tests run with the answers of the address book registered, as the program does at start.
static const bool kAnswersInstalled = (AddressesAnswers::install(), true);
