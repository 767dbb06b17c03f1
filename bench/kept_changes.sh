#!/usr/bin/env bash
# kept_changes.sh MAKE_DATABASE RUNS SIZE PROGRAM...
# Changes kept at a quit on a folder that turned read-only, and the next start that writes them,
# for each program side by side (e.g. this build and an earlier one), on the same generated
# database: a home whose database MAKE_DATABASE (build-release/bench_make_database) makes with
# SIZE bookings (1k, 100k or 1M; the automatic backup at quit off), kept in $KVHT_BENCH_HOMES
# (default /tmp/kvht-bench-homes) for later runs. Each run takes a fresh copy of that home for
# each program in turn and measures, on a virtual desktop (Xvfb + jwm):
#   start:    seconds from the start of the process to its first window (the splash);
#   quit:     seconds from SIGTERM (the orderly quit; unasked, it keeps the changes for the next
#             start) to the end of the process, the database's folder read-only since the start:
#             the quit's commit fails, and its changes are kept;
#   journal:  seconds to the first window of the next start, the folder writable again: beside
#             the journal the failed commit left, and the kept changes;
#   kept:     the same after the sqlcipher shell rolled that journal back (rollback: its seconds,
#             the raw SQLite baseline of the same file): the kept changes alone;
#   peak:     the peak memory of the quit's, the journal start's and the kept start's process in MB
#             (GNU time).
# Raw SQLite baselines besides, with the sqlcipher shell on a copy of the database: open and one
# commit of one row, open and a read of every booking.
# Needs Xvfb, jwm, xdotool, GNU time, sqlcipher and, for the super-user, chattr (Debian: xvfb jwm
# xdotool time sqlcipher e2fsprogs).
set -u
[[ $# -ge 4 ]] || { sed -n '2,22p' "$0"; exit 2; }
make=$(readlink -f "$1"); runs=$2; size=$3; shift 3
programs=(); for p in "$@"; do programs+=("$(readlink -f "$p")"); done
homes=${KVHT_BENCH_HOMES:-/tmp/kvht-bench-homes}
# The runs use the home where it was made (the program keeps its folder), from a pristine copy.
home="$homes/kept-$size"
pristine="$homes/kept-$size.pristine"
work=$(mktemp -d)
key=${KVHT_DB_KEY:-KVHORA2007!HT2026}

dispfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$dispfile" >/dev/null 2>&1 & xpid=$!
for _ in $(seq 1 100); do [[ -s $dispfile ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$dispfile")"; rm -f "$dispfile"
jwm >/dev/null 2>&1 & wpid=$!
cleanup() { writable "$home/Documents/KV-HT Datenbanken" 2>/dev/null; chmod -R u+w "$home" 2>/dev/null; rm -rf "$work"; kill "$wpid" "$xpid" 2>/dev/null; }
trap cleanup EXIT
sleep 1

now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
windows() { xdotool search --onlyvisible --name '^KV-Horatally$' 2>/dev/null | sort; }

# Waits until the command succeeds, polling; fails when the program has ended or after 120 s.
await() {
  local until_=$(( SECONDS + 120 ))
  until "$@" >/dev/null 2>&1; do
    kill -0 "$tpid" 2>/dev/null || { echo "the program ended early" >&2; return 1; }
    (( SECONDS < until_ )) || { echo "no window after 120 s" >&2; return 1; }
    sleep 0.02
  done
}
visible() { xdotool search --onlyvisible --name "$1"; }
newWindow() { [[ -n $(comm -13 <(echo "$1") <(windows)) ]]; }

# Starts the program on home under GNU time (its report in $2); tpid: the time process.
launch() {
  HOME="$1" XDG_CONFIG_HOME="$1/.config" XDG_RUNTIME_DIR="$1/run" \
    /usr/bin/time -v -o "$2" "$prog" >>"$1/program.log" 2>&1 & tpid=$!
}
# The folder takes no writes: its write permission goes and, for the super-user, whom that does
# not bind, it is made immutable.
readOnly() { chmod a-w "$1"; [[ $(id -u) -ne 0 ]] || chattr +i "$1"; }
writable() { [[ $(id -u) -ne 0 ]] || chattr -i "$1"; chmod u+w "$1"; }
peakOf() { awk -F': ' '/Maximum resident set size/ { print int($2 / 1024) }' "$1"; }
quitAndWait() {
  kill -TERM "$(pgrep -P "$tpid" | head -n 1)"
  wait "$tpid"
}

# Starts the program on home under GNU time (its report in $1) and waits for its navigator, which
# follows the main window; toFirst: seconds from the start of the process to its first window.
startToNavigator() {
  local begin first
  begin=$(now); launch "$home" "$1"
  await visible '^KV-Horatally$' || return 1
  first=$(now)
  await visible '^Projektnavigator$' || return 1
  toFirst=$(awk -v b="$begin" -v f="$first" 'BEGIN { printf "%.2f", f - b }')
}

# The next start on home, the folder writable again: seconds to its first window; its peak memory
# goes to the file $1.
nextStart() {
  local timing
  timing=$(mktemp)
  startToNavigator "$timing" || return 1
  sleep 1
  quitAndWait
  peakOf "$timing" >"$1"; rm -f "$timing"
  ls "$folder"/*nicht* >/dev/null 2>&1 && echo "something was set aside: $(ls "$folder" | grep nicht)" >&2
  [[ -z $(find "$home" -name '*.kvhtpending') ]] || echo "the kept changes are still there" >&2
  echo "$toFirst"
}

# One run of prog on a fresh copy of the home; prints
# "start quit journal kept rollback peak_quit peak_journal peak_kept".
run_once() {
  local timing start quit ended journal kept rollback peakQuit
  folder="$home/Documents/KV-HT Datenbanken"
  rm -rf "$home"; cp -a "$pristine" "$home"
  timing=$(mktemp)
  startToNavigator "$timing" || return 1
  start=$toFirst
  sleep 2
  # A change for the quit's commit: the main window's place, which the quit stores.
  xdotool search --onlyvisible --name '^KV-Horatally$' | head -n 1 | xargs -I{} xdotool windowmove {} 37 41
  sleep 0.5
  readOnly "$folder"
  quit=$(now)
  quitAndWait
  ended=$(now)
  peakQuit=$(peakOf "$timing"); rm -f "$timing"
  writable "$folder"
  [[ -n $(find "$home" -name '*.kvhtpending') ]] || { echo "no kept changes after the quit" >&2; return 1; }
  rm -rf "$work/after-quit"; cp -a "$home" "$work/after-quit"
  # The next start as the user meets it: beside the journal the quit's commit left, if any.
  journal=$(nextStart "$work/peak-journal") || return 1
  # The same with the journal rolled back by SQLite itself first: the kept changes alone.
  rm -rf "$home"; cp -a "$work/after-quit" "$home"
  rollback=0
  [[ -e "$folder/HortalProjects.ht-journal" ]] && rollback=$(raw "$folder/HortalProjects.ht" "SELECT count(*) FROM sqlite_master;")
  [[ -e "$folder/HortalProjects.ht-journal" ]] && echo "the raw rollback left the journal" >&2
  kept=$(nextStart "$work/peak-kept") || return 1
  awk -v s="$start" -v q="$quit" -v e="$ended" -v j="$journal" -v k="$kept" \
    -v r="$rollback" -v p1="$peakQuit" -v p2="$(cat "$work/peak-journal")" -v p3="$(cat "$work/peak-kept")" \
    'BEGIN { printf "%.2f %.2f %.2f %.2f %.2f %d %d %d\n", s, e - q, j, k, r, p1, p2, p3 }'
}

# The sqlcipher shell on the database of the home: seconds for the script on its input.
raw() {
  local begin; begin=$(now)
  printf "PRAGMA key = '%s';\nPRAGMA cipher_page_size = 4096;\n%s\n" "$key" "$2" |
    sqlcipher "$1" >/dev/null || echo "the raw statement failed" >&2
  awk -v b="$begin" -v e="$(now)" 'BEGIN { printf "%.2f", e - b }'
}

echo "load: $(uptime)"
if [[ ! -e "$pristine/Documents/KV-HT Datenbanken/HortalProjects.ht" ]]; then
  rm -rf "$home" "$pristine"
  mkdir -p "$home/Documents" "$home/.config" "$home/run"; chmod 700 "$home/run"
  KVHT_BENCH_HOME="$home" KVHT_BENCH_SIZE="$size" KVHT_BENCH_AUTOMATIC_BACKUP=0 "$make" || exit 1
  # The first start on a file, not measured, by the first program.
  prog=${programs[0]}; launch "$home" /dev/null
  await visible '^Projektnavigator$' || exit 1; sleep 2; quitAndWait
  cp -a "$home" "$pristine"
fi
db="$pristine/Documents/KV-HT Datenbanken/HortalProjects.ht"
declare -A results
for n in $(seq 1 "$runs"); do
  for prog in "${programs[@]}"; do
    line=$(run_once) || exit 1
    read -r start quit journal kept rollback p1 p2 p3 <<<"$line"
    echo "$size run $n $prog: start $start s; quit on the read-only folder $quit s; next start beside the journal $journal s; journal rolled back by sqlcipher $rollback s, then the start with the kept changes alone $kept s; peak $p1 / $p2 / $p3 MB"
    results[$prog]+="$line"$'\n'
  done
  cp "$db" "$work/raw.ht"
  commitRaw=$(raw "$work/raw.ht" "BEGIN; UPDATE T_SysOptions SET dTaxes = dTaxes; COMMIT;")
  readRaw=$(raw "$work/raw.ht" "SELECT count(*), sum(length(sProgram)) FROM T_SysActionLog;")
  echo "$size run $n raw sqlcipher: open and commit one row $commitRaw s, open and read every booking $readRaw s"
  results[raw]+="$commitRaw $readRaw"$'\n'
done
for prog in "${programs[@]}"; do
  col() { printf '%s' "${results[$prog]}" | cut -d' ' -f"$1" | median; }
  echo "$size median $prog: start $(col 1) s; quit on the read-only folder $(col 2) s; next start beside the journal $(col 3) s; journal rolled back by sqlcipher $(col 5) s, then the start with the kept changes alone $(col 4) s; peak $(col 6) / $(col 7) / $(col 8) MB"
done
rawcol() { printf '%s' "${results[raw]}" | cut -d' ' -f"$1" | median; }
echo "$size median raw sqlcipher: open and commit one row $(rawcol 1) s, open and read every booking $(rawcol 2) s, file $(( $(stat -c %s "$db") >> 20 )) MB"
echo "load: $(uptime)"
