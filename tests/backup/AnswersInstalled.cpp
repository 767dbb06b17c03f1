#include "backup/BackupAnswers.h"
#include "calc/CalcAnswers.h"
#include "confirm/ConfirmAnswers.h"
#include "mainwindow/MainViewAnswers.h"
#include "prices/PricesAnswers.h"
#include "recording/RecordingAnswers.h"

// These tests run with the answers of the libraries they link registered, as the program does at
// start.
static const bool kAnswersInstalled =
    (RecordingAnswers::install(), CalcAnswers::install(), PricesAnswers::install(),
     MainViewAnswers::install(), ConfirmAnswers::install(), BackupAnswers::install(), true);
