#!/usr/bin/env bash
# CPU and memory of the console online and idle against the simulated unit.
#   scripts/measure-idle.sh [seconds=60]   (after a build in build/)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_TO_MEASURE="${1:-60}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_CONFIG_HOME="$(mktemp -d)"
"$ROOT/build/bin/ptconsole" --simulate --connect &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 10  # the connection sequence runs first
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
start=$(ticks)
sleep "$SECONDS_TO_MEASURE"
end=$(ticks)
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
awk -v t=$((end - start)) -v hz="$hz" -v s="$SECONDS_TO_MEASURE" -v rss="$rss" 'BEGIN {
    printf "idle online: %.2f %% of one core over %d s, %.1f MB resident\n", 100 * t / hz / s, s, rss / 1024 }'
