#!/usr/bin/env bash
# idle_cpu.sh PROGRAM TESTWINDOW [SECONDS]
# The CPU share of the program while it records in the background, then while it waits in front:
# starts Xvfb + jwm on a free display, the program on a fresh home, then a window of another
# program in front, and reads the CPU time of the program's main thread (nanoseconds, from
# /proc/PID/task/PID/schedstat) and of the whole process (clock ticks, from /proc/PID/stat) over
# SECONDS (default 60); a click into the control window then brings the program back and the same
# is read again.
set -u
prog=$(readlink -f "$1"); window=$(readlink -f "$2"); seconds=${3:-60}
# Xvfb picks a free display itself and writes its number: runs side by side never share one.
dispfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$dispfile" >/dev/null 2>&1 & xpid=$!
for _ in $(seq 1 50); do [[ -s $dispfile ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$dispfile")"; rm -f "$dispfile"
sleep 1
jwm >/dev/null 2>&1 & wpid=$!
home=$(mktemp -d)
mkdir -p "$home/Documents" "$home/.config" "$home/run"
chmod 700 "$home/run"
cleanup() { kill "$ppid" "$tpid" "$wpid" "$xpid" 2>/dev/null; rm -rf "$home"; }
trap cleanup EXIT
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" "$prog" >/dev/null 2>&1 & ppid=$!
sleep 15 # past the splash and the first start
"$window" "Brief an Müller" >/dev/null 2>&1 & tpid=$!
sleep 3
# The other program's window comes to the front as a click into it would bring it.
xdotool search --class kvht_testwindow windowactivate --sync >/dev/null 2>&1
sleep 3
# The main thread's CPU time in nanoseconds; the whole process's, threads that ended included, in
# clock ticks of 10 ms.
nanoseconds() { awk '{ print $1 }' /proc/"$ppid"/task/"$ppid"/schedstat; }
ticks() { awk '{ print $14 + $15 }' /proc/"$ppid"/stat; }
measure() {
  local before after tb ta
  kill -0 "$ppid" 2>/dev/null || { echo "the program is not running"; exit 1; }
  before=$(nanoseconds); tb=$(ticks)
  sleep "$seconds"
  after=$(nanoseconds); ta=$(ticks)
  awk -v b="$before" -v a="$after" -v tb="$tb" -v ta="$ta" -v s="$seconds" -v what="$1" \
    'BEGIN { printf "CPU %s: main thread %.3f %% (%.1f ms in %d s), whole process %.3f %%\n", \
             what, (a-b)/1e7/s, (a-b)/1e6, s, (ta-tb)/s }'
}
measure "while recording in the background"
control=$(xdotool search --onlyvisible --name '^KV-Horatally$' | head -1)
xdotool mousemove --window "$control" 92 20 click 1
sleep 3
measure "while waiting in front"
