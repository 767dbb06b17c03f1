#pragma once

// The main window answers what the subsystems below it ask of the view (MainView).
namespace MainViewAnswers {

void install();

} // namespace MainViewAnswers
