#include "calc/CalcAnswers.h"
#include "mainwindow/MainViewAnswers.h"

// These tests run with the answers of the libraries they link registered, as the program does at
// start.
static const bool kAnswersInstalled = (CalcAnswers::install(), MainViewAnswers::install(), true);
