#!/bin/sh
# scripts/test-debian13.sh takes its Debian mirror from the machine's own apt
# sources (sources.list, one-line .list files, deb822 .sources files), the
# main suite's archive and not the security one; MIRROR still sets another.
#   check-debian13-mirror.sh SOURCE_DIR
set -eu
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/slotwise-mirror.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One fixture: TEXT as FILE of an apt directory of its own.
fixture() {
    rm -rf "$work/apt"
    mkdir -p "$work/apt/sources.list.d"
    printf '%s' "$1" >"$work/apt/$2"
}
mirror() { env -u MIRROR APT_ETC="$work/apt" "$@" sh "$src/scripts/test-debian13.sh" --mirror 2>"$work/err"; }
expect() {
    got=$(mirror) || { cat "$work/err" >&2; fail "$1: no mirror found"; }
    [ "$got" = "$2" ] || fail "$1: mirror $got, expected $2"
    echo "ok: $1: $got"
}

fixture 'deb http://mirror.test/debian-security bookworm-security main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.test/debian bookworm main
' sources.list
expect "sources.list, security first, options in brackets" http://mirror.test/debian

fixture '# a comment
Types: deb
URIs: http://mirror.test/debian-security
Suites: trixie-security
Components: main

Types: deb-src deb
URIs: https://mirror.test/debian http://other.test/debian
Suites: trixie trixie-updates
Components: main
' sources.list.d/debian.sources
expect "deb822 .sources, security stanza first" https://mirror.test/debian

fixture 'Types: deb
URIs: http://off.test/debian
Suites: bookworm
Enabled: no

Types: deb
URIs: http://on.test/debian
Suites: bookworm
' sources.list.d/debian.sources
expect "deb822 .sources, a stanza turned off" http://on.test/debian

fixture 'deb-src http://src.test/debian bookworm main
deb http://list.test/debian bookworm main contrib
' sources.list.d/mirror.list
expect "a .list file in sources.list.d" http://list.test/debian

fixture '' sources.list
if mirror; then fail "no sources: a mirror was found"; fi
grep -q "set MIRROR" "$work/err" || fail "no sources: it does not say to set MIRROR"
echo "ok: no sources: $(cat "$work/err")"

got=$(mirror MIRROR=http://chosen.test/debian) || fail "MIRROR: it failed"
[ "$got" = http://chosen.test/debian ] || fail "MIRROR: mirror $got"
echo "ok: MIRROR: $got"
