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
#   await / visible / now  waiting for a window, finding one, the time.
# The database key is the program's default (KVHT_DB_KEY overrides it). Needs Xvfb, jwm, xdotool,
# sqlcipher and ImageMagick's import for screenshots (Debian: xvfb jwm xdotool sqlcipher
# imagemagick).

now() { date +%s.%N; }
visible() { xdotool search --onlyvisible --name "$1"; }

# Waits until the command succeeds, polling; fails when the program has ended.
await() {
  until "$@" >/dev/null 2>&1; do
    kill -0 "$ppid" 2>/dev/null || { echo "the program ended unexpectedly" >&2; return 1; }
    sleep 0.02
  done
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
  # The start ends with the main window in front.
  main_title=$(xdotool getactivewindow getwindowname)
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
