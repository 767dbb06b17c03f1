#!/usr/bin/env bash
# idle_cpu.sh PROGRAM TESTWINDOW [SECONDS]
# The CPU share of the program while it records in the background: starts Xvfb + jwm on a free
# display, the program on a fresh home, then a window of another program in front, and reads the
# program's CPU time from /proc over SECONDS (default 60).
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
ticks() { awk '{print $14 + $15}' "/proc/$ppid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "CPU while recording in the background: %.3f %% (%.2f s of CPU in %d s)\n", (a-b)/hz/s*100, (a-b)/hz, s }'
