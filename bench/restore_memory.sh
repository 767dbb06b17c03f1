#!/usr/bin/env bash
# restore_memory.sh PROGRAM HOME [RUNS] [SHOTS]
# "Recover" of a backup set as a user starts it on the settings window's backup page, and the
# memory it takes. HOME (never changed; HOME, XDG_CONFIG_HOME=HOME/.config,
# XDG_RUNTIME_DIR=HOME/run) holds the database and the backup set in the backup folder of its
# settings, e.g. both of 1M bookings. It is copied once and started and quit once unmeasured, so
# that whatever a first start on a file does is done; each run then works on a fresh copy of that
# (in restore-work next to HOME, or in $KVHT_BENCH_WORK; removed at the end) whose settings name
# its own backup folder, on a desktop of its own (Xvfb + jwm), driven by xdotool: RUNS (default
# 3) plain starts and quits, then RUNS starts with the restore in between: "Einstellungen"
# clicked in the main window, then the page "Backup", "Recover" and the question's "OK"; once the
# question has gone the settings window is left with "Abbrechen" and the program quit with
# Ctrl+Q. Each line gives the seconds
#   restore: from the click on "OK" to the question gone (the restored data shown);
#   quit:    from Ctrl+Q to the end of the process;
# the peak memory (VmHWM) in MB after the start, after the restore and just before the end, so
# that the restore's own share shows beside the plain start and quit, and the bookings the
# database holds afterwards. With SHOTS (a folder) the first restore run leaves screenshots of
# each step there. Needs what desktop_run.sh says.
set -u
[[ $# -ge 2 ]] || { sed -n '2,19p' "$0"; exit 2; }
prog=$(readlink -f "$1"); source_home=$(readlink -f "$2"); runs=${3:-3}; shots=${4:-}
source "$(dirname "$(readlink -f "$0")")/desktop_run.sh"
work=${KVHT_BENCH_WORK:-$(dirname "$source_home")/restore-work}
[[ -n $shots ]] && mkdir -p "$shots"
shot() { [[ -n $shots && $run == 1 ]] && import -window root "$shots/$1.png"; }

# Clicks a place given relative to the window of that title.
click() { xdotool mousemove --window "$(visible "^$1\$" | head -n 1)" "$2" "$3" click 1; }

# Restores the set, then leaves the settings window so that Ctrl+Q reaches the main window.
restore() {
  local question confirmed done settings
  click "$main_title" 694 53
  await visible '^Einstellungen$' || return 1
  sleep 0.5
  click Einstellungen 485 28; sleep 0.7; shot backup-page
  click Einstellungen 182 233
  await visible '^Recover starten\?$' || return 1
  sleep 0.5; shot question
  question=$(visible '^Recover starten\?$' | head -n 1)
  click 'Recover starten\?' 213 167
  confirmed=$(now)
  await gone "$question" || return 1
  done=$(now)
  sleep 1; shot restored
  figures=$(awk -v c="$confirmed" -v d="$done" 'BEGIN { printf "restore %.2f s", d - c }')
  settings=$(visible '^Einstellungen$' | head -n 1)
  if [[ -n $settings ]]; then
    click Einstellungen 383 278
    await gone "$settings" || return 1
    sleep 0.5
  fi
  main_title=$(main_window_title)
}

after_run() { echo "$(sql "$1" "SELECT COUNT(*) FROM T_SysActionLog") bookings"; }

desktop_start
measure_runs "$source_home" "$work" "$runs" restore restore
