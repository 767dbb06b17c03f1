# desktop_run.sh: sourced by the scripts that drive the program as a user does and read its memory
# (export_memory.sh, restore_memory.sh). It gives them:
#   desktop_start          a desktop of its own (Xvfb + jwm), stopped when the script ends;
#   home_copy SOURCE WORK  WORK as a copy of the home SOURCE (never changed), its backup folder
#                          pointed at WORK's own and the remains of an earlier run (lock, socket,
#                          the file dialog's remembered folders) gone;
#   program_start HOME     the program on HOME, waited for until the start is over (navigator
#                          shown, safety copy written; SETTLE seconds more, default 3); its peak
#                          memory (VmHWM of /proc/PID/status) is read every 0.1 s until it ends;
#                          the main window's title is kept in main_title;
#   peak_mb                the peak memory so far in MB;
#   program_quit           Ctrl+Q in the main window as a user quits; sets quit_seconds (until
#                          the process ended) and end_peak (MB, read just before the end);
#   measure_runs SOURCE WORK RUNS NAME ACTION
#                          SOURCE copied to WORK/base, started and quit once unmeasured (what a
#                          first start on a file does is done then); RUNS plain starts and quits,
#                          then RUNS with the function ACTION in between, each on a fresh copy
#                          of WORK/base in WORK/run ($home; $run counts): a line each with the
#                          peak memory after the start, ACTION's figures (it sets the variable
#                          figures and sets main_title anew where the main window changed),
#                          the seconds of the quit and the peak
#                          memory just before the end; a function after_run, if defined, adds
#                          to the line what it prints of the home (its first argument);
#   await / visible / gone / now
#                          waiting for a window, finding one, its end, the time.
# The database key is the program's default (KVHT_DB_KEY overrides it). Needs Xvfb, jwm, xdotool,
# sqlcipher and ImageMagick's import for screenshots (Debian: xvfb jwm xdotool sqlcipher
# imagemagick).

now() { date +%s.%N; }
visible() { xdotool search --onlyvisible --name "$1"; }
gone() { ! visible '.' | grep -qx "$1"; }

# Waits until the command succeeds, polling; fails when the program has ended or after
# $KVHT_AWAIT_SECONDS (default 600).
await() {
  local until=$(( SECONDS + ${KVHT_AWAIT_SECONDS:-600} ))
  until "$@" >/dev/null 2>&1; do
    kill -0 "$ppid" 2>/dev/null || { echo "the program ended unexpectedly" >&2; return 1; }
    (( SECONDS < until )) || { echo "waited in vain for: $*" >&2; return 1; }
    sleep 0.02
  done
}

# The title of the main window: the program's window that is neither the start information, nor
# the navigator, nor the control window.
main_window_title() {
  local window
  for window in $(xdotool search --onlyvisible --name '.'); do
    xdotool getwindowname "$window"
  done | grep -vx -e Startinformationen -e Projektnavigator -e KV-Horatally | head -n 1
}

desktop_start() {
  local dispfile
  dispfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$dispfile" >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 1 100); do [[ -s $dispfile ]] && break; sleep 0.1; done
  export DISPLAY=":$(head -n 1 "$dispfile")"; rm -f "$dispfile"
  for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  jwm >/dev/null 2>&1 & wpid=$!
  trap desktop_stop EXIT
  sleep 1
}

desktop_stop() {
  if [[ -n ${ppid:-} ]]; then
    kill "$ppid" 2>/dev/null
    for _ in $(seq 1 300); do kill -0 "$ppid" 2>/dev/null || break; sleep 0.2; done
  fi
  kill "${wpid:-}" "${xpid:-}" 2>/dev/null
}

database_of() { echo "$1/Documents/KV-HT Datenbanken/HortalProjects.ht"; }

sql() {
  printf "PRAGMA key = '%s';\nPRAGMA cipher_page_size = 4096;\n%s;\n" \
    "${KVHT_DB_KEY:-KVHORA2007!HT2026}" "$2" | sqlcipher "$(database_of "$1")" | grep -v '^ok$'
}

