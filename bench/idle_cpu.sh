#!/usr/bin/env bash
# idle_cpu.sh PROGRAM TESTWINDOW [SECONDS]
# The CPU share of the program while it records in the background, then while it waits in front:
# starts Xvfb + jwm on a free display, the program on a fresh home, then a window of another
# program in front, and reads the CPU time of all the program's threads (nanoseconds, from
# /proc/PID/task/*/schedstat) over SECONDS (default 60); a click into the control window then
# brings the program back and the same is read again.
set -u
prog=$(readlink -f "$1"); window=$(readlink -f "$2"); seconds=${3:-60}
for n in $(seq 400 499); do [[ -e /tmp/.X$n-lock ]] || break; done
Xvfb ":$n" -screen 0 1280x900x24 -nolisten tcp -noreset >/dev/null 2>&1 & xpid=$!
export DISPLAY=":$n"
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
nanoseconds() { cat /proc/"$ppid"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { print sum }'; }
measure() {
  local before after
  before=$(nanoseconds)
  sleep "$seconds"
  after=$(nanoseconds)
  awk -v b="$before" -v a="$after" -v s="$seconds" -v what="$1" \
    'BEGIN { printf "CPU %s: %.3f %% (%.1f ms of CPU in %d s)\n", what, (a-b)/1e7/s, (a-b)/1e6, s }'
}
measure "while recording in the background"
control=$(xdotool search --onlyvisible --name '^KV-Horatally$' | head -1)
xdotool mousemove --window "$control" 92 20 click 1
sleep 3
measure "while waiting in front"
