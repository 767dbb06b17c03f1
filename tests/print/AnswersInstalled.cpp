#include "calc/CalcAnswers.h"
#include "mainwindow/MainViewAnswers.h"
#include "prices/PricesAnswers.h"
#include "print/PrintAnswers.h"
#include "recording/RecordingAnswers.h"
#include "report/authoring/ReportAnswers.h"

// These tests run with the answers of the libraries they link registered, as the program does at
// start.
static const bool kAnswersInstalled =
    (RecordingAnswers::install(), CalcAnswers::install(), PricesAnswers::install(),
     MainViewAnswers::install(), ReportAnswers::install(), PrintAnswers::install(), true);
