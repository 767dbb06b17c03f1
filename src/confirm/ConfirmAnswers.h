#pragma once

// The confirmed operations answer what the folders below ask of the yes/no window.
namespace ConfirmAnswers {

void install();

} // namespace ConfirmAnswers
