#!/usr/bin/env bash
# Starts the console against the simulated unit on a virtual display with the
# accessibility bus, and lists what a screen reader finds (scripts/a11y-check.py).
# Usage: a11y-check.sh PTCONSOLE [LISTING_FILE]
set -euo pipefail
if [ -z "${A11Y_INNER:-}" ]; then
    export A11Y_INNER=1
    exec xvfb-run -a dbus-run-session -- "$0" "$@"
fi
console="$1"
listing="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
"$console" --simulate --connect >/dev/null 2>&1 &
app=$!
trap 'kill $app $bus 2>/dev/null || true' EXIT
sleep 2
/usr/bin/python3 "$here/a11y-check.py" $listing
