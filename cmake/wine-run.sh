#!/bin/sh
# Runs a Windows program under Wine for CTest. Wine's own service processes
# may start with the program and outlive it; they must not inherit CTest's
# pipes, or CTest would wait for them. The program's output therefore goes
# to files that are copied out once it has ended.
#
# Under a heavy parallel load Wine now and then fails to start a program at
# all: it ends with an error status before the program has written a byte.
# A test program always writes before it can fail, so such a start is run
# once more, and said so; a program that really fails silently fails twice.
#
# A test that needs a desktop of its own (DASKEL_DESKTOP: the folder that
# cmake/wine-desktop.sh started it in) runs in that desktop's prefix and on
# its display.
if [ -n "${DASKEL_DESKTOP:-}" ]; then
    read -r display _ < "$DASKEL_DESKTOP/xvfb"
    export WINEPREFIX="$DASKEL_DESKTOP/wineprefix" DISPLAY=":$display"
fi
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
    /usr/lib/wine/wine64 "$@" >"$out" 2>"$err" </dev/null
    status=$?
    if [ $status -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ $attempt -eq 2 ]; then
        break
    fi
    echo "wine-run: $1 ended with status $status before writing anything; starting it once more" >&2
done
cat "$out"
cat "$err" >&2
# A GoogleTest run passes only with its summary and no failed case: a
# crash on a worker thread after an earlier failure has been seen to end
# the process with status 0 before the summary was written.
case " $* " in
*" --gtest_filter="*)
    if [ $status -eq 0 ] && { grep -q '^\[  FAILED  \]' "$out" || ! grep -q '^\[  PASSED  \]' "$out"; }; then
        echo "wine-run: $1 ended with status 0 but its cases did not all pass" >&2
        status=1
    fi
    ;;
esac
# A bench's smoke run passes only when it says so (bench/BenchRun.h): a bench
# that does not make one would run at its full sizes and prove nothing.
if [ -n "${DASKEL_BENCH_SMOKE:-}" ] && [ $status -eq 0 ] && ! grep -q '^bench: smoke run passed' "$err"; then
    echo "wine-run: $1 ended with status 0 but did not say its smoke run passed" >&2
    status=1
fi
exit $status
