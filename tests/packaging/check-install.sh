#!/bin/sh
# Installs the build under /usr in a private DESTDIR and checks what a desktop
# reads from it: the program and its print module, its manual page and
# changelog, a valid desktop entry naming that program and its icon and asking
# for startup notification, the icon at each of its sizes and as a drawing in
# the hicolor theme, and valid AppStream data whose launchable is that desktop
# entry; removing what install_manifest.txt lists removes it all.
set -eu
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cmake desktop-file-validate appstreamcli identify readelf; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done

root=$(mktemp -d "${TMPDIR:-/tmp}/slotwise-install.XXXXXX")
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >"$root/install.log" 2>&1 ||
    { cat "$root/install.log" >&2; fail "cmake --install failed"; }
usr=$root/usr

[ -x "$usr/bin/slotwise" ] || fail "usr/bin/slotwise is missing or not executable"
# Qt's print support comes with the print module, loaded at the first print,
# not with the program.
set -- "$usr"/lib/slotwise/modules/libslotwise_printsystem.so "$usr"/lib/*/slotwise/modules/libslotwise_printsystem.so
module=
for m in "$@"; do [ -f "$m" ] && module=$m; done
[ -n "$module" ] || fail "the print module is not in usr/lib/slotwise/modules"
needed() { readelf --dynamic "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
needed "$usr/bin/slotwise" | grep -q '^libQt6PrintSupport' && fail "usr/bin/slotwise links Qt's print support"
needed "$module" | grep -q '^libQt6PrintSupport' || fail "the print module does not link Qt's print support"
for doc in share/man/man1/slotwise.1.gz share/doc/slotwise/changelog.gz; do
    gzip -t "$usr/$doc" 2>/dev/null || fail "usr/$doc is missing or not gzip-compressed"
done

desktop=$usr/share/applications/slotwise.desktop
[ -f "$desktop" ] || fail "usr/share/applications/slotwise.desktop is missing"
# Errors fail the validator itself; warnings are faults here too, hints are not.
out=$(desktop-file-validate "$desktop" 2>&1) || { echo "$out" >&2; fail "desktop entry is invalid"; }
if echo "$out" | grep -E ': (error|warning):' >&2; then fail "desktop entry has warnings"; fi

key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
# One main category, or menus may list the program twice.
main=$(key Categories | tr ';' '\n' | grep -Ex 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)
[ "$(echo "$main" | grep -c .)" -eq 1 ] || fail "Categories=$(key Categories) names $(echo $main | wc -w) main categories, not one"
program=$(key Exec | cut -d ' ' -f 1)
[ -x "$usr/bin/$program" ] || fail "Exec=$program is not an installed program"
[ "$(key Terminal)" = false ] || fail "Terminal is not false"
# The desktop shows that the program is starting, and Wayland hands it the
# activation token, until its window maps.
[ "$(key StartupNotify)" = true ] || fail "StartupNotify is '$(key StartupNotify)', not true"
icon=$(key Icon)
[ -n "$icon" ] || fail "the desktop entry names no icon"
svg=$usr/share/icons/hicolor/scalable/apps/$icon.svg
[ -f "$svg" ] || fail "icon $icon.svg is not in hicolor/scalable/apps"
for px in 16 22 24 32 48 64 128 256; do
    png=$usr/share/icons/hicolor/${px}x$px/apps/$icon.png
    [ -f "$png" ] || fail "icon $icon.png is not in hicolor/${px}x$px/apps"
    size=$(identify -format '%m %wx%h' "$png")
    [ "$size" = "PNG ${px}x$px" ] || fail "${px}x$px icon is '$size'"
done
png=$usr/share/icons/hicolor/32x32/apps/$icon.png
colours=$(identify -format '%k' "$png")
[ "$colours" -le 16 ] || fail "32x32 icon has $colours colours"
grep -q '<svg[ >]' "$svg" || fail "scalable icon is not an SVG drawing"

set -- "$usr"/share/metainfo/*.metainfo.xml
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one metainfo file, found: $*"
metainfo=$1
# Pedantic: any issue at all, an informational one included, fails.
appstreamcli validate --pedantic --no-net "$metainfo" >"$root/appstream.log" 2>&1 ||
    { cat "$root/appstream.log" >&2; fail "metainfo is invalid"; }
if grep -E '^[EWIP]: ' "$root/appstream.log" >&2; then fail "appstreamcli reports issues in the metainfo"; fi
id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
[ "$(basename "$metainfo" .metainfo.xml)" = "$id" ] || fail "metainfo file name does not match its id $id"
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ "$launchable" = "$(basename "$desktop")" ] || fail "launchable '$launchable' is not the installed desktop entry"
# The whole tree as a software centre sees it: metainfo, entry and icon together.
appstreamcli validate-tree --no-net "$root" >&2 || fail "installed tree is invalid"

# The README's uninstall step (its files removed as install_manifest.txt
# lists them) leaves no file behind.
manifest=$build/install_manifest.txt
[ -f "$manifest" ] || fail "cmake --install wrote no install_manifest.txt"
sed "s|^|$root|" "$manifest" | xargs rm -f --
left=$(find "$usr" ! -type d)
[ -z "$left" ] || fail "files the manifest does not list: $left"

echo "installed tree under $usr is complete and valid, and removed by its manifest"
