#!/bin/sh
# What scripts/deps.sh prints for a user other than root with packages
# missing: one command to run as root, with sudo only where it is set up for
# the user (sudo installed and the user in its group), otherwise with su -c.
# The user, its groups, sudo and the package database are stand-ins on a
# PATH of their own.
#   check-root-command.sh SOURCE_DIR
set -eu
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/slotwise-rootcmd.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in sh awk grep tr dirname; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
# A user 1000 in the groups of $GROUPS_SEEN; no package is installed.
printf '#!/bin/sh\ncase "$1" in -u) echo 1000 ;; -nG) echo "$GROUPS_SEEN" ;; *) echo "uid=1000" ;; esac\n' >"$work/bin/id"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho "sudo ran" >&2\nexit 1\n' >"$work/sudo"
chmod +x "$work/bin/id" "$work/bin/dpkg-query" "$work/sudo"

# case: sudo installed (yes/no), the user's groups, the command expected
while IFS='|' read -r name sudo groups expect; do
    rm -f "$work/bin/sudo"
    [ "$sudo" = yes ] && ln -s "$work/sudo" "$work/bin/sudo"
    status=0
    env -i PATH="$work/bin" GROUPS_SEEN="$groups" sh "$src/scripts/deps.sh" run >"$work/out" 2>&1 || status=$?
    [ $status -eq 1 ] || { cat "$work/out" >&2; fail "$name: deps.sh ended with $status, not 1"; }
    commands=$(grep -E "^  (su|sudo) " "$work/out" || true)
    [ "$(echo "$commands" | grep -c .)" -eq 1 ] || { cat "$work/out" >&2; fail "$name: not one command to run"; }
    echo "$commands" | grep -q "^  $expect 'apt-get update && apt-get install -y --no-install-recommends " ||
        { cat "$work/out" >&2; fail "$name: the command is not '$expect ...'"; }
    ! grep -q 'sudo ran' "$work/out" || fail "$name: sudo was asked"
    echo "ok: $name: $expect"
done <<'CASES'
no sudo installed, user in group sudo|no|users sudo|su -c
sudo installed, user in group sudo|yes|users sudo|sudo sh -c
sudo installed, user in group wheel|yes|wheel|sudo sh -c
sudo installed, user in no admin group|yes|users audio|su -c
sudo installed, user in a group named like sudo|yes|sudoers pseudo|su -c
CASES
