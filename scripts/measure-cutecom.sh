#!/usr/bin/env bash
# The serial monitor the paint figures are compared with: CuteCom showing, in
# hex, a changing 22-byte frame ten times a second (as a moving unit's poll
# replies arrive), CPU and memory over N seconds. Needs cutecom, socat,
# xdotool and an X server (run under xvfb-run -a -s "-screen 0 1280x800x24").
#   scripts/measure-cutecom.sh [seconds=60]
set -euo pipefail
SECONDS_TO_MEASURE="${1:-60}"
D="$(mktemp -d)"
export HOME="$D" XDG_CONFIG_HOME="$D" QT_QPA_PLATFORM=xcb
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
socat pty,raw,echo=0,link="$D/ttyA" pty,raw,echo=0,link="$D/ttyB" 2>/dev/null &
pids+=($!)
sleep 1
mkdir -p "$D/CuteCom"
# Auto reconnect would close a pseudo-terminal at once: the system does not list it as a port.
cat > "$D/CuteCom/CuteCom5.conf" <<CONF
[sessions]
1\\BaudRate=57600
1\\DataBits=8
1\\Device=$(readlink -f "$D/ttyA")
1\\FlowControl=0
1\\OpenMode=3
1\\Parity=0
1\\StopBits=1
1\\autoReconnect=false
1\\name=Default
size=1
CONF
cutecom > /dev/null 2>&1 &
app=$!
pids+=($app)
sleep 3
# Hex output first: opening a pseudo-terminal raises a modal "Inappropriate
# ioctl for device" box (it has no serial settings); left up, the port stays
# open and the output keeps scrolling.
xdotool mousemove 101 640 click 1
sleep 0.5
xdotool mousemove 50 43 click 1
sleep 0.5
xdotool mousemove 600 500
python3 - "$D/ttyB" <<'PY' &
import os, sys, time
fd = os.open(sys.argv[1], os.O_WRONLY | os.O_NOCTTY)
i = 0
while True:
    frame = (bytes([0x06, 0x31]) + i.to_bytes(3, 'little') + (i * 7 % 65536).to_bytes(3, 'little')
             + bytes([0, 0, 0x40, 20, 30, 40, 50, 0, 0, 0x11, 0x03, 0x0a]))
    os.write(fd, frame)
    i = (i + 1) % 0x1000000
    time.sleep(0.1)
PY
pids+=($!)
sleep 8
cpu_ns() { cat /proc/$1/task/*/schedstat | awk '{sum += $1} END {printf "%d", sum}'; }
switches() { cat /proc/$1/task/*/status | awk '/ctxt_switches/ {sum += $2} END {print sum}'; }
t0=$(cpu_ns "$app")
s0=$(switches "$app")
sleep "$SECONDS_TO_MEASURE"
awk -v t=$(($(cpu_ns "$app") - t0)) -v cs=$(($(switches "$app") - s0)) -v s="$SECONDS_TO_MEASURE" \
    -v rss="$(awk '/VmRSS/ {print $2}' "/proc/$app/status")" 'BEGIN {
    printf "cutecom hex, 10 frames/s: %.2f %% of one core over %d s, %.1f MB resident, %.0f context switches/s\n",
        100 * t / 1e9 / s, s, rss / 1024, cs / s }'
