#!/usr/bin/env bash
# start_quit.sh PROGRAM MAKE_DATABASE [RUNS] [SIZES...]
# The program as a whole process on generated databases. For each size (default: 1k 100k 1M) a
# home whose database MAKE_DATABASE (build-rel/bench_make_database) makes with that many
# bookings, kept in $KVHT_BENCH_HOMES (default /tmp/kvht-bench-homes) for later runs; one start
# and quit that is not measured (the first start on a file); then RUNS measured runs (default 5)
# on a virtual desktop (Xvfb + jwm), each of them:
#   before: seconds from the start of the process to the splash shown (the database opened);
#   after: seconds from the splash gone (it stays 8 s) to the navigator shown, which follows the
#          main window at the end of the start;
#   quit:  seconds from SIGTERM (the orderly quit) to the end of the process, sent once the
#          safety copy of the start is written;
#   peak:  the process's peak memory over the run in MB (/usr/bin/time -v), safety copy
#          included;
# and the medians of each size. KVHT_BENCH_AUTOMATIC_BACKUP=0 makes the homes with the automatic
# backup at quit off (keep them apart from the others through KVHT_BENCH_HOMES). Needs Xvfb, jwm,
# xdotool and GNU time (Debian: xvfb jwm xdotool time).
set -u
[[ $# -ge 2 ]] || { sed -n '2,17p' "$0"; exit 2; }
prog=$(readlink -f "$1"); make=$(readlink -f "$2"); runs=${3:-5}; shift $(( $# >= 3 ? 3 : 2 ))
sizes=("$@"); [[ ${#sizes[@]} -gt 0 ]] || sizes=(1k 100k 1M)
homes=${KVHT_BENCH_HOMES:-/tmp/kvht-bench-homes}

dispfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$dispfile" >/dev/null 2>&1 & xpid=$!
for _ in $(seq 1 100); do [[ -s $dispfile ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$dispfile")"; rm -f "$dispfile"
jwm >/dev/null 2>&1 & wpid=$!
cleanup() { kill "$wpid" "$xpid" 2>/dev/null; }
trap cleanup EXIT
sleep 1

now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Waits until the command succeeds, polling; fails when the program has ended.
await() {
  until "$@" >/dev/null 2>&1; do
    kill -0 "$tpid" 2>/dev/null || { echo "the program ended during the start" >&2; return 1; }
    sleep 0.02
  done
}
visible() { xdotool search --onlyvisible --name "$1"; }
gone() { ! xdotool search --onlyvisible --name '^KV-Horatally$' | grep -qx "$1"; }

# One start and quit on home; prints "before after quit peak".
run_once() {
  local home=$1 folder="$1/Documents/KV-HT Datenbanken" timing begin splash splash_shown
  local splash_gone shown pid quit_begin
  timing=$(mktemp)
  begin=$(now)
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" \
    /usr/bin/time -v -o "$timing" "$prog" >"$home/program.log" 2>&1 & tpid=$!
  await visible '^KV-Horatally$' || return 1
  splash_shown=$(now)
  splash=$(visible '^KV-Horatally$' | head -n 1)
  await gone "$splash" || return 1
  splash_gone=$(now)
  await visible '^Projektnavigator$' || return 1
  shown=$(now)
  # The safety copy is written under a temporary name and then renamed into place.
  until [[ "$folder/HortalProjects.backup" -nt "$timing" && ! -e "$folder/HortalProjects.backup.kvhttmp" ]]; do
    sleep 0.1
  done
  sleep 1
  pid=$(pgrep -P "$tpid" | head -n 1)
  quit_begin=$(now)
  kill -TERM "$pid"
  wait "$tpid"
  local ended; ended=$(now)
  local peak; peak=$(awk -F': ' '/Maximum resident set size/ { print int($2 / 1024) }' "$timing")
  rm -f "$timing"
  awk -v b="$begin" -v s1="$splash_shown" -v s2="$splash_gone" -v s="$shown" \
    -v q="$quit_begin" -v e="$ended" -v p="$peak" \
    'BEGIN { printf "%.2f %.2f %.2f %d\n", s1 - b, s - s2, e - q, p }'
}

echo "load: $(uptime)"
for size in "${sizes[@]}"; do
  home="$homes/$size"
  if [[ ! -e "$home/Documents/KV-HT Datenbanken/HortalProjects.ht" ]]; then
    rm -rf "$home"; mkdir -p "$home/Documents" "$home/.config" "$home/run"; chmod 700 "$home/run"
    KVHT_BENCH_HOME="$home" KVHT_BENCH_SIZE="$size" "$make" || exit 1
    run_once "$home" >/dev/null || exit 1
  fi
  results=$(mktemp)
  for n in $(seq 1 "$runs"); do
    line=$(run_once "$home") || exit 1
    read -r before after quit peak <<<"$line"
    echo "$size run $n: before the splash $before s, after it $after s, quit $quit s, peak $peak MB"
    echo "$line" >>"$results"
  done
  printf '%s median: before the splash %s s, after it %s s, quit %s s, peak %s MB, file %s MB\n' \
    "$size" "$(cut -d' ' -f1 "$results" | median)" "$(cut -d' ' -f2 "$results" | median)" \
    "$(cut -d' ' -f3 "$results" | median)" "$(cut -d' ' -f4 "$results" | median)" \
    "$(( $(stat -c %s "$home/Documents/KV-HT Datenbanken/HortalProjects.ht") >> 20 ))"
  rm -f "$results"
done
echo "load: $(uptime)"
