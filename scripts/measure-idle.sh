#!/usr/bin/env bash
# CPU and memory of the console online against the simulated unit.
#   scripts/measure-idle.sh [seconds=60] [inprocess|pty] [idle|moving|flood]
# "pty" runs the unit as ptsim on a pseudo-terminal, so the console's own cost
# shows apart from the unit's; "moving" keeps the unit sweeping (a new position
# in every poll reply) and "flood" fills the line with changing status replies
# (both need pty). BUILD (default build) names the build folder. Under Xvfb,
# measure as an operator would see it:
#   QT_QPA_PLATFORM=xcb xvfb-run -a scripts/measure-idle.sh 60 pty moving
# FLOOR=1 runs bench/line_floor in the console's place (pty only): the same
# line traffic with one label in a window behind it, the label repainted on
# every reply when the unit moves. It is what a Qt program costs on this machine
# at least; the console's own work is what it costs above that. FLOOR=plain
# runs it without Qt: only the system calls of the line traffic.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_TO_MEASURE="${1:-60}"
MODE="${2:-inprocess}"
LOAD="${3:-idle}"
BIN="$ROOT/${BUILD:-build}/bin"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_CONFIG_HOME="$(mktemp -d)"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT

case "$LOAD" in
    idle) control=() ;;
    moving) control=(--control "sweep on") ;;
    flood) control=(--control "fault flood on") ;;
    *) echo "unknown load '$LOAD': idle, moving or flood" >&2; exit 2 ;;
esac
if { [ "$LOAD" != idle ] || [ -n "${FLOOR:-}" ]; } && [ "$MODE" != pty ]; then
    echo "'$LOAD'${FLOOR:+ with FLOOR} needs the unit on a pseudo-terminal: use pty" >&2
    exit 2
fi

args=(--simulate --connect)
if [ "$MODE" = pty ]; then
    out="$XDG_CONFIG_HOME/ptsim.out"
    # The unit starts still; the load begins once the console is online.
    mkfifo "$XDG_CONFIG_HOME/ptsim.in"
    "$BIN/ptsim" --pty < "$XDG_CONFIG_HOME/ptsim.in" > "$out" &
    pids+=($!)
    exec 3> "$XDG_CONFIG_HOME/ptsim.in"
    sleep 1
    args=(--port "COM1=$(grep -o '/dev/pts/[0-9]*' "$out")" --connect)
fi
program=("$BIN/ptconsole" "${args[@]}")
if [ -n "${FLOOR:-}" ]; then
    program=("$BIN/line_floor" "$(grep -o '/dev/pts/[0-9]*' "$out")")
    if [ "$FLOOR" = plain ]; then
        program+=(--plain)
    elif [ "$LOAD" != idle ]; then
        program+=(--changing)
    fi
fi
"${program[@]}" 2>/dev/null &
pids+=($!)
sleep 10  # the connection sequence runs first
if [ "${#control[@]}" -gt 0 ]; then
    echo "${control[1]}" >&3
    sleep 2
fi

# Per thread: id, nanoseconds on a CPU (schedstat is exact; stat's ticks are
# 10 ms samples) and context switches. A thread that ends in the window (Qt's
# pool lets idle threads go) takes its counts with it, so threads are compared
# by id: those present at the end count from the start or from their birth.
threads() {
    for t in /proc/$1/task/*; do
        echo "${t##*/} $(cut -d' ' -f1 "$t/schedstat") $(awk '/ctxt_switches/ {n += $2} END {print n}' "$t/status")"
    done 2>/dev/null
}
for p in "${pids[@]}"; do threads "$p" > "$XDG_CONFIG_HOME/start.$p"; done
sleep "$SECONDS_TO_MEASURE"
for p in "${pids[@]}"; do
    name=$(cat /proc/$p/comm)
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$p/status")
    threads "$p" | awk -v n="$name" -v load="$LOAD" -v s="$SECONDS_TO_MEASURE" -v rss="$rss" '
        FILENAME != "-" { ns[$1] = $2; cs[$1] = $3; next }
        { t += $2 - ns[$1]; sw += $3 - cs[$1] }
        END {
        printf "%s %s online: %.2f %% of one core over %d s, %.1f MB resident, %.0f context switches/s", n, load, 100 * t / 1e9 / s, s, rss / 1024, sw / s
        # Ten replies a second, each with a new position.
        if (load == "moving") printf ", %.3f ms of CPU per reply", t / 1e6 / (10 * s)
        printf "\n" }' "$XDG_CONFIG_HOME/start.$p" -
done
