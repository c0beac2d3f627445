#!/bin/sh
# A private print system for the tests: its own cupsd, configuration, spool,
# logs and socket under BASE, with pass-through queues whose file: devices
# write PDF into BASE/out. Nothing of the machine's own print setup is used.
#
#   cups-fixture.sh start BASE [--no-queues]   start cupsd and add the queues
#   cups-fixture.sh stop BASE                  stop it (quietly if not running)
#   cups-fixture.sh no-default BASE            leave the queues without a default
#                                              (removes Laser and adds it again)
#   cups-fixture.sh run [--no-queues] CMD...   start under a new temporary BASE,
#                                              run CMD with the client variables
#                                              set, stop and clean up whatever
#                                              CMD's outcome; returns its status
#
# Queues: Laser (the default), Laser_2, LONG_QUEUE (over 31 characters) and
# Refusing, which rejects jobs. Clients need CUPS_SERVER=BASE/run/cups.sock and
# CUPS_SERVERROOT=BASE/etc; run exports both, and SLOTWISE_CUPS_BASE.
set -u

here=$(cd "$(dirname "$0")" && pwd)
LONG_QUEUE=Mathematics_Building_Room_204_Colour_Laser
QUEUES="Laser Laser_2 $LONG_QUEUE Refusing"

die() { echo "cups-fixture: $*" >&2; exit 1; }

write_config() {
    base=$1
    if [ "$(id -u)" -eq 0 ]; then
        user=lp; group=lp
    else
        user=$(id -un); group=$(id -gn)
    fi
    [ "$group" = root ] && die "group root cannot run a private cupsd as a normal user"
    cat >"$base/etc/cups-files.conf" <<CONF
ServerRoot $base/etc
RequestRoot $base/spool
TempDir $base/spool/tmp
CacheDir $base/cache
StateDir $base/state
AccessLog $base/log/access_log
ErrorLog $base/log/error_log
PageLog $base/log/page_log
Printcap $base/etc/printcap
FileDevice Yes
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User $user
Group $group
SystemGroup root
CONF
    cat >"$base/etc/cupsd.conf" <<CONF
Listen $base/run/cups.sock
LogLevel warn
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
}

client_env() {
    CUPS_SERVER=$1/run/cups.sock
    CUPS_SERVERROOT=$1/etc
    export CUPS_SERVER CUPS_SERVERROOT
    unset LPDEST PRINTER
}

start() {
    base=$1; queues=$2
    sock="$base/run/cups.sock"
    [ ${#sock} -le 107 ] || die "socket path too long (${#sock} bytes): $sock"
    command -v cupsd >/dev/null 2>&1 || PATH="$PATH:/usr/sbin:/sbin"
    command -v cupsd >/dev/null 2>&1 || die "cupsd is not installed (cups-daemon)"
    mkdir -p "$base/etc/ppd" "$base/run" "$base/spool/tmp" "$base/cache" "$base/state" "$base/log" "$base/out" || exit 1
    # Filters run as the configured user, who must reach the spool and out.
    chmod 755 "$base" "$base/etc" "$base/run" "$base/log"
    chmod 1777 "$base/out" "$base/spool/tmp"
    write_config "$base"
    cupsd -f -c "$base/etc/cupsd.conf" -s "$base/etc/cups-files.conf" >"$base/log/cupsd.out" 2>&1 &
    echo $! >"$base/run/fixture.pid"
    client_env "$base"
    tries=0
    until lpstat -r 2>/dev/null | grep -q "scheduler is running"; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 "$(cat "$base/run/fixture.pid")" 2>/dev/null; then
            cat "$base/log/cupsd.out" "$base/log/error_log" >&2 2>/dev/null
            die "cupsd did not start"
        fi
        sleep 0.05
    done
    [ "$queues" = yes ] || return 0
    for q in $QUEUES; do
        lpadmin -p "$q" -E -v "file://$base/out/$q.pdf" -P "$here/slotwise-pdf.ppd" 2>"$base/log/lpadmin.err" \
            || { cat "$base/log/lpadmin.err" >&2; die "could not add queue $q"; }
    done
    lpadmin -d Laser || die "could not set the default queue"
    cupsreject Refusing || die "could not make Refusing reject jobs"
}

# CUPS forgets the default when its queue is deleted, and a queue added again
# is not made the default.
no_default() {
    base=$1
    client_env "$base"
    lpadmin -x Laser || die "could not remove Laser"
    lpadmin -p Laser -E -v "file://$base/out/Laser.pdf" -P "$here/slotwise-pdf.ppd" 2>"$base/log/lpadmin.err" \
        || { cat "$base/log/lpadmin.err" >&2; die "could not add Laser again"; }
    lpstat -d | grep -q "no system default destination" || die "a default queue is left"
}

stop() {
    base=$1
    pidfile="$base/run/fixture.pid"
    [ -f "$pidfile" ] || return 0
    pid=$(cat "$pidfile")
    if kill "$pid" 2>/dev/null; then
        tries=0
        while kill -0 "$pid" 2>/dev/null; do
            tries=$((tries + 1))
            [ $tries -gt 100 ] && { kill -9 "$pid" 2>/dev/null; break; }
            sleep 0.05
        done
    fi
    rm -f "$pidfile"
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
start)
    [ $# -ge 1 ] || die "usage: $0 start BASE [--no-queues]"
    queues=yes; [ "${2:-}" = --no-queues ] && queues=no
    start "$1" "$queues" || { stop "$1"; exit 1; }
    ;;
stop)
    [ $# -ge 1 ] || die "usage: $0 stop BASE"
    stop "$1"
    ;;
no-default)
    [ $# -ge 1 ] || die "usage: $0 no-default BASE"
    no_default "$1"
    ;;
run)
    queues=yes
    if [ "${1:-}" = --no-queues ]; then queues=no; shift; fi
    [ $# -ge 1 ] || die "usage: $0 run [--no-queues] CMD..."
    base=$(mktemp -d /tmp/swcups.XXXXXX) || exit 1
    cleanup() { stop "$base"; rm -rf "$base"; }
    trap cleanup EXIT
    trap 'exit 130' INT TERM HUP
    start "$base" "$queues" || exit 1
    client_env "$base"
    SLOTWISE_CUPS_BASE=$base SLOTWISE_CUPS_FIXTURE="$here/cups-fixture.sh" SLOTWISE_LONG_QUEUE=$LONG_QUEUE
    export SLOTWISE_CUPS_BASE SLOTWISE_CUPS_FIXTURE SLOTWISE_LONG_QUEUE
    "$@"
    ;;
*)
    die "usage: $0 start BASE [--no-queues] | stop BASE | no-default BASE | run [--no-queues] CMD..."
    ;;
esac
