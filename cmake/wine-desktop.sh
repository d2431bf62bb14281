#!/bin/sh
# A desktop for Windows programs under Wine: a Wine prefix (whose server
# holds the windows, the foreground and the input) on an Xvfb display.
#
#   wine-desktop.sh prefix PREFIX   make the prefix, once
#   wine-desktop.sh display         start Xvfb on the first free display;
#                                   prints its number and process id
#   wine-desktop.sh start DIR       a desktop of its own in DIR: the prefix
#                                   DIR/wineprefix on a display of its own
#   wine-desktop.sh stop DIR        ends what start began
#
# ./daskel uses the first two for the tests' shared desktop. The tests that
# drive a program through the system's input, or find a program by its window
# class, run one at a time on a desktop of their own (start and stop are the
# set-up and clean-up tests of CTest's fixture "desktop"), so the other tests
# run beside them on the shared one.
set -eu

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

make_prefix() {
    prefix=$1
    [ -f "$prefix/.daskel-prefix-2" ] && return 0
    echo "wine-desktop: creating the Wine prefix $prefix" >&2
    export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
    "$WINE" wineboot -i >/dev/null 2>&1 9>&- || true
    # A crash ends the process with a back-trace instead of waiting on a dialog.
    "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1 9>&-
    # Without a window manager, managed windows make Wine wait seconds for
    # every window shown or hidden.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
        >/dev/null 2>&1 9>&-
    "$WINESERVER" -w 9>&-
    touch "$prefix/.daskel-prefix-2"
}

# Xvfb takes the first display free when it starts and writes its number
# to descriptor 3, so two desktops started at once never share one. It holds
# none of the caller's files open, so that a caller reading this script's
# output is not kept waiting by it.
start_display() {
    number=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi 96 -nolisten tcp \
        3>"$number" </dev/null >/dev/null 2>&1 9>&- &
    pid=$!
    i=0
    while [ ! -s "$number" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
    read -r n < "$number" || true
    rm -f "$number"
    if [ -z "${n:-}" ]; then
        kill "$pid" 2>/dev/null || true
        echo "wine-desktop: Xvfb did not start" >&2
        exit 1
    fi
    echo "$n $pid"
}

stop_desktop() {
    dir=$1
    WINEPREFIX="$dir/wineprefix" "$WINESERVER" -k >/dev/null 2>&1 || true
    if [ -f "$dir/xvfb" ]; then
        read -r n pid < "$dir/xvfb"
        # Only the Xvfb a start began: the process id may have been reused
        # since. (A server that chose its own display keeps no lock file.)
        if tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null | grep -q "^Xvfb -displayfd "; then
            kill "$pid"
        fi
        rm -f "$dir/xvfb"
    fi
}

case "${1:-}" in
prefix)
    make_prefix "$2"
    ;;
display)
    start_display
    ;;
start)
    # What an interrupted run left running goes first.
    stop_desktop "$2"
    mkdir -p "$2"
    make_prefix "$2/wineprefix"
    start_display > "$2/xvfb"
    WINEPREFIX="$2/wineprefix" "$WINESERVER" -p </dev/null >/dev/null 2>&1
    ;;
stop)
    stop_desktop "$2"
    ;;
*)
    echo "usage: wine-desktop.sh prefix PREFIX | display | start DIR | stop DIR" >&2
    exit 2
    ;;
esac
