#!/usr/bin/env python3
"""Stands in for a screen reader: listens to every object event the
accessibility bus carries, so the program's bridge sends them all."""
import sys

import pyatspi


def on_event(event):
    # A screen reader reads what it is told about; reading the source's name
    # makes the bridge answer as it would for one.
    try:
        event.source.name
    except Exception:
        pass


pyatspi.Registry.registerEventListener(on_event, "object", "window", "focus")
sys.stdout.write("listening\n")
sys.stdout.flush()
pyatspi.Registry.start()
