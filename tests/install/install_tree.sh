#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what lands there: the file set, the link
# in bin/, the help beside the real executable, the icon sizes, the desktop entry and the
# AppStream metadata as their validators see them, and the installed program's version.
# Usage: install_tree.sh CMAKE BUILD_DIR SOURCE_DIR PROGRAM_BUILD_DIR
set -euo pipefail
cmake=$1 build=$2 source=$3 program_build_dir=$4

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

for tool in desktop-file-validate appstreamcli identify; do
    command -v "$tool" >/dev/null 2>&1 || {
        printf 'SKIP: %s is not installed\n' "$tool" >&2
        exit 77
    }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tintwell-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix

# The built tree must find its help too, as ./build/tintwell is how developers run it.
for name in tintwell.hlp window.png en/tintwell.hlp en/window.png; do
    cmp -s "$source/resources/help/$name" "$program_build_dir/$name" ||
        fail "$program_build_dir/$name is missing or differs from the source"
done

"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$tmp/install.log")"

metainfo=share/metainfo/org.example.tintwell.metainfo.xml
expected=$(
    sort <<EOF
bin/tintwell
lib/tintwell/en/tintwell.hlp
lib/tintwell/en/window.png
lib/tintwell/tintwell
lib/tintwell/tintwell.hlp
lib/tintwell/window.png
share/applications/tintwell.desktop
share/icons/hicolor/16x16/apps/tintwell.png
share/icons/hicolor/256x256/apps/tintwell.png
share/icons/hicolor/32x32/apps/tintwell.png
share/icons/hicolor/48x48/apps/tintwell.png
share/icons/hicolor/scalable/apps/tintwell.svg
share/man/man1/tintwell.1.gz
$metainfo
EOF
)
actual=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
[ "$actual" = "$expected" ] ||
    fail "installed file set differs:"$'\n'"$(diff <(echo "$expected") <(echo "$actual") || true)"

# A relative link keeps the tree relocatable; the program follows it back to lib/tintwell.
[ -L "$prefix/bin/tintwell" ] || fail "bin/tintwell is not a symbolic link"
[ "$(readlink "$prefix/bin/tintwell")" = ../lib/tintwell/tintwell ] ||
    fail "bin/tintwell points to $(readlink "$prefix/bin/tintwell")"
[[ -f $prefix/lib/tintwell/tintwell && -x $prefix/lib/tintwell/tintwell ]] ||
    fail "lib/tintwell/tintwell is not an executable file"

# The Japanese help beside the program, the English one in en/ there.
for name in tintwell.hlp en/tintwell.hlp; do
    help=$prefix/lib/tintwell/$name
    cmp -s "$source/resources/help/$name" "$help" || fail "installed $name differs"
    grep -qi '<meta charset="utf-8">' "$help" || fail "$name declares no UTF-8 charset"
    # Every picture the help refers to must sit where the viewer resolves it: beside the file.
    images=$(grep -o '<img [^>]*src="[^"]*"' "$help" | sed 's/.*src="\([^"]*\)"/\1/')
    [ -n "$images" ] || fail "$name shows no picture"
    for image in $images; do
        [ -f "$(dirname "$help")/$image" ] || fail "$name refers to $image, not installed"
    done
done
grep -q '<html lang="ja">' "$prefix/lib/tintwell/tintwell.hlp" || fail "tintwell.hlp is not Japanese"
grep -q '<html lang="en">' "$prefix/lib/tintwell/en/tintwell.hlp" ||
    fail "en/tintwell.hlp is not English"

for size in 16 32 48 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/tintwell.png
    [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x$size" ] ||
        fail "the ${size}x$size icon is $(identify -format '%m %wx%h' "$icon")"
done

desktop=$prefix/share/applications/tintwell.desktop
# Its exit status lets "error: (will be fatal in the future)" pass, so the text is read too.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
! grep -qE ': (error|warning):' <<<"$report" || fail "desktop-file-validate: $report"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = tintwell ] || fail "the desktop entry runs '$(entry Exec)'"
[ -e "$prefix/bin/$(entry Exec)" ] || fail "Exec=$(entry Exec) is not installed in bin/"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$(entry Icon).svg" ] ||
    fail "Icon=$(entry Icon) names no installed icon"

report=$(appstreamcli validate --no-net "$prefix/$metainfo" 2>&1) ||
    fail "appstreamcli validate: $report"
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$prefix/$metainfo")
[ -f "$prefix/share/applications/$launchable" ] ||
    fail "the metadata launches '$launchable', which is not installed"

status=0
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tintwell" --version 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "tintwell --version exited with $status: $version"
[ "$version" = "Tintwell 0.81" ] || fail "tintwell --version printed '$version'"
grep -q "<release version=\"${version#Tintwell }\"" "$prefix/$metainfo" ||
    fail "the metadata has no release of version ${version#Tintwell }"

# The manual page documents every option the program's own usage text lists.
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tintwell" --help 2>&1) ||
    fail "tintwell --help failed: $usage"
manual=$(zcat "$prefix/share/man/man1/tintwell.1.gz") || fail "the manual page is not gzip"
options=$(sed -n 's/^  \([^ ]*\) .*/\1/p' <<<"$usage")
[ -n "$options" ] || fail "tintwell --help lists no option: $usage"
for option in $options; do
    grep -qF ".B ${option//-/\\-}" <<<"$manual" || fail "the manual page misses $option"
done
grep -q "^\.TH TINTWELL 1 .*\"$version\"" <<<"$manual" ||
    fail "the manual page is not headed with $version"
