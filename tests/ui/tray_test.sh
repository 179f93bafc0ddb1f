#!/usr/bin/env bash
# Run by with_desktop.sh on a private X server. Corvane started before any tray host
# runs on without its icon and says so; once trayer starts, the icon docks, a right
# click opens its menu, also while the configuration window is open, and SIGTERM ends
# the program with status 0.
#
#   tray_test.sh <corvane> <data folder> <pipe driver>
set -eu  # no pipefail: the window searches stop reading xwininfo early
program=$1
data=$2
pipe_driver=$3

work=$(mktemp -d)
corvane_pid=
trayer_pid=
stop() {
    for pid in $corvane_pid $trayer_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT
fail() {
    echo "tray_test: $*" >&2
    cat "$work/corvane.log" >&2 || true
    exit 1
}
# Waits up to 10 seconds for a command to succeed.
wait_for() {
    for _ in $(seq 100); do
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

XDG_RUNTIME_DIR="$work/run" "$work/corvane" >"$work/corvane.log" 2>&1 &
corvane_pid=$!
wait_for grep -q "no system tray is available" "$work/corvane.log" ||
    fail "no word about the missing tray"

trayer --edge top --widthtype request >"$work/trayer.log" 2>&1 &
trayer_pid=$!
# The first Corvane window inside trayer's panel.
docked_icon() {
    xwininfo -root -tree |
        awk '/\("panel" "trayer"\)/ { inside = 1 } inside && /\("corvane" "Corvane"\)/ { print $1; found = 1; exit }
             END { exit !found }'
}
wait_for docked_icon >/dev/null || fail "the icon did not dock in the tray"
icon=$(docked_icon)

# A menu is a mapped override-redirect window of Corvane's.
is_popup_menu() {
    local info
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    grep -q "Map State: IsViewable" <<<"$info" && grep -q "Override Redirect State: yes" <<<"$info"
}
menu_open() {
    for window in $(xwininfo -root -tree | grep '("corvane" "Corvane")' | grep -o '0x[0-9a-f]*'); do
        if [ "$window" != "$icon" ] && is_popup_menu "$window"; then
            return 0
        fi
    done
    return 1
}
# The icon may take a moment to take input after docking: click until the menu shows.
click_for_menu() {
    xdotool mousemove --window "$icon" 5 5 click 3
    sleep 0.5
    menu_open
}
wait_for click_for_menu || {
    for window in $(xwininfo -root -tree | grep '("corvane" "Corvane")' | grep -o '0x[0-9a-f]*'); do
        xwininfo -id "$window" | grep -E "Window id|Map State|Override" >&2
    done
    fail "a right click on the icon opened no menu"
}

# The configuration window opened by a double click leaves the tray usable: its menu
# still opens, and a second double click brings the window forward instead of opening
# another one.
xdotool key --clearmodifiers Escape
configuration_windows() {
    xwininfo -root -tree | grep -c '"Corvane - Configuration": ("corvane" "Corvane")' || true
}
window_opened() {
    [ "$(configuration_windows)" -ge 1 ]
}
double_click_for_window() {
    xdotool mousemove --window "$icon" 5 5 click --repeat 2 --delay 50 1
    sleep 0.5
    window_opened
}
wait_for double_click_for_window || fail "a double click on the icon opened no configuration window"
wait_for click_for_menu || fail "with the configuration window open, a right click opened no menu"
xdotool key --clearmodifiers Escape  # the open menu has the keyboard: it closes
window_opened || fail "the configuration window closed on its own"
xdotool mousemove --window "$icon" 5 5 click --repeat 2 --delay 50 1
sleep 1
[ "$(configuration_windows)" -eq 1 ] || fail "a second double click opened another configuration window"

kill -TERM "$corvane_pid"
status=0
wait "$corvane_pid" || status=$?
corvane_pid=
[ "$status" -eq 0 ] || fail "SIGTERM ended corvane with status $status"
echo "tray_test: the icon docked, its menu opened with and without the configuration window, SIGTERM ended corvane in order"
