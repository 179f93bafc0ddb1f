#!/usr/bin/env bash
# The Windows desktop program under Wine with a tray host, on an X display of its own
# (tests/support/with_desktop.sh):
# corvane.exe starts from a laid-out folder whose device uses a test driver, its icon
# docks in trayer, a right click opens its menu, "Device Settings..." opens the
# configuration window, the driver's event runs a script line that calls a test
# plug-in, and "Exit" ends the program with status 0. Screenshots of each step, the
# program's standard error, the test libraries' log and the window tree are kept in
# the output folder.
#
#   gui_smoke.sh <corvane.exe> <explicit_driver.dll> <explicit_plugin.dll> <data folder>
#                <output folder>
#
# Where the kernel cannot run 32-bit programs, the session runs in the QEMU test guest
# (CORVANE_VM_GUEST, as for scripts/windows/wine-run), which writes only to the output
# folder. The Wine prefix is $CORVANE_WINEPREFIX, else wine-prefix/ beside the output.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_root=$(cd "$here/../.." && pwd)

if [ "${1:-}" != "--session" ]; then
    [ $# -eq 5 ] || { echo "usage: gui_smoke.sh <corvane.exe> <driver> <plug-in> <data> <output>" >&2; exit 2; }
    output=$5
    # Emptied rather than removed: a test guest may have it mounted from the host.
    mkdir -p "$output"
    output=$(cd "$output" && pwd)
    find "$output" -mindepth 1 -delete
    export CORVANE_WINEPREFIX="${CORVANE_WINEPREFIX:-$(dirname "$output")/wine-prefix}"
    "$source_root/scripts/windows/wine-prefix" "$CORVANE_WINEPREFIX"
    # The session runs on an X display of its own with trayer as the tray host.
    desktop=("$source_root/tests/support/with_desktop.sh" --window-manager none
        --tray-host trayer --screen 1024x768x24 --)
    if [ -e /proc/sys/fs/binfmt_misc/corvane-i386 ]; then
        if [ -z "${CORVANE_VM_GUEST:-}" ]; then
            echo "gui_smoke: this kernel runs 32-bit programs only through QEMU's user-mode" \
                "emulator; set CORVANE_VM_GUEST to run in the test guest" >&2
            exit 1
        fi
        export CORVANE_VM_SHARE="$output"
        exec "$source_root/tests/vm/run_in_vm" --timeout 900 "${desktop[@]}" \
            "$0" --session "$1" "$2" "$3" "$4" "$output"
    fi
    exec "${desktop[@]}" "$0" --session "$1" "$2" "$3" "$4" "$output"
fi
shift
program=$1
driver=$2
plugin=$3
data=$4
output=$5

work=$(mktemp -d)
pids=
stop() {
    for pid in $pids; do
        kill "$pid" 2>/dev/null || true
    done
    WINEPREFIX="$CORVANE_WINEPREFIX" wineserver -k 2>/dev/null || true
    for pid in $pids; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT
step=0
shot() {
    step=$((step + 1))
    import -display "$DISPLAY" -window root "$output/$(printf '%02d' "$step")-$1.png" 2>/dev/null || true
}
fail() {
    echo "gui_smoke: $*" >&2
    shot failure
    xwininfo -display "$DISPLAY" -root -tree >"$output/window-tree.txt" 2>&1 || true
    echo "--- corvane's standard error ---" >&2
    cat "$output/corvane.log" >&2 || true
    echo "--- the test libraries' log ---" >&2
    cat "$output/libraries.log" >&2 || true
    exit 1
}
# Where a corvane.exe that does not end waits: the stack of each of its threads, from
# Wine's debugger, into threads.txt.
dump_threads() {
    local wpid
    wpid=$(wine winedbg --command "info proc" 2>/dev/null |
        awk '/corvane\.exe/ { print $1; exit }')
    [ -n "$wpid" ] || return 0
    printf 'attach 0x%s\ninfo thread\nbt all\ndetach\n' "$wpid" >"$work/threads.cmd"
    timeout 120 wine winedbg --file "$(windows_path "$work/threads.cmd")" \
        >"$output/threads.txt" 2>&1 || true
    echo "--- corvane.exe's threads ---" >&2
    cat "$output/threads.txt" >&2
}
# Waits up to $1 seconds (the guest's emulated processor is slow) for a command.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.5
    done
}

# The folder: corvane.exe with images\, Plugins\ holding the test plug-in, and one
# device whose driver is the test driver and whose button 1 calls the plug-in. The
# programs are copied, without their debugging information, into this machine's own
# memory: a file system shared with a guest may map large files wrongly.
i686-w64-mingw32-strip --strip-debug -o "$work/corvane.exe" "$program"
cp -r "$data/images" "$work/"
mkdir -p "$work/Plugins" "$work/Devices/remote/profiles"
i686-w64-mingw32-strip --strip-debug -o "$work/Plugins/explicit_plugin.dll" "$plugin"
i686-w64-mingw32-strip --strip-debug -o "$work/Devices/remote/driver.dll" "$driver"
cat >"$work/Devices/remote/device.xml" <<'XML'
<device><information><name>Remote</name><clientname>driver.dll</clientname></information><buttons><button caption="One" id="1" image="rectangle|0|0|1|1"/></buttons></device>
XML
cat >"$work/Devices/remote/profiles/0.xml" <<'XML'
<corvaneconfiguration><profile caption="A"><buttons><button id="1" caption="" filtered="false"><action eventtype="pressed" type="0" caption="" indentation="0">plugin|explicit_plugin.dll|pressed 1</action></button></buttons></profile></corvaneconfiguration>
XML

# A Wine server of this prefix still running (other tests' in the same guest) would
# keep its notification area on its own display: this session starts a fresh one.
WINEPREFIX="$CORVANE_WINEPREFIX" wineserver -k 2>/dev/null || true
export WINEPREFIX="$CORVANE_WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine's server and services first: started together with a program that makes
# windows at once, they are slow enough under emulation for its first window to fail.
wine cmd.exe /c exit >/dev/null 2>&1 || true

windows_path() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }
start_corvane() {
    CORVANE_TEST_LOG=$(windows_path "$output/libraries.log") CORVANE_TEST_EVENTS="set|1" \
        wine "$work/corvane.exe" >"$output/corvane.log" 2>&1 &
    corvane_pid=$!
    pids="$pids $corvane_pid"
}
start_corvane

