#pragma once

#include "support/FreshDatabase.h"

// A fresh project database without the sample data of a first start: its projects, sets,
// bookings, templates, words, program prices and options are removed, so a test sees only the
// rows it writes. The schema, the version stamp and the display options stay, and so does the
// note that its invoice and offer numbers are still to begin.
class EmptyDatabase : public FreshDatabase {
protected:
    void SetUp() override;
};
