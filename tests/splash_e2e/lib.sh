# shellcheck shell=bash
# Helpers of the splash tests on top of the end-to-end tests' own; each test sources this
# after `set -euo pipefail`. The splash tests run without a window manager.

# shellcheck source=../support/e2e.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e.sh"

# The splash steps every two seconds; a finer poll sees its windows come and go in time.
E2E_POLL=0.05

# The colour the desktop is painted in, so the splash's copy of it shows.
# shellcheck disable=SC2034 # the tests read DESKTOP
DESKTOP=885522

# find_splash: true once a window titled "About" is mapped; sets SPLASH to its id.
find_splash() {
    SPLASH=$(mapped_titled About | head -n 1)
    [ -n "$SPLASH" ]
}

splash_is_gone() { ! is_viewable "$SPLASH"; }

# Mapped windows titled "About" other than the splash SPLASH.
other_splashes() { mapped_titled About | grep -vx "$SPLASH" || true; }

# Ids of every mapped window of 280x200 pixels anywhere in the window tree.
mapped_splash_sized() {
    local id
    for id in $(xwininfo -root -tree 2>/dev/null | awk '$0 ~ / 280x200\+/ { print $1 }'); do
        if is_viewable "$id"; then
            printf '%s\n' "$id"
        fi
    done
    return 0
}