home_copy() {
  local source=$1 work=$2
  rm -rf "$work"
  mkdir -p "$(dirname "$work")"
  cp -a "$source" "$work" || return 1
  rm -f "$work/run/kv-horatally.lock" "$work/run/kv-horatally.socket" "$work/.config/QtProject.conf"
  mkdir -p "$work/run"; chmod 700 "$work/run"
  local folder="$work/Documents/KV-HT Datenbanken/Backup/"
  sql "$work" "UPDATE T_SysDynOptions SET sString = '$folder' WHERE sOption = 'BackupPath'"
  [[ $(sql "$work" "SELECT sString FROM T_SysDynOptions WHERE sOption = 'BackupPath'") == "$folder" ]] ||
    { echo "the backup folder of $work is not its own" >&2; return 1; }
}

program_start() {
  local home=$1 started
  hwmfile=$(mktemp)
  started=$(mktemp)
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" \
    "$prog" >"$home/program.log" 2>&1 & ppid=$!
  # The last reading stays in the file when the process has ended.
  ( while [[ -r /proc/$ppid/status ]]; do
      awk '/^VmHWM/ { print int($2 / 1024) }' /proc/"$ppid"/status >"$hwmfile.new" 2>/dev/null &&
        [[ -s $hwmfile.new ]] && mv "$hwmfile.new" "$hwmfile"
      sleep 0.1
    done ) & spid=$!
  await visible '^Projektnavigator$' || return 1
  # The safety copy of the start is written under a temporary name and then renamed into place.
  local folder; folder=$(dirname "$(database_of "$home")")
  until [[ "$folder/HortalProjects.backup" -nt "$started" && ! -e "$folder/HortalProjects.backup.kvhttmp" ]]; do
    kill -0 "$ppid" 2>/dev/null || return 1
    sleep 0.1
  done
  rm -f "$started"
  sleep "${SETTLE:-3}"
  main_title=$(main_window_title)
}

peak_mb() { cat "$hwmfile"; }

program_quit() {
  local begin ended
  begin=$(now)
  xdotool windowactivate --sync "$(visible "^$main_title\$" | head -n 1)" key ctrl+q ||
    { echo "no main window to quit from: SIGTERM" >&2; kill -TERM "$ppid"; }
  for _ in $(seq 1 1500); do kill -0 "$ppid" 2>/dev/null || break; sleep 0.02; done
  kill -0 "$ppid" 2>/dev/null && { echo "the program did not end on Ctrl+Q" >&2; kill "$ppid"; }
  wait "$ppid" 2>/dev/null
  ended=$(now)
  wait "$spid" 2>/dev/null
  quit_seconds=$(awk -v b="$begin" -v e="$ended" 'BEGIN { printf "%.2f", e - b }')
  end_peak=$(peak_mb)
  rm -f "$hwmfile" "$hwmfile.new"; ppid=
}

measure_runs() {
  local source=$1 work=$2 runs=$3 name=$4 action=$5 kind started more
  local base="$work/base" home="$work/run"
  echo "load: $(uptime)"
  home_copy "$source" "$base" || exit 1
  program_start "$base" || exit 1
  program_quit
  for kind in plain "$name"; do
    for run in $(seq 1 "$runs"); do
      home_copy "$base" "$home" || exit 1
      program_start "$home" || exit 1
      started=$(peak_mb)
      figures=""
      if [[ $kind != plain ]]; then
        "$action" || exit 1
        figures="$figures, peak after it $(peak_mb) MB"
      fi
      program_quit
      more=""
      declare -F after_run >/dev/null && more=", $(after_run "$home")"
      printf '%s run %d: peak after the start %s MB%s, quit %s s, peak before the end %s MB%s; load %s\n' \
        "$kind" "$run" "$started" "${figures:+, $figures}" "$quit_seconds" "$end_peak" "$more" \
        "$(cut -d' ' -f1-3 /proc/loadavg)"
    done
  done
  rm -rf "$base" "$home"
  echo "load: $(uptime)"
}
