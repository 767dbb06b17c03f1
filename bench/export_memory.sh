#!/usr/bin/env bash
# export_memory.sh PROGRAM HOME [RUNS] [SHOTS]
# "Ablage › Export › Macintosh CSV" of the main window's view as a user meets it, and the memory
# it takes. HOME (never changed; HOME, XDG_CONFIG_HOME=HOME/.config, XDG_RUNTIME_DIR=HOME/run)
# holds the database, e.g. one of 1M bookings. It is copied once and started and quit once
# unmeasured, so that whatever a first start on a file does is done; each run then works on a
# fresh copy of that (in export-work next to HOME, or in $KVHT_BENCH_WORK; removed at the end) on
# a desktop of its own (Xvfb + jwm), driven by xdotool: RUNS (default 3) plain starts and quits, then RUNS starts with the export in
# between: the menu clicked, each hint answered with Return, Return on the name the save dialog
# offers, then Ctrl+Q. Each line gives the seconds
#   until the dialog: from the last hint's Return to the save dialog shown;
#   writing:          from the dialog's Return to the file in place (it is renamed into place
#                     once every byte is written);
#   quit:             from Ctrl+Q to the end of the process;
# and the peak memory (VmHWM) in MB after the start, after the export and just before the end,
# so that the export's own share shows beside the plain start and quit. With SHOTS (a folder)
# the first export run leaves screenshots of each step there. Needs what desktop_run.sh says.
set -u
[[ $# -ge 2 ]] || { sed -n '2,17p' "$0"; exit 2; }
prog=$(readlink -f "$1"); source_home=$(readlink -f "$2"); runs=${3:-3}; shots=${4:-}
source "$(dirname "$(readlink -f "$0")")/desktop_run.sh"
work=${KVHT_BENCH_WORK:-$(dirname "$source_home")/export-work}
[[ -n $shots ]] && mkdir -p "$shots"
shot() { [[ -n $shots && $run == 1 ]] && import -window root "$shots/$1.png"; }

# Clicks a place given relative to the main window.
click() { xdotool mousemove --window "$(visible "^$main_title\$" | head -n 1)" "$1" "$2" click 1; }

# Exports the view.
export_view() {
  local asked shown named written hint file="$home/Documents/$main_title.csv"
  rm -f "$file"
  # Ablage, Export, then its first item.
  click 30 9; sleep 0.7; shot menu
  click 53 52; sleep 0.7; shot submenu
  click 380 52
  # Each hint is answered in turn; the dialog follows the last one.
  asked=$(now)
  until visible '^Ansicht als CSV-Datei exportieren$' >/dev/null 2>&1; do
    kill -0 "$ppid" 2>/dev/null || return 1
    hint=$(visible '^KV-Horatallee$' | head -n 1)
    if [[ -n $hint ]]; then
      shot hint
      xdotool windowactivate --sync "$hint" key Return
      asked=$(now)
      await gone "$hint" || return 1
    fi
    sleep 0.02
  done
  shown=$(now)
  sleep 0.5; shot dialog
  xdotool windowactivate --sync "$(visible '^Ansicht als CSV-Datei exportieren$' | head -n 1)" key Return
  named=$(now)
  await test -e "$file" || return 1
  written=$(now)
  sleep 0.5; shot after
  figures=$(awk -v a="$asked" -v s="$shown" -v n="$named" -v w="$written" -v f="$(stat -c %s "$file")" \
    'BEGIN { printf "until the dialog %.2f s, writing %.2f s (%d bytes)", s - a, w - n, f }')
}

desktop_start
measure_runs "$source_home" "$work" "$runs" export export_view
