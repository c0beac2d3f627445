#!/bin/sh
# Builds the Debian package three times from the committed HEAD of SOURCE_DIR
# with `make package`: in two fresh clones and in a tarball made by
# `git archive` (no .git), at different paths, with the files' dates, the time
# zone, the locale and the umask all different, and one clone built with
# appstreamcli out of reach (as on a machine without the appstream package).
# The three packages must be byte for byte the same, hold no build path, and
# date their files at the changelog's latest entry.
#   check-reproducible.sh SOURCE_DIR
set -eu
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in git make cmake cpack dpkg-deb cmp tar; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done
jobs=$(( $(nproc) / 3 ))
[ "$jobs" -ge 1 ] || jobs=1

work=$(mktemp -d "${TMPDIR:-/tmp}/slotwise-repro.XXXXXX")
trap 'rm -rf "$work"' EXIT
head=$(git -C "$src" rev-parse HEAD)
stamp=$(git -C "$src" show "$head:packaging/changelog" | sed -n 's/^ -- .*>  //p' | head -n 1)
epoch=$(date -d "$stamp" +%s)

# Runs a command in a mount namespace of its own where the directory that
# holds appstreamcli shows everything but that: an overlay whose upper layer
# holds a whiteout for it (CMake takes any readable file for a program, so
# masking the file alone would not do). Where no such namespace can be had,
# says so and runs the command with appstreamcli in reach.
without_appstream() {
    tool=$(command -v appstreamcli || true)
    [ -n "$tool" ] || { "$@"; return; }
    tool=$(readlink -f "$tool")
    if [ "$(id -u)" -eq 0 ]; then ns="unshare -m"; else ns="unshare -r -m"; fi
    # shellcheck disable=SC2016
    hide='dir=${0%/*} && mkdir -p "$1/hide/upper" "$1/hide/work" && mknod "$1/hide/upper/${0##*/}" c 0 0 &&
        mount -t overlay overlay -o "lowerdir=$dir,upperdir=$1/hide/upper,workdir=$1/hide/work" "$dir" &&
        shift && "$@"'
    if $ns sh -c "$hide"' && ! command -v appstreamcli >/dev/null' "$tool" "$work" true 2>/dev/null; then
        rm -rf "$work/hide"
        status=0
        $ns sh -c "$hide" "$tool" "$work" "$@" || status=$?
        rm -rf "$work/hide"
        return $status
    else
        rm -rf "$work/hide"
        echo "note: no mount namespace here, so appstreamcli stays reachable in the build without it"
        "$@"
    fi
}

# build NAME TREE FILE_DATE TZ LOCALE UMASK [without-appstream]: `make
# package` in TREE, which takes SOURCE_DATE_EPOCH from its changelog.
build() {
    name=$1 tree=$2 date=$3 zone=$4 locale=$5 mask=$6 hide=${7:-}
    find "$tree" -path "$tree/.git" -prune -o -exec touch -h -d "$date" {} +
    set -- env -u SOURCE_DATE_EPOCH TZ="$zone" LC_ALL="$locale" \
        make --no-print-directory -C "$tree" package JOBS="$jobs"
    [ -n "$hide" ] && set -- without_appstream "$@"
    (umask "$mask" && "$@") >"$work/$name.log" 2>&1 || { tail -n 30 "$work/$name.log" >&2; fail "build $name failed"; }
    mkdir "$work/$name.out"
    mv "$tree"/build/*.deb "$work/$name.out/" || fail "build $name made no package"
}
clone() {
    git clone --quiet --no-hardlinks "$src" "$1"
    git -C "$1" checkout --quiet --detach "$head"
}
start=$(date +%s)
clone "$work/one/slotwise"
clone "$work/second/deeper/path/slotwise-copy"
mkdir -p "$work/tarball/slotwise-1"
git -C "$src" archive --format=tar "$head" | tar -x -C "$work/tarball/slotwise-1"
build one "$work/one/slotwise" "2001-02-03 04:05:06" UTC C.UTF-8 022 &
first=$!
build two "$work/second/deeper/path/slotwise-copy" "2011-07-08 09:10:11" Asia/Kathmandu C 002 without-appstream &
second=$!
build three "$work/tarball/slotwise-1" "2021-12-31 23:59:59" America/St_Johns C.UTF-8 027 &
third=$!
status=0
wait $first || status=1
wait $second || status=1
wait $third || status=1
[ $status -eq 0 ] || fail "a build failed"
grep -h '^note:' "$work"/*.log || true
one=$(ls "$work"/one.out/*.deb)
echo "built $(basename "$one") three times from $(git -C "$src" log -1 --format=%h "$head") in $(($(date +%s) - start)) s"

for deb in "$work"/*.out/*.deb; do
    dir=$deb.root
    dpkg-deb --extract "$deb" "$dir"
    for path in "$work/one/slotwise" "$work/second/deeper/path/slotwise-copy" "$work/tarball/slotwise-1" "$work"; do
        if grep -rlF "$path" "$dir" >&2; then fail "$(basename "$deb") holds the build path $path"; fi
    done
done
# differ A B WHAT: say where two packages differ, the control and data
# members file by file, and fail.
differ() {
    for deb in "$1" "$2"; do
        dpkg-deb --ctrl-tarfile "$deb" | tar -tv --full-time >"$deb.control"
        dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time >"$deb.data"
    done
    diff "$1.control" "$2.control" >&2 || true
    diff "$1.data" "$2.data" >&2 || true
    diff -r "$1.root" "$2.root" >&2 || true
    fail "$3"
}
two=$(ls "$work"/two.out/*.deb)
three=$(ls "$work"/three.out/*.deb)
cmp "$one" "$two" || differ "$one" "$two" "the clone built without appstreamcli differs from the other clone"
cmp "$one" "$three" || differ "$one" "$three" "the tarball's package differs from the clone's"
# The file dates in the package are the changelog's.
expected=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
TZ=UTC dpkg-deb --fsys-tarfile "$one" | TZ=UTC tar -tv --full-time | awk '{ print $4 " " $5 }' | sort -u >"$work/dates"
[ "$(cat "$work/dates")" = "$expected" ] ||
    fail "file dates in the package are $(tr '\n' ' ' <"$work/dates"), not the changelog's $expected"
echo "the three packages are identical ($(wc -c <"$one") bytes, sha256 $(sha256sum "$one" | cut -c1-16)), file dates $expected"
