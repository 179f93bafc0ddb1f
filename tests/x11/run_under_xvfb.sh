#!/usr/bin/env bash
# Runs a command on a private X server: starts Xvfb (on the first free display, told
# through -displayfd), optionally the openbox window manager with a configuration that
# binds no keys, runs the command with DISPLAY set, then stops both by process id.
#
#   run_under_xvfb.sh [--window-manager openbox|none] [--no-xtest] -- command [args...]
#
# Fails loudly when Xvfb or openbox is missing: the desktop tests must not be skipped.
set -euo pipefail

window_manager=openbox
xvfb_options=()
while (($# > 0)); do
    case "$1" in
        --window-manager) window_manager="$2"; shift 2 ;;
        --no-xtest) xvfb_options+=(-extension XTEST); shift ;;
        --) shift; break ;;
        *) echo "run_under_xvfb.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
if (($# == 0)); then
    echo "run_under_xvfb.sh: no command given" >&2
    exit 2
fi

for tool in Xvfb xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "run_under_xvfb.sh: $tool is missing; install the packages of scripts/setup" >&2
        exit 1
    fi
done
if [ "$window_manager" = openbox ] && ! command -v openbox >/dev/null; then
    echo "run_under_xvfb.sh: openbox is missing; install the packages of scripts/setup" >&2
    exit 1
fi

openbox_config="$(cd "$(dirname "$0")" && pwd)/openbox-rc.xml"
if [ "$window_manager" = openbox ] && [ ! -f "$openbox_config" ]; then
    echo "run_under_xvfb.sh: $openbox_config is missing" >&2
    exit 1
fi

work=$(mktemp -d)
xvfb_pid=
wm_pid=
stop() {
    for pid in $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT

# Servers starting at the same moment contend for the same display number, and the
# loser's attempt can take the winner's socket file with it: start one at a time.
exec 9>"${TMPDIR:-/tmp}/corvane-xvfb-start.lock"
flock 9
# Xvfb writes the display number it chose, and a newline, once it accepts clients.
# -noreset: by default the server resets itself whenever its last client leaves, and a
# client that connects during the reset (the window manager right after the readiness
# probe below) is refused.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "${xvfb_options[@]}" \
    3>"$work/display" 9>&- >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
    if grep -q $'\n' "$work/display" 2>/dev/null || ! kill -0 "$xvfb_pid" 2>/dev/null; then
        break
    fi
    sleep 0.05
done
if ! grep -q $'\n' "$work/display"; then
    echo "run_under_xvfb.sh: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
if ! xprop -root >/dev/null 2>&1; then
    echo "run_under_xvfb.sh: Xvfb does not answer on $DISPLAY:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
flock -u 9
exec 9>&-

# Starts openbox and waits until it names its check window on the root; false when it
# ended first or took too long.
start_openbox() {
    # Openbox keeps its cache and session files under HOME; keep them out of the user's.
    mkdir -p "$work/home"
    HOME="$work/home" XDG_CONFIG_HOME="$work/home" XDG_CACHE_HOME="$work/home" \
        openbox --sm-disable --config-file "$openbox_config" \
        >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 200); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            return 0
        fi
        if ! kill -0 "$wm_pid" 2>/dev/null; then
            return 1
        fi
        sleep 0.05
    done
    return 1
}

if [ "$window_manager" = openbox ]; then
    # Once in a long while openbox could not open a display that had just answered;
    # a second attempt tells a passing refusal from a server that is gone.
    if ! start_openbox; then
        echo "run_under_xvfb.sh: openbox did not start, trying again:" >&2
        cat "$work/openbox.log" >&2
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
        if ! start_openbox; then
            echo "run_under_xvfb.sh: openbox did not start:" >&2
            cat "$work/openbox.log" "$work/xvfb.log" >&2
            exit 1
        fi
    fi
fi

status=0
"$@" || status=$?
exit "$status"
