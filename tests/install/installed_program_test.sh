#!/usr/bin/env bash
# Run by with_desktop.sh on a private X server. Unpacks the corvane package that
# build_package.sh left in <folder> into a throwaway root, as installing it would lay
# it out, and runs the installed program as a user who cannot write that tree, with a
# home, config, data and runtime folder of the user's own:
#
# 1. headless (offscreen): the demo remote's pipe is made in the runtime folder, and a
#    button event written to it runs the script of a profile in the user's tree,
#    whose device.xml and driver are the installed ones;
# 2. on the X display: a second start opens the configuration window of the running
#    one, and its OK saves the installed profiles into the user's tree, creating it;
# 3. --help names both trees; --autostart on writes a valid autostart entry that runs
#    the installed program, and --autostart off removes it.
#
# Throughout, the installed tree stays as the package left it.
#
#   installed_program_test.sh <folder>
set -eu
folder=$1

for tool in dpkg xdotool desktop-file-validate setpriv; do
    if ! command -v "$tool" >/dev/null; then
        echo "installed_program_test: $tool is missing; install the packages of scripts/setup" >&2
        exit 1
    fi
done
package=$(ls "$folder"/corvane_*_amd64.deb)

work=$(mktemp -d)
corvane_pid=
stop() {
    if [ -n "$corvane_pid" ]; then
        kill -KILL "$corvane_pid" 2>/dev/null || true
        wait "$corvane_pid" 2>/dev/null || true
    fi
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
fail() {
    echo "installed_program_test: $*" >&2
    for log in "$work"/*.log; do
        echo "--- $log" >&2
        cat "$log" >&2
    done
    exit 1
}
# Waits up to 20 seconds for a command to succeed.
wait_for() {
    for _ in $(seq 200); do
        if "$@"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

chmod 755 "$work"
root="$work/root"
dpkg -x "$package" "$root"
installed="$root/usr/lib/corvane"
home="$work/home"
run="$work/run"
mkdir -p "$home" "$run"
chmod 700 "$run"

# The installed tree belongs to root, as from a package. Run as root, the test runs
# the program as "nobody", for whom it is read only; run as anyone else, it takes the
# write permission from the tree instead.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$home" "$run"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
else
    chmod -R a-w "$root"
fi
# Sets `command` to run the installed program as the user, with only the user's own
# environment and the variables given:  command_for [NAME=value...] [-- argument...]
# (an array run as a plain command, so that a background job's process id is the
# program's own).
command_for() {
    local variables=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        variables+=("$1")
        shift
    done
    [ $# -eq 0 ] || shift
    command=("${as_user[@]}" env -i HOME="$home" XDG_CONFIG_HOME="$home/.config"
        XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$run" PATH=/usr/bin:/bin
        "${variables[@]}" "$root/usr/bin/corvane" "$@")
}
tree_listing() {
    (cd "$root" && find . -printf '%p %s %T@\n' | sort)
}
before=$(tree_listing)

# 1. Headless: an event through the pipe runs a script of the user's profile.
user_devices="$home/.config/corvane/Devices"
mkdir -p "$user_devices/demo-remote/profiles"
cat >"$user_devices/demo-remote/profiles/0.xml" <<EOF
<corvaneconfiguration><profile caption="Mine"><buttons><button id="1" caption="Power" filtered="false"><action eventtype="pressed" type="0" caption="Touch" indentation="0" image="1616run.bmp">execute-program|/usr/bin/touch|$home/pressed|$home</action></button></buttons></profile></corvaneconfiguration>
EOF
[ "${#as_user[@]}" -eq 0 ] || chown -R nobody:nogroup "$home"

command_for QT_QPA_PLATFORM=offscreen
"${command[@]}" >"$work/headless.log" 2>&1 &
corvane_pid=$!
pipe="$run/corvane/demo-remote/events"
wait_for test -p "$pipe" || fail "the installed demo remote's driver made no pipe at $pipe"
printf 'set|1\nunset|1\n' >"$pipe"
wait_for test -e "$home/pressed" || fail "the event ran no script of the user's profile"
kill -TERM "$corvane_pid"
status=0
wait "$corvane_pid" || status=$?
corvane_pid=
[ "$status" -eq 0 ] || fail "SIGTERM ended the headless corvane with status $status"

# 2. On the display: OK in the configuration window saves into the user's tree.
# The driver leaves its pipe behind for the next run; removed here, its return tells
# that the new instance holds its claim, so the second start below finds it.
rm -rf "$home/.config/corvane" "$home/pressed" "$pipe"
command_for DISPLAY="$DISPLAY"
"${command[@]}" >"$work/desktop.log" 2>&1 &
corvane_pid=$!
wait_for test -p "$pipe" || fail "the program did not start on the display"
# Bounded: a second start that took the claim itself would run on for good.
timeout 30 "${command[@]}" >"$work/second.log" 2>&1 || fail "the second start failed"
find_window() {
    xdotool search --name '^Corvane - Configuration$' 2>/dev/null | head -n 1 | grep .
}
wait_for find_window >/dev/null || fail "the second start opened no configuration window"
window=$(find_window)
saved="$user_devices/demo-remote/profiles"
# Presses Return in the window until the save shows. Each press is bounded: once OK
# closed the window, "windowactivate --sync" would wait for it forever.
press_ok() {
    [ -f "$saved/1.xml" ] && return 0
    timeout 2 xdotool windowactivate --sync "$window" key --clearmodifiers Return \
        >/dev/null 2>&1 || true
    sleep 0.5
    [ -f "$saved/1.xml" ]
}
wait_for press_ok || fail "OK saved nothing to $saved"
grep -q 'caption="Navigation"' "$saved/0.xml" || fail "0.xml is not the Navigation profile"
grep -q 'caption="Media"' "$saved/1.xml" || fail "1.xml is not the Media profile"
[ ! -e "$user_devices/demo-remote/device.xml" ] || fail "the save copied device.xml"
kill -TERM "$corvane_pid"
status=0
wait "$corvane_pid" || status=$?
corvane_pid=
[ "$status" -eq 0 ] || fail "SIGTERM ended corvane with status $status"

# 3. The desktop commands of the installed program.
command_for -- --help
"${command[@]}" >"$work/help.log" 2>&1 || fail "--help failed"
grep -qF "$installed/Devices (installed)" "$work/help.log" || fail "--help names no installed tree"
grep -qF "$user_devices (yours, where profiles are saved)" "$work/help.log" ||
    fail "--help names no user's tree"
entry="$home/.config/autostart/corvane.desktop"
command_for -- --autostart on
"${command[@]}" >"$work/autostart.log" 2>&1 || fail "--autostart on failed"
desktop-file-validate "$entry" || fail "the autostart entry is not valid"
grep -qxF "Exec=$installed/corvane" "$entry" || fail "the autostart entry runs another program"
command_for -- --autostart off
"${command[@]}" >>"$work/autostart.log" 2>&1 || fail "--autostart off failed"
[ ! -e "$entry" ] || fail "--autostart off left $entry"

[ "$(tree_listing)" = "$before" ] || fail "the installed tree changed"
echo "installed_program_test: the installed program took an event headless, saved into the user's tree from its window, and set its autostart entry"
