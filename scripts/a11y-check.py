#!/usr/bin/python3
"""Lists what a screen reader finds in a running ptconsole over AT-SPI and
checks that the instruments say what they show.

Run inside a D-Bus session with the accessibility bus, next to a console
started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (scripts/a11y-check.sh does it).
"""
import sys
import time

import pyatspi

EXPECTED_PREFIXES = [
    "Pan current position, ",
    "Tilt current position, ",
    "Pan destination, ",
    "Camera 1 zoom position, ",
    "Pan timeout: ",
    "Pan CW: ",
    "Pan and tilt gauge",
    "Stop automated move or tour",
    "Fault Reset",
    "Exit",
]


def find_app(name, seconds):
    end = time.time() + seconds
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.5)
    return None


def walk(node, depth, out):
    try:
        out.append((depth, node.getRoleName(), node.name))
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # a node that went away while we looked
        return
    for child in children:
        if child is not None:
            walk(child, depth + 1, out)


def main():
    listing = sys.argv[1] if len(sys.argv) > 1 else None
    app = find_app("ptconsole", 30)
    if app is None:
        print("a11y-check: ptconsole did not appear on the accessibility bus")
        return 1
    nodes = []
    walk(app, 0, nodes)
    lines = ["  " * min(d, 8) + f"{role}: {name}" for d, role, name in nodes if name]
    if listing:
        with open(listing, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
    names = [name for _, _, name in nodes]
    missing = [p for p in EXPECTED_PREFIXES if not any(n.startswith(p) for n in names)]
    if missing:
        print("a11y-check: not found: " + ", ".join(missing))
        return 1
    print(f"a11y-check: {len(lines)} named accessible objects, instruments readable")
    return 0


if __name__ == "__main__":
    sys.exit(main())
