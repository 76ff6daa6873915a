#!/usr/bin/env bash
# CPU and memory of the console online against the simulated unit.
#   scripts/measure-idle.sh [seconds=60] [inprocess|pty] [idle|moving|flood]
# "pty" runs the unit as ptsim on a pseudo-terminal, so the console's own cost
# shows apart from the unit's; "moving" keeps the unit sweeping (a new position
# in every poll reply) and "flood" fills the line with changing status replies
# (both need pty). BUILD (default build) names the build folder. Under Xvfb,
# measure as an operator would see it:
#   QT_QPA_PLATFORM=xcb xvfb-run -a scripts/measure-idle.sh 60 pty moving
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
if [ "$LOAD" != idle ] && [ "$MODE" != pty ]; then
    echo "'$LOAD' needs the unit on a pseudo-terminal: use pty" >&2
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
"$BIN/ptconsole" "${args[@]}" 2>/dev/null &
pids+=($!)
sleep 10  # the connection sequence runs first
if [ "${#control[@]}" -gt 0 ]; then
    echo "${control[1]}" >&3
    sleep 2
fi

# Nanoseconds on a CPU, all threads (schedstat is exact; stat's ticks are 10 ms samples).
cpu_ns() { cat /proc/$1/task/*/schedstat | awk '{sum += $1} END {printf "%d", sum}'; }
# Voluntary and involuntary context switches, all threads.
switches() { cat /proc/$1/task/*/status | awk '/ctxt_switches/ {sum += $2} END {print sum}'; }
declare -A start startSwitches
for p in "${pids[@]}"; do
    start[$p]=$(cpu_ns "$p")
    startSwitches[$p]=$(switches "$p")
done
sleep "$SECONDS_TO_MEASURE"
for p in "${pids[@]}"; do
    name=$(cat /proc/$p/comm)
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$p/status")
    awk -v n="$name" -v load="$LOAD" -v t=$(($(cpu_ns "$p") - ${start[$p]})) \
        -v cs=$(($(switches "$p") - ${startSwitches[$p]})) -v s="$SECONDS_TO_MEASURE" \
        -v rss="$rss" 'BEGIN {
        printf "%s %s online: %.2f %% of one core over %d s, %.1f MB resident, %.0f context switches/s", n, load, 100 * t / 1e9 / s, s, rss / 1024, cs / s
        # Ten replies a second, each with a new position.
        if (load == "moving") printf ", %.3f ms of CPU per reply", t / 1e6 / (10 * s)
        printf "\n" }'
done
