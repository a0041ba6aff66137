#!/usr/bin/env bash
# The splash over a plain desktop: at about 1 s the desktop copy with the logo in the middle,
# at about 3 s the sprites and the banner on the copy, at about 5 s only the main window.
# Usage: splash_pictures.sh BINARY IMAGES_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
images=$2
start_xvfb 24
paint_desktop "$DESKTOP"

start_app
launched=$(now_ms)
wait_until 10 find_splash || fail "no window titled \"About\" mapped"
shown=$(now_ms)
e2e_log "splash mapped $((shown - launched)) ms after launch"
read -r x y width height < <(client_geometry "$SPLASH")
[ "$x $y $width $height" = "372 284 280 200" ] ||
    fail "splash at $x,$y ${width}x${height}, expected 372,284 280x200"
[ -z "$(tintwell_windows)" ] || fail "the main window mapped with the splash"

# Splash pixels, relative to its corner.
shot() {
    screenshot "$E2E_TMP/root-$1.png"
    crop "$E2E_TMP/root-$1.png" 372 284 280 200 "$E2E_TMP/splash-$1.png"
}
desktop_around() {
    local image=$1 what=$2 rect count
    shift 2
    for rect in "$@"; do
        # shellcheck disable=SC2086
        count=$(count_other "$image" ${rect//,/ } "$DESKTOP")
        ((count == 0)) || fail "$what: $count pixels of the rectangle $rect are not the desktop"
    done
}

sleep_until $((shown + 1000))
shot 1s
((($(now_ms) - shown) < 1900)) || fail "the first screenshot came too late to judge"
logo_image=$E2E_TMP/splash-1s.png
# Everything but the logo is the desktop as it was beneath the window.
desktop_around "$logo_image" "at 1 s" 0,0,280,50 0,149,280,51 0,50,37,99 242,50,38,99
crop "$logo_image" 37 50 205 99 "$E2E_TMP/logo-shown.png"
convert "$images/logo.png" -alpha off "$E2E_TMP/logo-expected.png"
mismatch=$(differing "$E2E_TMP/logo-shown.png" "$E2E_TMP/logo-expected.png")
((mismatch == 0)) || fail "at 1 s $mismatch pixels of the logo at 37,50 differ from the logo"
[ -z "$(tintwell_windows)" ] || fail "the main window mapped during the logo"

sleep_until $((shown + 3000))
shot 3s
elapsed=$(($(now_ms) - shown))
((elapsed > 2100 && elapsed < 3900)) || fail "the second screenshot came at $elapsed ms"
sprites=$E2E_TMP/splash-3s.png
is_viewable "$SPLASH" || fail "the splash was gone at 3 s"
[ -z "$(tintwell_windows)" ] || fail "the main window mapped during the sprites"
# No sprite reaches the edges: left of x 5, above y 5, right of x 265, below y 179.
desktop_around "$sprites" "at 3 s" 0,0,280,5 0,0,5,200 266,0,14,200 0,180,280,20
# Each sprite's whole range of places (images 5, 4 and 6) holds some of its pixels.
for range in 65,5,89,159 5,5,99,159 125,5,115,175; do
    # shellcheck disable=SC2086
    count=$(count_other "$sprites" ${range//,/ } "$DESKTOP")
    ((count > 100)) || fail "at 3 s the sprite range $range shows only $count sprite pixels"
done
crop "$sprites" 37 50 205 99 "$E2E_TMP/logo-later.png"
mismatch=$(differing "$E2E_TMP/logo-later.png" "$E2E_TMP/logo-expected.png")
((mismatch > 205 * 99 / 2)) || fail "at 3 s the logo still shows ($mismatch pixels differ)"

# The banner, drawn last at 10,140, shows exactly its own pixels wherever its mask is black.
crop "$sprites" 10 140 256 32 "$E2E_TMP/banner-shown.png"
convert "$images/sprite7.png" -alpha off -crop 256x32+0+0 +repage "$E2E_TMP/banner.png"
convert "$images/sprite7.png" -alpha off -crop 256x32+0+32 +repage -negate \
    "$E2E_TMP/banner-opaque.png"
opaque=$(count_other "$E2E_TMP/banner-opaque.png" 0 0 256 32 000000)
((opaque > 0)) || fail "the banner's mask has no opaque pixel"
wrong=$(convert "$E2E_TMP/banner-shown.png" "$E2E_TMP/banner.png" -compose difference \
    -composite "$E2E_TMP/banner-opaque.png" -compose multiply -composite \
    -fill white +opaque black -format '%[fx:int(mean * w * h + 0.5)]' info:)
((wrong == 0)) || fail "at 3 s $wrong of the banner's $opaque opaque pixels are wrong"

sleep_until $((shown + 5000))
wait_until 3 has_tintwell_window || fail "no window titled \"Tintwell\" mapped 8 s after the splash"
mapped=$(($(now_ms) - shown))
((mapped >= 3500)) || fail "the main window mapped $mapped ms after the splash"
about=$(xdotool search --onlyvisible --name '^About$' 2>/dev/null || true)
[ -z "$about" ] || fail "a window titled \"About\" is still mapped at 5 s: $about"
! is_viewable "$SPLASH" || fail "the splash is still mapped at 5 s"
[ -z "$(mapped_splash_sized)" ] || fail "a 280x200 window is still mapped at 5 s"
is_running "$E2E_APP_PID" || fail "the program ended"
