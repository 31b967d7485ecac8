#!/usr/bin/env bash
# A player's launch in a window (run under xvfb-run): one line on stdout naming the log file and
# nothing on stderr; the log in $XDG_STATE_HOME/waveshooter, the four runs before kept beside it;
# --verbose shows the log on stderr too; a state folder that cannot be made says so and logs to
# stderr; --version prints the version alone. The game is asked to end as a desktop asks a
# program (SIGTERM comes to the game as a quit) and is gone within LIMIT_MS (a second; the
# sanitizers' leak check at the end takes its own time).
#   quiet_launch.sh EXE LIMIT_MS
set -euo pipefail
exe=$1 limit_ms=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/waveshooter-quiet.XXXXXX")
trap 'rm -rf "$work"' EXIT
state=$work/state
logs=$state/waveshooter

# Plays in the window until LOG says it opened, then asks it to end. (The log of the run before
# is another file, moved aside as the game starts.)
launch() {
  local out=$1 err=$2 log=$3
  shift 3
  rm -f "$out" "$err"
  local before
  before=$(stat -c %i "$log" 2> /dev/null || echo none)
  XDG_STATE_HOME=$state "$exe" --data-dir "$work/data" "$@" > "$out" 2> "$err" &
  local pid=$! waited=0
  until [ "$(stat -c %i "$log" 2> /dev/null || echo none)" != "$before" ] && grep -qs "^window: " "$log"; do
    kill -0 $pid 2> /dev/null || { cat "$err"; fail "the game ended before its window opened"; }
    sleep 0.1
    waited=$((waited + 1))
    [ $waited -lt 300 ] || { kill -9 $pid; fail "no window after 30 s"; }
  done
  local t0 t1 rc=0
  t0=$(date +%s%N)
  kill -TERM $pid
  wait $pid || rc=$?
  t1=$(date +%s%N)
  [ $rc = 0 ] || { cat "$err"; fail "exit code $rc after the close"; }
  [ $(((t1 - t0) / 1000000)) -lt "$limit_ms" ] || fail "the game took $(((t1 - t0) / 1000000)) ms to end"
}

version=$("$exe" --version)
[[ "$version" =~ ^waveshooter\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"

launch "$work/out" "$work/err" "$logs/waveshooter.log"
[ "$(cat "$work/out")" = "$version: the log is in $logs/waveshooter.log" ] ||
  { cat "$work/out"; fail "stdout is not the one line naming the log"; }
[ ! -s "$work/err" ] || { cat "$work/err"; fail "stderr is not empty"; }
first_seed=$(grep -o "seed [0-9]* (replay" "$logs/waveshooter.log") || fail "the log lacks the seed"

# Four more runs: the newest is waveshooter.log, the four before are .1 to .4; one more drops the
# oldest.
for run in 2 3 4 5; do
  launch "$work/out" "$work/err" "$logs/waveshooter.log"
done
for n in 1 2 3 4; do [ -s "$logs/waveshooter.$n.log" ] || fail "waveshooter.$n.log is missing"; done
grep -qF "$first_seed" "$logs/waveshooter.4.log" || fail "waveshooter.4.log is not the first run's"
! grep -qF "$first_seed" "$logs/waveshooter.log" || fail "the newest log is an old one"
launch "$work/out" "$work/err" "$logs/waveshooter.log"
[ "$(ls "$logs" | wc -l)" = 5 ] || { ls "$logs"; fail "more than four old logs are kept"; }
! grep -qrF "$first_seed" "$logs" || fail "the oldest log is kept"

# --verbose: the same log on stderr as well.
launch "$work/out" "$work/err" "$logs/waveshooter.log" --verbose
[ "$(wc -l < "$work/out")" = 1 ] || { cat "$work/out"; fail "--verbose printed more than one line on stdout"; }
grep -q "^window: " "$work/err" || { cat "$work/err"; fail "--verbose did not show the log on stderr"; }
cmp -s <(head -3 "$logs/waveshooter.log") <(head -3 "$work/err") || { cat "$work/err"; fail "stderr is not the log"; }

# A state folder that cannot be made: one line says so, the log goes to stderr, stdout is empty.
rm -rf "$state"
touch "$state"
launch "$work/out" "$work/err" "$work/err"
grep -q "^waveshooter: no log file: state folder $logs cannot be created" "$work/err" || { cat "$work/err"; fail "no reason given"; }
[ ! -s "$work/out" ] || { cat "$work/out"; fail "stdout names a log that is not there"; }
echo "quiet launch: ok"
