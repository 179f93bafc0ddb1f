#!/usr/bin/env bash
# Counts how often an idle Corvane wakes up: starts a copy of the program with the demo
# remote in a folder of its own, waits until its driver runs and its threads have been
# quiet for a second, then reads the number of timeslices each thread has run
# (/proc/<pid>/task/<tid>/schedstat, third field) before and after a quiet spell and
# prints the difference per thread, the total and the rate.
#
#   idle_wakeups.sh [--tray] [--seconds N] [--after S] <corvane> <data folder> <pipe driver>
#
# Without --tray the program runs headless (no display). With --tray it runs on a
# private Xvfb with openbox and the trayer tray host (tests/support/with_desktop.sh),
# and the count starts once its icon has docked. The count lasts 60 seconds unless told
# otherwise, and starts S seconds (0 unless told) after the program went quiet: Qt's
# pixmap cache, which keeps the painted tray icon, trims itself 30 seconds after it was
# filled and again every 10 to 30 seconds while a trim frees something; then its timer
# stops until something is painted again.
# For example, from the top of the sources:
#
#   bench/idle_wakeups.sh build-release/corvane data build-release/Devices/demo-remote/pipe.so
set -eu  # no pipefail: the window search stops reading xwininfo early
export LC_ALL=C  # join and sort agree on the order of thread ids

tray=no
seconds=60
after=0
while (($# > 0)); do
    case "$1" in
        --tray) tray=yes; shift ;;
        --seconds) seconds="$2"; shift 2 ;;
        --after) after="$2"; shift 2 ;;
        --inside-desktop) tray=inside; shift ;;
        *) break ;;
    esac
done
if (($# != 3)); then
    echo "usage: idle_wakeups.sh [--tray] [--seconds N] [--after S] <corvane> <data folder> <pipe driver>" >&2
    exit 2
fi
program=$(realpath "$1")
data=$(realpath "$2")
pipe_driver=$(realpath "$3")

if [ "$tray" = yes ]; then
    here=$(cd "$(dirname "$0")" && pwd)
    exec "$here/../tests/support/with_desktop.sh" --tray-host trayer -- \
        "$here/idle_wakeups.sh" --inside-desktop --seconds "$seconds" --after "$after" \
        "$program" "$data" "$pipe_driver"
fi

work=$(mktemp -d)
corvane_pid=
stop() {
    if [ -n "$corvane_pid" ]; then
        kill "$corvane_pid" 2>/dev/null || true
        wait "$corvane_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop EXIT
fail() {
    echo "idle_wakeups: $*" >&2
    cat "$work/corvane.log" >&2 || true
    exit 1
}
# Waits up to 60 seconds for a command to succeed.
wait_for() {
    for _ in $(seq 600); do
        if "$@"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

cp "$program" "$work/corvane"
cp -r "$data/Devices" "$data/images" "$work/"
cp "$pipe_driver" "$work/Devices/demo-remote/pipe.so"
mkdir -m 700 "$work/run"

if [ "$tray" = inside ]; then
    mode="with a tray host"
    XDG_RUNTIME_DIR="$work/run" HOME="$work" "$work/corvane" >"$work/corvane.log" 2>&1 &
else
    mode="headless"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/run" HOME="$work" \
        "$work/corvane" >"$work/corvane.log" 2>&1 &
fi
corvane_pid=$!

wait_for test -p "$work/run/corvane/demo-remote/events" || fail "the demo remote's driver never started"
if [ "$tray" = inside ]; then
    docked_icon() {
        xwininfo -root -tree |
            awk '/\("panel" "trayer"\)/ { inside = 1 } inside && /\("corvane" "Corvane"\)/ { found = 1; exit }
                 END { exit !found }'
    }
    wait_for docked_icon || fail "the icon did not dock in the tray"
fi

# One line per thread: its id, its name and the timeslices it has run.
timeslices() {
    for task in /proc/"$corvane_pid"/task/*; do
        read -r _ _ slices <"$task/schedstat" || continue
        echo "${task##*/} $(cat "$task/comm" 2>/dev/null) $slices"
    done | sort
}
# Start-up work (the first filter push, the reading of the profile files) is over
# once a whole second passes without any thread running.
quiet_second() {
    local before
    before=$(timeslices)
    sleep 1
    [ "$before" = "$(timeslices)" ]
}
wait_for quiet_second || fail "the program never went quiet for a second"
sleep "$after"

timeslices >"$work/before"
sleep "$seconds"
kill -0 "$corvane_pid" 2>/dev/null || fail "the program ended while idle"
timeslices >"$work/after"

echo "idle wake-ups over $seconds s, $mode:"
join -a 1 -a 2 -e 0 -o 0,1.2,2.2,1.3,2.3 "$work/before" "$work/after" |
    awk -v seconds="$seconds" '
        { name = ($2 != "0") ? $2 : $3; woke = $5 - $4; total += woke
          printf "  thread %s (%s): %d\n", $1, name, woke }
        END { printf "  total: %d (%.3f per second)\n", total, total / seconds }'
