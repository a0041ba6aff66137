#!/usr/bin/env bash
# The program starts, maps one window titled "Tintwell" with room for its layout, and
# cannot be resized.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1"
open_program
is_running "$E2E_APP_PID" || fail "the program ended after mapping its window"
[ "$(count_tintwell_windows)" -eq 1 ] || fail "more than one window titled \"Tintwell\""

read -r _x _y width height < <(client_geometry "$E2E_WIN")
((width >= 129 && height >= 517)) || fail "client area ${width}x${height} is smaller than 129x517"

# Without a window manager the size hints are all that keeps the window fixed.
hints=$(xprop -id "$E2E_WIN" WM_NORMAL_HINTS)
minimum=$(sed -n 's/.*minimum size: *\([0-9]* by [0-9]*\).*/\1/p' <<<"$hints")
maximum=$(sed -n 's/.*maximum size: *\([0-9]* by [0-9]*\).*/\1/p' <<<"$hints")
if [ -z "$minimum" ] || [ "$minimum" != "$maximum" ]; then
    fail "window is resizable: minimum '$minimum', maximum '$maximum'"
fi
[ "$minimum" = "$width by $height" ] || fail "fixed size $minimum is not the client size"
