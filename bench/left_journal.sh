#!/usr/bin/env bash
# left_journal.sh PROGRAM REFERENCE MAKE_DATABASE [RUNS] [SIZE]
# The start beside a journal that a booking's commit left, for the program and a reference build
# of it side by side on the same files, with SQLite's own rollback of each file and journal by the
# sqlcipher shell in the same run. SIZE bookings (default 1M) in a home that MAKE_DATABASE
# (build-release/bench_make_database) makes, started and quit once; kept in
# $KVHT_BENCH_HOMES/journal-SIZE (default /tmp/kvht-bench-homes) for later runs. Then a booking's
# commit (by the sqlcipher shell, as the program makes it) is ended by SIGKILL at its middle
# write (at the latest right before the commit's count), which leaves the commit's first pages in
# the file and its journal beside it. Beside that journal lies, case by case:
#   own:   the file as the cut commit left it;
#   state: a copy of the state the journal restores, put in its place;
#   older: a copy one commit older, put back (the journal is set aside and told).
# RUNS runs (default 3) of each case and build on a fresh copy of the home, on a virtual desktop
# (Xvfb + jwm): seconds from the start of the process to its first window (the splash or a
# message), for "older" to the message, for "own" and "state" to the navigator (which follows the
# main window, after the splash's 8 s), and the peak memory (GNU time); for the shell the seconds
# and peak memory of the rollback. Medians per case. Needs Xvfb, jwm, xdotool, sqlcipher, strace
# and GNU time (Debian: xvfb jwm xdotool sqlcipher strace time).
set -u
[[ $# -ge 3 ]] || { sed -n '2,21p' "$0"; exit 2; }
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=desktop_run.sh
source "$here/desktop_run.sh"
new=$(readlink -f "$1"); ref=$(readlink -f "$2"); make=$(readlink -f "$3")
runs=${4:-3}; size=${5:-1M}
work=${KVHT_BENCH_HOMES:-/tmp/kvht-bench-homes}/journal-$size
base=$work/base; run=$work/run; cases=$work/cases
key=${KVHT_DB_KEY:-KVHORA2007!HT2026}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
seconds() { awk -v b="$1" -v e="$2" 'BEGIN { printf "%.2f", e - b }'; }

# The booking's commit: the newest booking once more under the next key, and the commit counted.
booking="BEGIN;
CREATE TEMP TABLE b AS SELECT * FROM T_SysActionLog ORDER BY TKey DESC LIMIT 1;
UPDATE b SET TKey = TKey + 1;
INSERT INTO T_SysActionLog SELECT * FROM b;
UPDATE T_SysDatabaseLineage SET iCommits = iCommits + 1;
COMMIT;"

# shell FILE STATEMENTS [KILL_AT]: the statements on FILE by the sqlcipher shell, killed at that
# write into FILE; prints the offsets of the writes into FILE.
shell() {
  local file=$1 statements=$2 kill_at=${3:-0} trace; trace=$(mktemp)
  local inject=(); (( kill_at > 0 )) && inject=(-e "inject=pwrite64:signal=KILL:when=$kill_at")
  printf "PRAGMA key = '%s';\nPRAGMA cipher_page_size = 4096;\nPRAGMA synchronous = EXTRA;\n%s\n" \
    "$key" "$statements" |
    strace -o "$trace" -P "$file" -e trace=pwrite64 "${inject[@]}" sqlcipher "$file" >/dev/null 2>&1
  sed -n 's/.*, \([0-9]*\)) = [0-9]*$/\1/p' "$trace"
  rm -f "$trace"
}

# Made where every run lies, so that the last good start names the run's own folder.
make_home() {
  [[ -e $(database_of "$base") ]] && return 0
  rm -rf "$base" "$run"; mkdir -p "$run/Documents" "$run/.config" "$run/run"; chmod 700 "$run/run"
  KVHT_BENCH_HOME="$run" KVHT_BENCH_SIZE="$size" "$make" || exit 1
  prog=$new; program_start "$run" || exit 1; program_quit
  mv "$run" "$base"
}

# The files of the three cases, made from a copy of the home as every run finds it.
make_cases() {
  home_copy "$base" "$run" || exit 1
  rm -rf "$cases"; mkdir -p "$cases"
  local db; db=$(database_of "$run")
  cp "$db" "$cases/older.ht"
  shell "$db" "$booking" >/dev/null
  cp "$db" "$cases/state.ht"
  local page offsets counted
  page=$(sql "$run" "SELECT rootpage FROM sqlite_master WHERE name = 'T_SysDatabaseLineage'")
  offsets=$(shell "$db" "$booking")
  counted=$(grep -nx "$(( (page - 1) * 4096 ))" <<<"$offsets" | cut -d: -f1)
  [[ -n $counted ]] || { echo "the commit's count is not among its writes" >&2; exit 1; }
  # In the middle of the commit, and past the pages before its count.
  local cut=$(( $(wc -l <<<"$offsets") / 2 + 1 ))
  (( cut > counted )) || cut=$counted
  cp "$cases/state.ht" "$db"
  shell "$db" "$booking" "$cut" >/dev/null 2>&1
  [[ -e $db-journal ]] || { echo "the cut commit left no journal" >&2; exit 1; }
  cp "$db" "$cases/own.ht"; cp "$db-journal" "$cases/journal"
  echo "the booking's commit writes $(wc -l <<<"$offsets") pages; cut before write $cut" \
    "(the commit's count: write $counted, page $page); file $(( $(stat -c %s "$db") >> 20 )) MB," \
    "journal $(( $(stat -c %s "$db-journal") >> 10 )) KB"
}

# lay CASE: the home as a fresh copy, the case's file with the journal beside it.
lay() {
  home_copy "$base" "$run" >/dev/null || exit 1
  local db; db=$(database_of "$run")
  cp "$cases/$1.ht" "$db"; cp "$cases/journal" "$db-journal"
}

# A message of the program: a window of its title that is not the splash (511 x 386).
message() {
  local window
  for window in $(visible '^KV-Horatally$'); do
    xdotool getwindowgeometry "$window" | grep -q 'Geometry: 511x386' || { echo "$window"; return 0; }
  done
  return 1
}

# start_once PROGRAM CASE: prints "first until peak" (until: to the message or the navigator).
start_once() {
  local case=$2 timing begin first until; timing=$(mktemp)
  lay "$case"
  begin=$(now)
  HOME="$run" XDG_CONFIG_HOME="$run/.config" XDG_RUNTIME_DIR="$run/run" \
    /usr/bin/time -v -o "$timing" "$1" >"$run/program.log" 2>&1 & ppid=$!
  await visible '^KV-Horatally$' || return 1
  first=$(now)
  if [[ $case == older ]]; then
    await message || return 1
  else
    await visible '^Projektnavigator$' || return 1
  fi
  until=$(now)
  kill -TERM "$(pgrep -P "$ppid" | head -n 1)" 2>/dev/null
  for _ in $(seq 1 300); do kill -0 "$ppid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$ppid" 2>/dev/null && kill -KILL "$(pgrep -P "$ppid" | head -n 1)"
  wait "$ppid" 2>/dev/null; ppid=
  echo "$(seconds "$begin" "$first") $(seconds "$begin" "$until")" \
    "$(awk -F': ' '/Maximum resident set size/ { print int($2 / 1024) }' "$timing")"
  rm -f "$timing"
}

# rollback_once CASE: SQLite's own rollback of the case's file and journal; prints "seconds peak".
rollback_once() {
  local timing begin; timing=$(mktemp)
  lay "$1"
  begin=$(now)
  printf "PRAGMA key = '%s';\nPRAGMA cipher_page_size = 4096;\nSELECT count(*) FROM sqlite_master;\n" \
    "$key" | /usr/bin/time -v -o "$timing" sqlcipher "$(database_of "$run")" >/dev/null
  echo "$(seconds "$begin" "$(now)") $(awk -F': ' '/Maximum resident set size/ { print int($2 / 1024) }' "$timing")"
  [[ -e $(database_of "$run")-journal ]] && echo "the shell left the journal" >&2
  rm -f "$timing"
}

desktop_start
echo "load: $(uptime)"
make_home
make_cases
for case in own state older; do
  for build in new ref; do
    program=$new; [[ $build == ref ]] && program=$ref
    results=$(mktemp)
    for n in $(seq 1 "$runs"); do
      line=$(start_once "$program" "$case") || { echo "$case $build run $n failed" >&2; exit 1; }
      echo "$case $build run $n: first window, until, peak MB: $line"
      echo "$line" >>"$results"
    done
    label=navigator; [[ $case == older ]] && label=message
    printf '%s %s median: first window %s s, %s %s s, peak %s MB\n' "$case" "$build" \
      "$(cut -d' ' -f1 "$results" | median)" "$label" "$(cut -d' ' -f2 "$results" | median)" \
      "$(cut -d' ' -f3 "$results" | median)"
    rm -f "$results"
  done
  results=$(mktemp)
  for n in $(seq 1 "$runs"); do rollback_once "$case" >>"$results"; done
  printf '%s sqlcipher rollback median: %s s, peak %s MB\n' "$case" \
    "$(cut -d' ' -f1 "$results" | median)" "$(cut -d' ' -f2 "$results" | median)"
  rm -f "$results"
done
echo "load: $(uptime)"
