#!/usr/bin/env bash
# A file longer than the record keeps everything after it, byte for byte, and stays the same
# file (same inode): the record is written in place. Markers other than 00 00 are kept.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
st_setup "$1" "$2"
start_xvfb 24

head -c 4096 /dev/urandom >"$E2E_TMP/tail"
write_bytes "$ST_INI" 12 34 dc 05 b8 0b 05 01 09 00
cat "$E2E_TMP/tail" >>"$ST_INI"
inode=$(stat -c %i "$ST_INI")

run_and_close
size=$(stat -c %s "$ST_INI")
((size == 4106)) || fail "color.ini has $size bytes after the run, expected 4106"
expect_bytes "$ST_INI" 0 10 "12 34 dc 05 b8 0b ff 01 ff 00" "the record written before the tail"
cmp -s <(tail -c +11 "$ST_INI") "$E2E_TMP/tail" || fail "the bytes after the record changed"
[ "$(stat -c %i "$ST_INI")" = "$inode" ] || fail "color.ini was replaced by another file"
