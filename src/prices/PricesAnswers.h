#pragma once

// The prices answer what the projects ask of them: the VAT state of the active target and the
// prices of a new project.
namespace PricesAnswers {

void install();

} // namespace PricesAnswers
