#!/usr/bin/env bash
# The screen shows the strip's swatches at their pixel places on the white start
# background, at the top of the strip and after one step of its scroll bar.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1"
open_program
wait_first_paint

# The strip surface's origin in the client area: the preview at (0, 32) and its 2-pixel border.
readonly stripX=2 stripY=34

# check_strip SCROLL: swatch k's rows 13k+2..13k+11 stand SCROLL rows higher.
check_strip() {
    local scroll=$1 table=$E2E_TMP/strip.txt
    local top=$((stripY - scroll))
    # Strip columns 5..27 carry the swatches, columns 0..4 only the background.
    local swatches=(
        "0 000000"
        "1 000033"
        "5 0000FF"
        "22 0099CC"
    )
    snapshot "$table"
    local entry k colour
    for entry in "${swatches[@]}"; do
        read -r k colour <<<"$entry"
        # Scrolled out of the preview's 301 inner rows.
        ((top + 13 * k + 2 >= stripY)) || continue
        expect_rect "$table" $((stripX + 5)) $((top + 13 * k + 2)) $((stripX + 27)) \
            $((top + 13 * k + 11)) "$colour" "scroll $scroll: swatch $k"
        # The 3-row gap under the swatch.
        expect_rect "$table" "$stripX" $((top + 13 * k + 12)) $((stripX + 27)) \
            $((top + 13 * k + 14)) FFFFFF "scroll $scroll: gap under swatch $k"
    done
    if ((scroll == 0)); then
        expect_rect "$table" "$stripX" "$stripY" $((stripX + 27)) $((stripY + 1)) FFFFFF \
            "top margin"
    fi
    expect_rect "$table" "$stripX" "$stripY" $((stripX + 4)) $((stripY + 300)) FFFFFF \
        "scroll $scroll: left margin"
}

check_strip 0

# One press on the scroll bar's down arrow, at the bottom of VSr01 (114, 32, 15 x 305).
press_client 1 121 330
swatch_one_on_top() { client_pixel_is $((stripX + 5)) $((stripY + 2)) 000033; }
wait_until 5 swatch_one_on_top || fail "one arrow step did not scroll swatch 1 to the top"
check_strip 13
