#pragma once

// The backup answers the confirmed operations: a backup or a recovery after the question.
namespace BackupAnswers {

void install();

} // namespace BackupAnswers
