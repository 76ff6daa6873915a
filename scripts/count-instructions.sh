#!/usr/bin/env bash
# Instructions the console executes per poll reply while the unit moves:
# steadier than processor time on a shared machine. Needs valgrind and an X
# server (run under xvfb-run -a).
#   scripts/count-instructions.sh [seconds=10] [moving|idle|flood]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_TO_COUNT="${1:-10}"
LOAD="${2:-moving}"
BIN="$ROOT/${BUILD:-build}/bin"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-xcb}"
export XDG_CONFIG_HOME="$(mktemp -d)"
case "$LOAD" in
    idle) control="" ;;
    moving) control="sweep on" ;;
    flood) control="fault flood on" ;;
    *) echo "unknown load '$LOAD': idle, moving or flood" >&2; exit 2 ;;
esac
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
mkfifo "$XDG_CONFIG_HOME/ptsim.in"
"$BIN/ptsim" --pty < "$XDG_CONFIG_HOME/ptsim.in" > "$XDG_CONFIG_HOME/ptsim.out" &
pids+=($!)
exec 3> "$XDG_CONFIG_HOME/ptsim.in"
sleep 1
out="$XDG_CONFIG_HOME/callgrind.out"
valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out" \
    "$BIN/ptconsole" --port "COM1=$(grep -o '/dev/pts/[0-9]*' "$XDG_CONFIG_HOME/ptsim.out")" \
    --connect > /dev/null 2>&1 &
app=$!
pids+=($app)
sleep 25  # the connection sequence, slowed by valgrind
[ -n "$control" ] && echo "$control" >&3
sleep 3
callgrind_control -i on "$app" > /dev/null 2>&1
sleep "$SECONDS_TO_COUNT"
callgrind_control -i off "$app" > /dev/null 2>&1
callgrind_control -d "$app" > /dev/null 2>&1
sleep 2
profile=$(ls "$out".* | tail -1)
total=$(callgrind_annotate "$profile" | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
# Calls of SendPoll: the caller lines just above its own line. awk reads to
# the end: leaving early would fail the pipe.
polls=$(callgrind_annotate --tree=caller "$profile" | awk '
    /^ *[0-9,]+ .*< / { n = $0; sub(/.*\(/, "", n); sub(/x\).*/, "", n); calls += n; next }
    /\*  .*ConsoleCore::SendPoll\(\)/ && !found { print calls; found = 1 }
    { calls = 0 }')
echo "ptconsole $LOAD: $total instructions in $SECONDS_TO_COUNT s, ${polls:-?} polls," \
    "$(( total / ${polls:-1} )) per poll reply; profile: $profile"
