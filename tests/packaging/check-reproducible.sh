#!/bin/sh
# Builds the Debian package twice from the committed HEAD of SOURCE_DIR with
# `make package`, each time in a fresh clone of its own: at different paths,
# with the files' dates, the time zone, the locale and the umask all
# different. The two packages must be byte for byte the same, hold neither
# build path, and date their files at the commit.
#   check-reproducible.sh SOURCE_DIR
set -eu
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in git make cmake cpack dpkg-deb cmp; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done
jobs=$(( $(nproc) / 2 ))
[ "$jobs" -ge 1 ] || jobs=1

work=$(mktemp -d "${TMPDIR:-/tmp}/slotwise-repro.XXXXXX")
trap 'rm -rf "$work"' EXIT
head=$(git -C "$src" rev-parse HEAD)
epoch=$(git -C "$src" log -1 --format=%ct "$head")

# build NAME CLONE_DIR FILE_DATE TZ LOCALE UMASK: `make package` in a fresh
# clone, which takes SOURCE_DATE_EPOCH from the commit itself.
build() {
    name=$1 tree=$2 date=$3 zone=$4 locale=$5 mask=$6
    git clone --quiet --no-hardlinks "$src" "$tree"
    git -C "$tree" checkout --quiet --detach "$head"
    find "$tree" -path "$tree/.git" -prune -o -exec touch -h -d "$date" {} +
    (
        umask "$mask"
        unset SOURCE_DATE_EPOCH
        TZ=$zone LC_ALL=$locale make --no-print-directory -C "$tree" package JOBS="$jobs"
    ) >"$work/$name.log" 2>&1 || { tail -n 30 "$work/$name.log" >&2; fail "build $name failed"; }
    mkdir "$work/$name.out"
    mv "$tree"/build/*.deb "$work/$name.out/" || fail "build $name made no package"
}
start=$(date +%s)
build one "$work/one/slotwise" "2001-02-03 04:05:06" UTC C.UTF-8 022 &
first=$!
build two "$work/second/deeper/path/slotwise-copy" "2011-07-08 09:10:11" Asia/Kathmandu C 002 &
second=$!
status=0
wait $first || status=1
wait $second || status=1
[ $status -eq 0 ] || fail "a build failed"
one=$(ls "$work"/one.out/*.deb)
two=$(ls "$work"/two.out/*.deb)
echo "built $(basename "$one") twice from $(git -C "$src" log -1 --format=%h "$head") in $(($(date +%s) - start)) s"

for deb in "$one" "$two"; do
    dir=$deb.root
    dpkg-deb --extract "$deb" "$dir"
    for path in "$work/one/slotwise" "$work/second/deeper/path/slotwise-copy" "$work"; do
        if grep -rlF "$path" "$dir" >&2; then fail "$(basename "$deb") holds the build path $path"; fi
    done
done
if ! cmp "$one" "$two"; then
    # Say where they differ: the control and data members, file by file.
    for deb in "$one" "$two"; do
        dpkg-deb --ctrl-tarfile "$deb" | tar -tv --full-time >"$deb.control"
        dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time >"$deb.data"
    done
    diff "$one.control" "$two.control" >&2 || true
    diff "$one.data" "$two.data" >&2 || true
    diff -r "$one.root" "$two.root" >&2 || true
    fail "the two packages differ"
fi
# The file dates in the package are the commit's.
expected=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
TZ=UTC dpkg-deb --fsys-tarfile "$one" | TZ=UTC tar -tv --full-time | awk '{ print $4 " " $5 }' | sort -u >"$work/dates"
[ "$(cat "$work/dates")" = "$expected" ] || fail "file dates in the package are $(tr '\n' ' ' <"$work/dates"), not the commit's $expected"
echo "the two packages are identical ($(wc -c <"$one") bytes, sha256 $(sha256sum "$one" | cut -c1-16)), file dates $expected"
