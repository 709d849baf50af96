#!/bin/sh
# Stands in for the desktop's opener (xdg-open) in tests. Appends each
# argument, NUL-terminated, to the file named by FAKE_OPENER_LOG, then kills
# itself with the signal number in FAKE_OPENER_SIGNAL or exits with the
# status in FAKE_OPENER_STATUS (0 when unset).
printf '%s\0' "$@" >> "$FAKE_OPENER_LOG"
if [ -n "$FAKE_OPENER_SIGNAL" ]; then
    kill -"$FAKE_OPENER_SIGNAL" $$
fi
exit "${FAKE_OPENER_STATUS:-0}"
