#!/usr/bin/env bash
# Installs what is missing, builds, and starts the console against the
# simulated unit. Without a display it runs under Xvfb, connects, saves a
# screenshot and says where.
source "$(dirname "$0")/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
configure_and_build "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPTC_SKIP_DIRS=
CONSOLE="$ROOT/build/bin/ptconsole"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$CONSOLE" --simulate "$@"
fi

SHOT="${PTC_SCREENSHOT:-$ROOT/ptconsole-screenshot.png}"
echo "No display: running under Xvfb against the simulated unit."
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$1" --simulate --connect & pid=$!
    sleep "${PTC_SHOT_DELAY:-10}"  # the connection sequence takes about 6 s
    import -window root "$2"
    kill $pid; wait $pid 2>/dev/null || true
' _ "$CONSOLE" "$SHOT"
echo "Screenshot saved to $SHOT"
