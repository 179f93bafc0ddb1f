#!/usr/bin/env bash
# Runs a command on a desktop of its own: starts Xvfb (on the first free display, told
# through -displayfd), optionally the openbox window manager with a configuration that
# binds no keys and the trayer tray host, runs the command with DISPLAY set, then
# stops all of them by process id and returns the command's status. Ended by SIGTERM,
# SIGINT or SIGHUP, it stops the desktop the same way once the command has ended.
#
#   with_desktop.sh [--window-manager openbox|none] [--tray-host trayer|none]
#                   [--no-xtest] [--screen WxHxD] -- command [args...]
#
# The window manager is openbox unless told otherwise; there is no tray host unless
# asked for. Fails loudly when a tool is missing: the desktop tests must not be skipped.
set -euo pipefail

window_manager=openbox
tray_host=none
screen=1280x1024x24
xvfb_options=()
while (($# > 0)); do
    case "$1" in
        --window-manager) window_manager="$2"; shift 2 ;;
        --tray-host) tray_host="$2"; shift 2 ;;
        --no-xtest) xvfb_options+=(-extension XTEST); shift ;;
        --screen) screen="$2"; shift 2 ;;
        --) shift; break ;;
        *) echo "with_desktop.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
if (($# == 0)); then
    echo "with_desktop.sh: no command given" >&2
    exit 2
fi
case "$window_manager" in openbox | none) ;; *)
    echo "with_desktop.sh: unknown window manager $window_manager" >&2; exit 2 ;;
esac
case "$tray_host" in trayer | none) ;; *)
    echo "with_desktop.sh: unknown tray host $tray_host" >&2; exit 2 ;;
esac

tools=(Xvfb xprop)
[ "$window_manager" = none ] || tools+=("$window_manager")
[ "$tray_host" = none ] || tools+=("$tray_host" xwininfo)
for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
        echo "with_desktop.sh: $tool is missing; install the packages of scripts/setup" >&2
        exit 1
    fi
done

openbox_config="$(cd "$(dirname "$0")" && pwd)/openbox-rc.xml"
if [ "$window_manager" = openbox ] && [ ! -f "$openbox_config" ]; then
    echo "with_desktop.sh: $openbox_config is missing" >&2
    exit 1
fi

work=$(mktemp -d)
xvfb_pid=
wm_pid=
tray_pid=
stop() {
    for pid in $tray_pid $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Waits up to 60 seconds (a slow or emulated processor takes many) for a command to
# succeed while the process $1 runs; false when it ended first or the time is over.
wait_while_running() {
    local pid=$1
    shift
    for _ in $(seq 1200); do
        if "$@"; then
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            "$@"
            return
        fi
        sleep 0.05
    done
    return 1
}

# Servers starting at the same moment contend for the same display number, and the
# loser's attempt can take the winner's socket file with it: start one at a time.
exec 9>"${TMPDIR:-/tmp}/corvane-xvfb-start.lock"
flock 9
# Xvfb writes the display number it chose, and a newline, once it accepts clients.
# -noreset: by default the server resets itself whenever its last client leaves, and a
# client that connects during the reset (the window manager right after the readiness
# probe below) is refused.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "${xvfb_options[@]}" \
    3>"$work/display" 9>&- >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
if ! wait_while_running "$xvfb_pid" grep -q $'\n' "$work/display" 2>/dev/null; then
    echo "with_desktop.sh: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
if ! xprop -root >/dev/null 2>&1; then
    echo "with_desktop.sh: Xvfb does not answer on $DISPLAY:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
flock -u 9
exec 9>&-

window_manager_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
# Starts openbox and waits until it names its check window on the root; false when it
# ended first or took too long.
start_openbox() {
    # Openbox keeps its cache and session files under HOME; keep them out of the user's.
    mkdir -p "$work/home"
    HOME="$work/home" XDG_CONFIG_HOME="$work/home" XDG_CACHE_HOME="$work/home" \
        openbox --sm-disable --config-file "$openbox_config" \
        >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    wait_while_running "$wm_pid" window_manager_ready
}

if [ "$window_manager" = openbox ]; then
    # Once in a long while openbox could not open a display that had just answered;
    # a second attempt tells a passing refusal from a server that is gone.
    if ! start_openbox; then
        echo "with_desktop.sh: openbox did not start, trying again:" >&2
        cat "$work/openbox.log" >&2
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
        if ! start_openbox; then
            echo "with_desktop.sh: openbox did not start:" >&2
            cat "$work/openbox.log" "$work/xvfb.log" >&2
            exit 1
        fi
    fi
fi

tray_ready() {
    xwininfo -root -tree 2>/dev/null | grep -q '("panel" "trayer")'
}
if [ "$tray_host" = trayer ]; then
    trayer --edge top --widthtype request >"$work/trayer.log" 2>&1 &
    tray_pid=$!
    if ! wait_while_running "$tray_pid" tray_ready; then
        echo "with_desktop.sh: trayer did not start:" >&2
        cat "$work/trayer.log" >&2
        exit 1
    fi
fi

status=0
"$@" || status=$?
exit "$status"
