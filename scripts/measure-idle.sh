#!/usr/bin/env bash
# CPU and memory of the console online and idle against the simulated unit.
#   scripts/measure-idle.sh [seconds=60] [inprocess|pty]   (after a build in build/)
# "pty" runs the unit as ptsim on a pseudo-terminal, so the console's own cost
# shows apart from the unit's.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_TO_MEASURE="${1:-60}"
MODE="${2:-inprocess}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_CONFIG_HOME="$(mktemp -d)"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT

args=(--simulate --connect)
if [ "$MODE" = pty ]; then
    out="$XDG_CONFIG_HOME/ptsim.out"
    "$ROOT/build/bin/ptsim" --pty > "$out" &
    pids+=($!)
    sleep 1
    args=(--port "COM1=$(grep -o '/dev/pts/[0-9]*' "$out")" --connect)
fi
"$ROOT/build/bin/ptconsole" "${args[@]}" 2>/dev/null &
pids+=($!)
sleep 10  # the connection sequence runs first

# Nanoseconds on a CPU, all threads (schedstat is exact; stat's ticks are 10 ms samples).
cpu_ns() { cat /proc/$1/task/*/schedstat | awk '{sum += $1} END {printf "%d", sum}'; }
declare -A start
for p in "${pids[@]}"; do start[$p]=$(cpu_ns "$p"); done
sleep "$SECONDS_TO_MEASURE"
for p in "${pids[@]}"; do
    name=$(cat /proc/$p/comm)
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$p/status")
    awk -v n="$name" -v t=$(($(cpu_ns "$p") - ${start[$p]})) -v s="$SECONDS_TO_MEASURE" -v rss="$rss" 'BEGIN {
        printf "%s idle online: %.2f %% of one core over %d s, %.1f MB resident\n", n, 100 * t / 1e9 / s, s, rss / 1024 }'
done
