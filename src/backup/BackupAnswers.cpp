/*
 * Registers the backup and recovery functions with the confirmation hooks, which get them only
 * through install().
 */
#include "backup/BackupAnswers.h"

#include "backup/mdlMain_backup.h"
#include "confirm/ConfirmHooks.h"

namespace BackupAnswers {

void install() {
    ConfirmHooks::Hooks& confirm = ConfirmHooks::hooks();
    confirm.StartBackup.set(mdlMain::StartBackup);
    confirm.StartRecover.set(mdlMain::StartRecover);
}

} // namespace BackupAnswers
