#!/usr/bin/env bash
# idle_cpu.sh PROGRAM [SECONDS]
# The CPU share of the program while it records in the background as a user has it, then while it
# waits in front. On a desktop of its own (Xvfb + jwm) the program starts on a fresh home whose
# default project records every program; the start information is closed, and a window of another
# program (xmessage) comes to the front as a click into it would bring it. Over SECONDS (default
# 60) it reads the CPU time of the program's main thread (nanoseconds, /proc/PID/task/PID/schedstat)
# and of the whole process, threads that ended included (clock ticks of 10 ms, /proc/PID/stat), and
# the main thread's wake-ups (voluntary context switches). A click into the control window then
# brings the program back and the same is read again. At the end the program is ended as the
# session would end it, and the bookings of the other window show that it recorded.
set -u
prog=$(readlink -f "$1"); seconds=${2:-60}
# Xvfb picks a free display itself and writes its number: runs side by side never share one.
dispfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$dispfile" >/dev/null 2>&1 & xpid=$!
for _ in $(seq 1 50); do [[ -s $dispfile ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$dispfile")"; rm -f "$dispfile"
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
jwm >/dev/null 2>&1 & wpid=$!
home=$(mktemp -d)
mkdir -p "$home/Documents" "$home/.config" "$home/run"
chmod 700 "$home/run"
ppid=0; opid=0
cleanup() { kill "$ppid" "$opid" "$wpid" "$xpid" 2>/dev/null; rm -rf "$home"; }
trap cleanup EXIT
database="$home/Documents/KV-HT Datenbanken/HortalProjects.ht"
sql() {
  printf "PRAGMA key = '%s';\nPRAGMA cipher_page_size = 4096;\n%s;\n" \
    "${KVHT_DB_KEY:-KVHORA2007!HT2026}" "$1" | sqlcipher -separator ' ' "$database" | grep -v '^ok$'
}
start() {
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" "$prog" >/dev/null 2>&1 &
  ppid=$!
}
# Waits for the start information (the start is over then) and closes it as a user would.
closeStartInformation() {
  local info=""
  for _ in $(seq 1 240); do
    info=$(xdotool search --onlyvisible --name '^Startinformationen$' 2>/dev/null | head -1)
    [[ -n $info ]] && break; sleep 0.5
  done
  [[ -n $info ]] || { echo "the start information did not show"; exit 1; }
  sleep 1
  xdotool windowactivate --sync "$info" key alt+F4
  sleep 2
}
# The first start makes the database; its default project then records every program.
start; closeStartInformation
kill "$ppid"; wait "$ppid"
sql "UPDATE T_SysProjects SET bLogAll = 1 WHERE bDefault = 1" >/dev/null
start; closeStartInformation
xmessage -title "Brief an Müller" "Sehr geehrter Herr Müller," >/dev/null 2>&1 & opid=$!
other=""
for _ in $(seq 1 50); do
  other=$(xdotool search --onlyvisible --name '^Brief an M' 2>/dev/null | head -1)
  [[ -n $other ]] && break; sleep 0.1
done
xdotool windowactivate --sync "$other"
sleep 3
echo "in front: $(xdotool getactivewindow getwindowname)"
nanoseconds() { awk '{ print $1 }' /proc/"$ppid"/task/"$ppid"/schedstat; }
ticks() { awk '{ print $14 + $15 }' /proc/"$ppid"/stat; }
wakeups() { awk '/^voluntary_ctxt_switches/ { print $2 }' /proc/"$ppid"/task/"$ppid"/status; }
measure() {
  local before after tb ta wb wa
  kill -0 "$ppid" 2>/dev/null || { echo "the program is not running"; exit 1; }
  before=$(nanoseconds); tb=$(ticks); wb=$(wakeups)
  sleep "$seconds"
  after=$(nanoseconds); ta=$(ticks); wa=$(wakeups)
  awk -v b="$before" -v a="$after" -v tb="$tb" -v ta="$ta" -v wb="$wb" -v wa="$wa" -v s="$seconds" \
    -v what="$1" 'BEGIN { printf "CPU %s: main thread %.3f %% (%.1f ms in %d s, %.1f wake-ups a second), whole process %.3f %%\n", \
             what, (a-b)/1e7/s, (a-b)/1e6, s, (wa-wb)/s, (ta-tb)/s }'
}
measure "while recording in the background"
control=$(xdotool search --onlyvisible --name '^KV-Horatally$' | head -1)
xdotool mousemove --window "$control" 92 20 click 1
sleep 3
echo "in front: $(xdotool getactivewindow getwindowname)"
measure "while waiting in front"
kill "$ppid"; wait "$ppid"
echo "booked: $(sql "SELECT sProgram, sTime FROM T_SysActionLog WHERE sProgram LIKE 'xmessage%'" | tr '\n' ';')"
