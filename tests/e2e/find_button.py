#!/usr/bin/python3
"""Prints the screen centre "x y" of a push button of a running Corvalen,
found through the accessibility tree by its accessible name."""
import sys
import time

import pyatspi


def find(node, role, name):
    if node is None:
        return None
    try:
        if node.getRole() == role and node.name == name:
            return node
        for child in node:
            found = find(child, role, name)
            if found is not None:
                return found
    except Exception:  # a node can vanish while it is walked
        return None
    return None


def main():
    name = sys.argv[1]
    deadline = time.time() + 20
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "corvalen":
                button = find(app, pyatspi.ROLE_PUSH_BUTTON, name)
                if button is not None:
                    extents = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    print(extents.x + extents.width // 2, extents.y + extents.height // 2)
                    return 0
        time.sleep(0.3)
    print(f"no button named {name!r}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
