#!/bin/sh
# Builds the Debian package from this build tree with CPack in a private
# directory and checks its control fields, that every library the program
# links comes from a package listed in Depends, what it installs, its
# changelog and manual page, and that lintian finds no tag at all.
# With "hardened" the packaged program must carry Debian's hardening too.
#   check-deb.sh BUILD VERSION [hardened|plain]
set -eu
build=$1
version=$2
hardening=${3:-plain}
here=$(dirname "$0")
fail() { echo "FAIL: $*" >&2; exit 1; }
# file: cpack's dependency scan runs it on every installed file.
for tool in cpack dpkg dpkg-deb dpkg-shlibdeps dpkg-parsechangelog readelf file lintian man; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/slotwise-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }

arch=$(dpkg --print-architecture)
deb=$work/slotwise_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work"/*.deb 2>/dev/null)"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = slotwise ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Section)" ] || fail "no Section"
field Maintainer | grep -Eq '^[^<]+ <[^@> ]+@[^> ]+>$' || fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
[ "$(field Description | wc -l)" -ge 2 ] || fail "Description has no long text"
for recommended in fonts-comic-neue qt6-wayland; do
    field Recommends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$recommended" ||
        fail "Recommends '$(field Recommends)' lacks $recommended"
done

# Depends as bare package names, one a line.
field Depends | tr ',|' '\n\n' | sed 's/^ *//; s/[ (:].*//' | sort -u >"$work/depends"

dpkg-deb --extract "$deb" "$work/root"
program=$work/root/usr/bin/slotwise
[ -x "$program" ] || fail "usr/bin/slotwise is missing or not executable"
readelf --dynamic "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' >"$work/needed"
for lib in libQt6Core.so.6 libQt6Widgets.so.6; do
    grep -qx "$lib" "$work/needed" || fail "the packaged program does not link $lib"
done
while read -r lib; do
    owners=$(dpkg --search "$lib" 2>/dev/null | awk -v lib="$lib" '
        { n = split($NF, part, "/"); if (part[n] == lib) { sub(/:.*/, "", $1); print $1 } }' | sort -u)
    [ -n "$owners" ] || fail "no installed package holds $lib"
    found=
    for owner in $owners; do
        grep -qx "$owner" "$work/depends" && found=$owner
    done
    [ -n "$found" ] || fail "$lib comes from $(echo $owners), which Depends ($(field Depends)) does not list"
done <"$work/needed"
readelf --section-headers "$program" >"$work/sections"
if grep -q '\.debug_info' "$work/sections"; then
    fail "the packaged program is not stripped"
fi
if grep -Eq '\] \.comment|\] \.note ' "$work/sections"; then
    fail "the packaged program keeps its .comment or .note section"
fi

dpkg-deb --contents "$deb" >"$work/contents"
for path in usr/bin/slotwise usr/share/applications/slotwise.desktop \
        usr/share/icons/hicolor/16x16/apps/slotwise.png \
        usr/share/icons/hicolor/22x22/apps/slotwise.png \
        usr/share/icons/hicolor/24x24/apps/slotwise.png \
        usr/share/icons/hicolor/32x32/apps/slotwise.png \
        usr/share/icons/hicolor/48x48/apps/slotwise.png \
        usr/share/icons/hicolor/64x64/apps/slotwise.png \
        usr/share/icons/hicolor/128x128/apps/slotwise.png \
        usr/share/icons/hicolor/256x256/apps/slotwise.png \
        usr/share/icons/hicolor/scalable/apps/slotwise.svg \
        usr/share/metainfo/io.github.slotwise.slotwise.metainfo.xml \
        usr/share/doc/slotwise/copyright usr/share/doc/slotwise/changelog.gz \
        usr/share/man/man1/slotwise.1.gz; do
    grep -q " \./$path\$" "$work/contents" || fail "package lacks /$path"
done
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$work/contents" >&2 ||
    fail "package holds files not owned by root"
awk '$NF != "./" && $NF !~ /^\.\/usr\// { print; bad = 1 } END { exit bad }' "$work/contents" >&2 ||
    fail "package installs outside /usr"

# The changelog's latest entry is this version; the manual page renders
# without a warning and names the program.
doc=$work/root/usr/share/doc/slotwise
logged=$(gzip -dc "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version) ||
    fail "changelog.gz is not a Debian changelog"
[ "$logged" = "$version" ] || fail "changelog's latest version is $logged, the package's $version"
page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man1/slotwise.1.gz" 2>"$work/man.err") ||
    { cat "$work/man.err" >&2; fail "the manual page does not render"; }
[ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "the manual page renders with warnings"; }
echo "$page" | grep -q '^NAME' || fail "the manual page has no NAME section"
echo "$page" | grep -q 'slotwise - ' || fail "the manual page's NAME does not name slotwise"

[ "$hardening" = hardened ] && sh "$here/check-hardening.sh" "$program"

# Any tag fails, informational and pedantic ones included; a build without
# the hardening flags (the sanitizer build) is known to lack immediate binding
# and the fortified libc calls (memcpy, fprintf) of _FORTIFY_SOURCE.
suppress=
[ "$hardening" = hardened ] || suppress="--suppress-tags hardening-no-bindnow,hardening-no-fortify-functions"
# shellcheck disable=SC2086
lintian --display-info --pedantic --fail-on error,warning,info,pedantic $suppress "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian.log" >&2 || true
[ "${status:-0}" -eq 0 ] || fail "lintian reports tags"
if grep -Eq '^[EWIPX]: ' "$work/lintian.log"; then fail "lintian reports tags"; fi

echo "$(basename "$deb"): Depends: $(field Depends); Recommends: $(field Recommends); lintian clean"
