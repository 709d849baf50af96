#!/usr/bin/python3
"""Prints the screen centre "x y" of a control of a running Corvalen, found
through the accessibility tree by its accessible name; with --text, the
control's text instead.
Usage: find_button.py NAME [ROLE] [--text], ROLE a pyatspi role such as ROLE_COMBO_BOX."""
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
    arguments = [argument for argument in sys.argv[1:] if argument != "--text"]
    show_text = "--text" in sys.argv[1:]
    name = arguments[0]
    role = getattr(pyatspi, arguments[1]) if len(arguments) > 1 else pyatspi.ROLE_PUSH_BUTTON
    deadline = time.time() + 20
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                ours = app is not None and app.name == "corvalen"
            except Exception:  # a program that ended can linger in the registry
                ours = False
            if ours:
                button = find(app, role, name)
                if button is not None and show_text:
                    print(button.queryText().getText(0, -1))
                    return 0
                if button is not None:
                    extents = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    print(extents.x + extents.width // 2, extents.y + extents.height // 2)
                    return 0
        time.sleep(0.3)
    print(f"no control named {name!r}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