# The tray icon: Wine's explorer.exe hosts the icons of the notification area and
# embeds each into trayer's panel, as a window of its own.
docked_icon() {
    xwininfo -root -tree | awk '
        /\("panel" "trayer"\)/ { inside = 1; next }
        inside && /^     0x/ { exit }
        inside && /\("explorer.exe" "explorer.exe"\)/ { print $1; found = 1; exit }
        END { exit !found }'
}
docked_or_ended() { docked_icon >/dev/null || ! kill -0 "$corvane_pid" 2>/dev/null; }
wait_for 120 docked_or_ended || true
# Under emulation Wine's desktop process may come up too late for the program's first
# top-level window, which Wine then refuses without a reason; the program says so and
# ends. That is Wine's start-up, not the program's: it is started once more.
if ! kill -0 "$corvane_pid" 2>/dev/null &&
    grep -q "core window cannot be made" "$output/corvane.log"; then
    echo "gui_smoke: note: Wine's desktop was not ready for corvane.exe's first window;" \
        "starting it again"
    start_corvane
fi
wait_for 120 docked_icon >/dev/null || fail "the icon did not dock in the tray"
icon=$(docked_icon)
shot icon-docked

# The script line of button 1 ran: the test plug-in logged its call.
script_ran() { grep -q "pressed 1" "$output/libraries.log" 2>/dev/null; }
wait_for 120 script_ran || fail "the driver's event ran no script"

# A menu: a mapped override-redirect window of corvane.exe's.
mapped_popups() {
    for window in $(xwininfo -root -tree | grep '("corvane.exe" "corvane.exe")' | grep -o '0x[0-9a-f]*'); do
        local info
        info=$(xwininfo -id "$window" 2>/dev/null) || continue
        if grep -q "Map State: IsViewable" <<<"$info" &&
            grep -q "Override Redirect State: yes" <<<"$info"; then
            echo "$window"
        fi
    done
}
menu=
# Opens the icon's menu; a menu still open (it may have come late) is taken as it is.
click_for_menu() {
    menu=$(mapped_popups | head -n 1)
    [ -z "$menu" ] || return 0
    xdotool mousemove --window "$icon" 4 4 click 3
    sleep 2
    menu=$(mapped_popups | head -n 1)
    [ -n "$menu" ]
}
# Qt's menu takes an item only once the pointer has moved over it: the pointer goes
# there in steps, from the menu's middle.
click_menu_item() {
    local height y
    height=$(xwininfo -id "$menu" | awk '/Height:/ { print $2 }')
    if [ "$1" = first ]; then y=12; else y=$((height - 12)); fi
    xdotool mousemove --window "$menu" 30 $((height / 2)) sleep 0.5 \
        mousemove --window "$menu" 32 $(((height / 2 + y) / 2)) sleep 0.5 \
        mousemove --window "$menu" 30 "$y" sleep 1 click 1
}
wait_for 60 click_for_menu || fail "a right click on the icon opened no menu"
shot menu-open

# "Device Settings..." is the menu's first item. Under Wine the first menu shown may
# take no click; the item is then clicked again.
open_settings() {
    [ -n "$menu" ] || click_for_menu || return 1
    click_menu_item first
    menu=
    wait_for 30 settings_window >/dev/null
}
# The configuration window's id; fails while there is none.
settings_window() {
    local found
    found=$(xdotool search --onlyvisible --name "Corvane - Configuration" 2>/dev/null | head -n 1)
    [ -n "$found" ] && echo "$found"
}
wait_for 150 open_settings || fail "\"Device Settings...\" opened no configuration window"
window=$(settings_window)
xwininfo -id "$window" >"$output/configuration-window.txt" 2>&1 || true
# Mapped before it is painted: under emulation the painting takes some seconds.
sleep 15
shot configuration-window
# Closed with Escape, as a dialog is; the tray stays. A click into it first gives it
# the keyboard.
xdotool mousemove --window "$window" 200 10 click 1
sleep 1
xdotool key Escape
closed() { ! settings_window >/dev/null; }
if ! wait_for 20 closed; then
    xdotool key --window "$window" Escape
    wait_for 40 closed || fail "the configuration window did not close on Escape"
fi

# "Exit" is the menu's last item.
wait_for 60 click_for_menu || fail "a second right click on the icon opened no menu"
shot menu-open-again
click_menu_item last
status=0
for _ in $(seq 240); do
    kill -0 "$corvane_pid" 2>/dev/null || break
    sleep 0.5
done
if kill -0 "$corvane_pid" 2>/dev/null; then
    dump_threads
    fail "\"Exit\" did not end corvane.exe within 120 seconds"
fi
wait "$corvane_pid" || status=$?
[ "$status" -eq 0 ] || fail "\"Exit\" ended corvane.exe with status $status"
grep -q "driver Stop_Device" "$output/libraries.log" || fail "the driver was not stopped"
shot after-exit
echo "gui_smoke: the icon docked, its menu opened, \"Device Settings...\" opened the configuration window, the driver's event ran a script, \"Exit\" ended corvane.exe in order"
