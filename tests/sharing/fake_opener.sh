#!/bin/sh
# Stands in for the desktop's opener (xdg-open) in tests. Writes its process
# id to the file named by FAKE_OPENER_PID (when set), appends each argument,
# NUL-terminated, to the file named by FAKE_OPENER_LOG, stays in the
# foreground as a viewer does until the file named by FAKE_OPENER_WAIT
# exists (when set; 20 s at most), then kills itself with the signal number
# in FAKE_OPENER_SIGNAL or exits with the status in FAKE_OPENER_STATUS (0
# when unset).
if [ -n "$FAKE_OPENER_PID" ]; then
    echo $$ > "$FAKE_OPENER_PID"
fi
printf '%s\0' "$@" >> "$FAKE_OPENER_LOG"
if [ -n "$FAKE_OPENER_WAIT" ]; then
    i=0
    while [ ! -e "$FAKE_OPENER_WAIT" ] && [ "$i" -lt 400 ]; do
        sleep 0.05
        i=$((i + 1))
    done
fi
if [ -n "$FAKE_OPENER_SIGNAL" ]; then
    kill -"$FAKE_OPENER_SIGNAL" $$
fi
exit "${FAKE_OPENER_STATUS:-0}"
