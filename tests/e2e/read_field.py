#!/usr/bin/python3
"""Prints the text of a one-line field of a running Corvalen, found through
the accessibility tree by its accessible name (its label).
Usage: read_field.py NAME"""
import sys
import time

import pyatspi


def find(node, name):
    if node is None:
        return None
    try:
        if node.getRole() == pyatspi.ROLE_TEXT and node.name == name:
            return node
        for child in node:
            found = find(child, name)
            if found is not None:
                return found
    except Exception:  # a node can vanish while it is walked
        return None
    return None


def main():
    name = sys.argv[1]
    deadline = time.time() + 20
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "corvalen":
                field = find(app, name)
                if field is not None:
                    print(field.queryText().getText(0, -1))
                    return 0
        time.sleep(0.3)
    print(f"no field named {name!r}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
