#!/usr/bin/env bash
# Builds the Debian package with the build's CPack configuration into a directory of its own,
# then checks it as a user's dpkg would see it: its name, control fields and computed
# dependencies, that it holds exactly the install tree at /usr plus Debian's files, owned by
# root with plain permissions, that the extracted program runs, and that lintian finds no error.
# Usage: debian_package.sh CMAKE CPACK BUILD_DIR
set -euo pipefail
cmake=$1 cpack=$2 build=$3

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

for tool in dpkg-deb lintian; do
    command -v "$tool" >/dev/null 2>&1 || {
        printf 'SKIP: %s is not installed\n' "$tool" >&2
        exit 77
    }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tintwell-deb.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

built_version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$build/tintwell" --version)
version=${built_version#Tintwell }
arch=$(dpkg --print-architecture)

"$cpack" --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$tmp/cpack.log")"
packages=$(cd "$tmp/out" && ls -- *.deb)
[ "$packages" = "tintwell_$version-1_$arch.deb" ] || fail "cpack made '$packages'"
deb=$tmp/out/$packages

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tintwell ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version-1" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[[ $(field Maintainer) =~ ^Tintwell\ developers\ \<[^@\>]+@example\.org\>$ ]] ||
    fail "Maintainer: $(field Maintainer)"
[ "$(field Section)" = graphics ] || fail "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
# Computed from the binary; libqt6gui6 also brings the X11 platform plugin.
depends=$(field Depends)
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libstdc++6 libxcb1; do
    grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done
# The faces the window names, and Qt's Wayland platform for a desktop without XWayland.
recommends=$(field Recommends)
for package in fonts-ipafont-gothic fonts-ipafont-mincho qt6-wayland; do
    grep -qF "$package" <<<"$recommends" || fail "Recommends lacks $package: $recommends"
done
[ "$(field Description | wc -l)" -gt 3 ] || fail "no long description: $(field Description)"

# The package holds what a plain install lays out, under /usr, and Debian's own files.
"$cmake" --install "$build" --prefix "$tmp/plain" >"$tmp/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$tmp/install.log")"
expected=$(
    {
        (cd "$tmp/plain" && find . ! -type d | sed 's|^\./|usr/|')
        printf '%s\n' usr/share/doc/tintwell/copyright \
            usr/share/doc/tintwell/changelog.Debian.gz usr/share/lintian/overrides/tintwell
    } | sort
)
dpkg-deb -c "$deb" >"$tmp/contents" || fail "dpkg-deb -c failed"
actual=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$tmp/contents" | sort)
[ "$actual" = "$expected" ] ||
    fail "package contents differ:"$'\n'"$(diff <(echo "$expected") <(echo "$actual") || true)"
odd=$(awk '$2 != "root/root" ||
           ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
           ($1 ~ /^-/ && $1 != "-rw-r--r--" && $6 != "./usr/lib/tintwell/tintwell") ||
           ($6 == "./usr/lib/tintwell/tintwell" && $1 != "-rwxr-xr-x")' "$tmp/contents")
[ -z "$odd" ] || fail "unexpected owner or permissions:"$'\n'"$odd"
grep -qF ' ./usr/bin/tintwell -> ../lib/tintwell/tintwell' "$tmp/contents" ||
    fail "usr/bin/tintwell is not the relative link: $(grep bin/tintwell "$tmp/contents")"

root=$tmp/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
status=0
output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/tintwell" --version 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "the extracted tintwell --version exited with $status: $output"
[ "$output" = "$built_version" ] || fail "the extracted tintwell --version printed '$output'"
changelog=$(zcat "$root/usr/share/doc/tintwell/changelog.Debian.gz" | head -n 1)
[[ $changelog == "tintwell ($version-1) "* ]] ||
    fail "the Debian changelog starts '$changelog', not version $version-1"

# lintian's exit status follows its --fail-on default, so its tags are read as well. It leaves
# a database file (mldbm-elf-*) in its temporary folder: ours, which goes.
status=0
report=$(TMPDIR=$tmp lintian --fail-on error "$deb" 2>&1) || status=$?
printf '%s\n' "$report"
[ "$status" -eq 0 ] || fail "lintian exited with $status"
! grep -q '^E: ' <<<"$report" || fail "lintian reports errors"
