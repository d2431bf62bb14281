#!/bin/sh
# Runs a Windows program under Wine for CTest. Wine's own service processes
# may start with the program and outlive it; they must not inherit CTest's
# pipes, or CTest would wait for them. The program's output therefore goes
# to files that are copied out once it has ended.
out=$(mktemp) err=$(mktemp)
/usr/lib/wine/wine64 "$@" >"$out" 2>"$err" </dev/null
status=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $status
