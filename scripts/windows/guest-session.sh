# Sourced by the scripts that run Windows programs in the QEMU test guest (see
# wine-run): makes the guest ready for Wine.

# The guest reads the host's files through 9p, whose memory mappings of large files
# can come back as zero pages, so the programs and libraries that will run are first
# copied into the guest's own memory (its writable layer), under the same names,
# without their debugging information, which would not fit. Takes find(1) arguments
# that print, NUL-separated, the files to copy.
copy_programs_into_guest() {
    find "$@" | while IFS= read -r -d '' file; do
        i686-w64-mingw32-strip --strip-debug -o "$file.in-guest" "$file"
        mv "$file.in-guest" "$file"
    done
}

# Starts an X display of its own (:42) for the programs that make windows.
start_x_display() {
    # Under the guest's emulated processor the X server takes many seconds to start.
    # -noreset: the server would reset whenever its last client leaves, refusing the
    # clients that connect meanwhile.
    Xvfb :42 -nolisten tcp -noreset -screen 0 1280x800x24 >/dev/null 2>&1 &
    for _ in $(seq 600); do
        [ -e /tmp/.X11-unix/X42 ] && break
        sleep 0.1
    done
    if [ ! -e /tmp/.X11-unix/X42 ]; then
        echo "guest: the X server did not start in the guest" >&2
        exit 125
    fi
    export DISPLAY=:42
}

# Starts the X display, and Wine's server, services and desktop: started together
# with a program that makes windows at once, they are slow enough under emulation for
# its first window to fail.
start_wine_session() {
    # The guest boots with its loopback interface down; programs that talk TCP to
    # themselves on 127.0.0.1 or ::1 (a test's stand-in server) need it up.
    PATH="$PATH:/usr/sbin:/sbin" ip link set lo up 2>/dev/null || true
    start_x_display
    export WINEPREFIX="${CORVANE_WINEPREFIX:?}" \
        WINEDEBUG=${CORVANE_WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
    wine cmd.exe /c exit >/dev/null 2>&1 || true
}
