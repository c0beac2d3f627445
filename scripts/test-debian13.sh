#!/bin/sh
# Tries the README's two commands on a fresh Debian 13 (trixie) system: makes
# a minimal root with mmdebstrap (or debootstrap) in a temporary directory,
# adds only git and make, clones this repository's committed HEAD into it and
# runs there, as a new user would, first `make run` without a display (it
# must answer at once), then `make test`, then `make run` on a Wayland-only
# desktop (weston). Prints the time of each step.
# Needs root (for the chroot) and access to a Debian mirror: the one this
# machine's apt uses, unless MIRROR names another.
#
#   scripts/test-debian13.sh [--keep]     # --keep leaves the root for a look
#   scripts/test-debian13.sh --mirror     # only prints the mirror it would use
#
# MIRROR, SUITE and JOBS (parallel jobs of `make test`) may be set.
set -eu
suite=${SUITE:-trixie}
jobs=${JOBS:-$(nproc)}

# The Debian archive of the machine's own apt sources: the first "deb" entry
# of a release's main suite (not its -security, -updates or -backports ones),
# in /etc/apt/sources.list, the one-line .list files or the deb822 .sources
# files of /etc/apt/sources.list.d.
APT_ETC=${APT_ETC:-/etc/apt}
apt_mirror() {
    for f in "$APT_ETC/sources.list" "$APT_ETC"/sources.list.d/*.list; do
        [ -r "$f" ] || continue
        awk '$1 == "deb" {
                i = 2
                if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
                if ($i ~ /^(https?|file):/ && $(i + 1) !~ /-/) { print $i; exit }
            }' "$f"
    done
    for f in "$APT_ETC"/sources.list.d/*.sources; do
        [ -r "$f" ] || continue
        awk 'function flush() {
                 if (!found && types ~ /(^| )deb( |$)/ && enabled != "no" && uri ~ /^(https?|file):/ \
                     && suite !~ /-/) {
                     print uri; found = 1
                 }
                 types = ""; uri = ""; suite = ""; enabled = ""
             }
             /^[ \t]*$/ { flush(); next }
             /^#/ { next }
             tolower($1) == "types:" { $1 = ""; types = $0 }
             tolower($1) == "uris:" { uri = $2 }
             tolower($1) == "suites:" { suite = $2 }
             tolower($1) == "enabled:" { enabled = tolower($2) }
             END { flush() }' "$f"
    done
}
mirror=${MIRROR:-$(apt_mirror | head -n 1)}
if [ -z "$mirror" ]; then
    echo "test-debian13: no Debian mirror in $APT_ETC/sources.list or $APT_ETC/sources.list.d; set MIRROR" >&2
    exit 1
fi
if [ "${1:-}" = --mirror ]; then
    echo "$mirror"
    exit 0
fi
keep=
[ "${1:-}" = --keep ] && keep=1

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
head=$(git -C "$repo" rev-parse HEAD)
[ "$(id -u)" -eq 0 ] || { echo "test-debian13: run as root (it makes a chroot)" >&2; exit 1; }

root=$(mktemp -d "${TMPDIR:-/var/tmp}/slotwise-$suite.XXXXXX")
mounted() { awk -v r="$root" '$2 == r || index($2, r "/") == 1 { print $2 }' /proc/mounts; }
cleanup() {
    status=$?
    # Deepest first; lazily as a last resort so that a busy mount cannot stay.
    for m in $(mounted | sort -r); do umount "$m" 2>/dev/null || umount -l "$m"; done
    if [ -n "$(mounted)" ]; then
        echo "test-debian13: mounts left under $root; not removing it" >&2
    elif [ -n "$keep" ]; then
        echo "test-debian13: root kept in $root"
    else
        rm -rf --one-file-system "$root"
    fi
    exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

now() { date +%s.%N; }
took() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f s", b - a }'; }

start=$(now)
echo "== making a minimal $suite root in $root"
if command -v mmdebstrap >/dev/null 2>&1; then
    mmdebstrap --quiet --variant=minbase --include=git,make,ca-certificates \
        "$suite" "$root" "$mirror"
else
    debootstrap --variant=minbase --include=git,make,ca-certificates \
        "$suite" "$root" "$mirror" >/dev/null
fi
echo "== root made in $(took "$start")"

# The chroot sees the machine's kernel interfaces as a real system does.
mount --bind /proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mount --bind /sys "$root/sys"
cp /etc/resolv.conf "$root/etc/resolv.conf"

git clone --quiet --no-hardlinks "$repo" "$root/root/slotwise"
git -C "$root/root/slotwise" checkout --quiet --detach "$head"
echo "== cloned $(git -C "$repo" log -1 --format='%h %s' "$head")"

# A clean login environment: no display, no variables of the caller's.
in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/sh -c "cd /root/slotwise && $1"
}

echo "== make run (no display)"
t=$(now)
if in_root 'make run'; then
    echo "test-debian13: make run without a display succeeded" >&2
    exit 1
fi
echo "== make run answered in $(took "$t")"

echo "== make test"
t=$(now)
status=0
in_root "make test JOBS=$jobs" || status=$?
echo "== make test $( [ $status -eq 0 ] && echo passed || echo "FAILED ($status)") in $(took "$t")"

# `make run` on a Wayland-only desktop: weston (in an Xvfb of its own, which
# gives it a pointer), the program with WAYLAND_DISPLAY and no DISPLAY. Its
# window must map at its fixed size, and its close button end `make run`.
echo "== make run on a Wayland-only desktop"
t=$(now)
wayland=0
in_root "scripts/with-xvfb.sh env WESTON_BACKEND=x11 sh tests/wayland/weston-session.sh \
    sh tests/wayland/check-program.sh 'make --no-print-directory run' build/tests/wayland/shotprobe --close" ||
    wayland=$?
echo "== make run on Wayland $( [ $wayland -eq 0 ] && echo passed || echo "FAILED ($wayland)") in $(took "$t")"
[ $status -ne 0 ] || status=$wayland
echo "== total $(took "$start")"
exit $status
